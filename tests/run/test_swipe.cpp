// The swipe detector on the runner, the desktop keys that stand in for it, and CharRotate.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "run/char_rotate.h"
#include "support/run_world.h"

using fixtures::RunHarness;
using platform::Vec2;
using Dir = run::Controller::SwipeDirection;

namespace {

// The swipe tests feed pointer or key events to the runner's controller, step a frame and read
// back what it made of them. press, drag and release each hand over one event and step one frame,
// so a swipe made with them spans several frames. direction describes only the frame just stepped,
// so it has to be read before the next step; curPosition and the run's flags keep the lasting
// effect. The CharRotate test builds its own small engine instead and plays a script of events
// indexed by frame.
void press(RunHarness& h, Vec2 at) {
  h.input([at](platform::Input& in) { in.pressPointer(at); });
  h.step();
}
void drag(RunHarness& h, Vec2 to) {
  h.input([to](platform::Input& in) { in.movePointer(to); });
  h.step();
}
void release(RunHarness& h, Vec2 at) {
  h.input([at](platform::Input& in) { in.releasePointer(at); });
  h.step();
}

}  // namespace

TEST(SwipeDetector, ClassifiesDragsByAngleAndLength) {
  struct Case {
    const char* what;
    Vec2 by;
    Dir expected;
  };
  // Positive y is up. Equal parts give Null, and one pixel more on either axis decides: {100, 101}
  // is a Jump, {101, 100} is Right.
  const Case cases[] = {
      {"straight up", {0, 200}, Dir::Jump},
      {"straight down", {0, -200}, Dir::Duck},
      {"straight right", {200, 0}, Dir::Right},
      {"straight left", {-200, 0}, Dir::Left},
      {"45 up-right", {100, 100}, Dir::Null},
      {"45 up-left", {-100, 100}, Dir::Null},
      {"45 down-left", {-100, -100}, Dir::Null},
      {"45 down-right", {100, -100}, Dir::Null},
      {"steep up-right", {100, 101}, Dir::Jump},
      {"steep up-left", {-100, 101}, Dir::Jump},
      {"steep down-left", {-100, -101}, Dir::Duck},
      {"steep down-right", {100, -101}, Dir::Duck},
      {"flat up-right", {101, 100}, Dir::Right},
      {"flat up-left", {-101, 100}, Dir::Left},
      {"flat down-left", {-101, -100}, Dir::Left},
      {"flat down-right", {101, -100}, Dir::Right},
      // The threshold is 1080 / 15 = 72 pixels and is itself too short.
      {"right at threshold", {72, 0}, Dir::Null},
      {"right one over", {73, 0}, Dir::Right},
      {"left at threshold", {-72, 0}, Dir::Null},
      {"left one over", {-73, 0}, Dir::Left},
      {"up at threshold", {0, 72}, Dir::Null},
      {"up one over", {0, 73}, Dir::Jump},
      {"down one over", {0, -73}, Dir::Duck},
  };
  // One harness serves all the cases, so each must end with the finger lifted and the runner back
  // on the ground, or it would spoil the next.
  RunHarness h;
  const Vec2 from{540, 960};
  for (const Case& c : cases) {
    press(h, from);
    // A press has no length yet. This also shows that the previous case's direction has not
    // lingered.
    EXPECT_EQ(h.controller().direction, Dir::Null) << c.what << ": the press alone";
    drag(h, from + c.by);
    EXPECT_EQ(h.controller().direction, c.expected) << c.what;
    release(h, from + c.by);
    h.step(40);  // let jumps land
  }
}

TEST(SwipeDetector, OnePressGivesOneSwipe) {
  RunHarness h;
  press(h, {540, 960});
  drag(h, {640, 960});
  EXPECT_EQ(h.controller().direction, Dir::Right);
  // Lanes are numbered -2, 0 and 2, so one swipe right from the middle gives 2.
  EXPECT_EQ(h.controller().curPosition, 2);
  // Dragging on, even back across the screen, while the finger stays down gives nothing more.
  drag(h, {340, 960});
  EXPECT_EQ(h.controller().direction, Dir::Null);
  // This moves 440 pixels up, far past the threshold, yet the press has already spent its swipe.
  drag(h, {340, 1400});
  EXPECT_EQ(h.controller().direction, Dir::Null);
  release(h, {340, 1400});
  EXPECT_EQ(h.controller().curPosition, 2);
  // A new press swipes again.
  press(h, {540, 960});
  drag(h, {400, 960});
  EXPECT_EQ(h.controller().direction, Dir::Left);
  // One lane left from 2 is 0, so the drag back across the screen had not moved the runner.
  EXPECT_EQ(h.controller().curPosition, 0);
}

TEST(SwipeDetector, AQuickFlickIsMeasuredFromWhereTheFingerWentDown) {
  // On a phone at 30 frames a second a quick flick begins, or is over, within one frame.
  struct Case {
    const char* what;
    std::vector<std::vector<Vec2>> frames;  // per frame: the press, then the moves
    bool releaseInLastFrame;
    Dir expected;
  };
  const Vec2 at{540, 960};
  // The half-way moves are 60 and 50 pixels, under the threshold of 72, while the whole drags are
  // 120 and 100. Measured from the first move rather than from the press, the second frame would
  // add only 60 or 50 and give Null.
  const Case cases[] = {
      {"down, up and lifted in one frame",
       {{at, at + Vec2(0, 100), at + Vec2(0, 200)}},
       true,
       Dir::Jump},
      {"down and half way in one frame, the rest in the next",
       {{at, at + Vec2(-60, 0)}, {at + Vec2(-120, 0)}},
       true,
       Dir::Left},
      {"down and half way in one frame, the rest while held",
       {{at, at + Vec2(0, -50)}, {at + Vec2(0, -100)}},
       false,
       Dir::Duck},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunHarness h;
    Dir acted = Dir::Null;
    for (std::size_t f = 0; f < c.frames.size(); ++f) {
      const auto& points = c.frames[f];
      const bool first = f == 0, last = f + 1 == c.frames.size();
      // All the events of a frame go in before its single step, so the detector meets the press,
      // the moves and perhaps the lift together.
      h.input([&](platform::Input& in) {
        for (std::size_t i = 0; i < points.size(); ++i)
          if (first && i == 0)
            in.pressPointer(points[i]);
          else
            in.movePointer(points[i]);
        if (last && c.releaseInLastFrame) in.releasePointer(points.back());
      });
      h.step();
      // The swipe may act in any of the frames and direction goes back to Null afterwards, so the
      // last direction that was not Null is kept.
      if (h.controller().direction != Dir::Null) acted = h.controller().direction;
    }
    EXPECT_EQ(acted, c.expected);
  }
}

TEST(SwipeDetector, ShortDragReleasedGivesNothingAndTheNextPressStartsFresh) {
  RunHarness h;
  press(h, {540, 960});
  // 40 pixels is short of the threshold, so the release has to clear the press without a swipe.
  drag(h, {580, 960});
  release(h, {580, 960});
  EXPECT_EQ(h.controller().iTouchStateFlag, 0);
  // Had the old press point stayed, this would be a long drag to the right.
  press(h, {700, 960});
  // From the new press this is 40 pixels to the left, too short. From the old one at 540 it would
  // be 120 to the right.
  drag(h, {660, 960});
  EXPECT_EQ(h.controller().direction, Dir::Null);
  EXPECT_EQ(h.controller().curPosition, 0);
}

TEST(SwipeDetector, NoSwipeWhileDeadOrPaused) {
  RunHarness h;
  h.state().iDie = true;
  h.swipeRight();
  EXPECT_EQ(h.controller().curPosition, 0);
  h.state().iDie = false;

  h.state().pause = true;
  // A pause is both the flag and a time scale of zero, so the test sets both and later restores
  // both.
  h.engine.time().setTimeScale(0);
  h.swipeLeft();
  h.swipeUp();
  EXPECT_EQ(h.controller().curPosition, 0);
  EXPECT_FALSE(h.state().iJump);
  // An ignored swipe must also be silent, not just leave the runner where it was.
  EXPECT_TRUE(h.soundsAsked().empty());
  h.state().pause = false;
  h.engine.time().setTimeScale(1);
  h.swipeLeft();
  EXPECT_EQ(h.controller().curPosition, -2);
}

TEST(SwipeDetector, GetSwipeDirectionConsumesThePendingSwipe) {
  RunHarness h;
  // The pending swipe is written directly, without a finger. Reading it clears it, so a second
  // reader gets Null.
  h.controller().sSwipeDirection = Dir::Duck;
  EXPECT_EQ(h.controller().getSwipeDirection(), Dir::Duck);
  EXPECT_EQ(h.controller().getSwipeDirection(), Dir::Null);
}

TEST(DesktopKeys, ArrowsWasdAndSpaceActAsSwipes) {
  RunHarness h;
  // Reads direction between the key-down and key-up frames, because the second step would clear
  // it. Letting the key go makes the next call a fresh press.
  auto key = [&](platform::Key k) {
    h.input([k](platform::Input& in) { in.keyDown(k); });
    h.step();
    const Dir acted = h.controller().direction;
    h.input([k](platform::Input& in) { in.keyUp(k); });
    h.step();
    return acted;
  };
  EXPECT_EQ(key(platform::Key::Right), Dir::Right);
  EXPECT_EQ(h.controller().curPosition, 2);
  EXPECT_EQ(key(platform::Key::A), Dir::Left);
  EXPECT_EQ(key(platform::Key::Left), Dir::Left);
  // Right went from 0 to 2, A back to 0 and Left on to -2. D below returns the runner to the
  // middle.
  EXPECT_EQ(h.controller().curPosition, -2);
  EXPECT_EQ(key(platform::Key::D), Dir::Right);
  EXPECT_EQ(key(platform::Key::S), Dir::Duck);
  EXPECT_EQ(key(platform::Key::Down), Dir::Duck);
  // Sixty frames, a second of play, let one move finish before the next key is tried.
  h.step(60);
  EXPECT_EQ(key(platform::Key::W), Dir::Jump);
  EXPECT_TRUE(h.state().iJump);
  h.step(60);
  EXPECT_EQ(key(platform::Key::Up), Dir::Jump);
  h.step(60);
  EXPECT_EQ(key(platform::Key::Space), Dir::Jump) << "a gamepad's A";
  // A held key acts once, and no key acts while the runner is dead.
  h.input([](platform::Input& in) { in.keyDown(platform::Key::D); });
  h.step();
  h.step();
  EXPECT_EQ(h.controller().direction, Dir::Null);
  // Two frames with D held move one lane, from 0 to 2, not two.
  EXPECT_EQ(h.controller().curPosition, 2);
  h.input([](platform::Input& in) { in.keyUp(platform::Key::D); });
  h.step(60);
  EXPECT_EQ(key(platform::Key::A), Dir::Left);
  h.step(60);
  h.state().iDie = true;
  EXPECT_EQ(key(platform::Key::Right), Dir::Null);
  EXPECT_EQ(h.controller().curPosition, 0);
}

// A finger, or a desktop mouse with its button down (the pointer alone, no touch), turns the
// character the same way.
TEST(CharRotate, TurnsWhileTheFingerOrMouseRestsAndStopsWhenItLifts) {
  // MouseCutOff ends the press by cancelling the pointer, so no release ever arrives.
  enum class By { Finger, Mouse, MouseCutOff };
  struct Case {
    const char* drag;
    By by;
    // 470 is 30 pixels away and 520 only 20, yet both turn 3 degrees a frame: the distance does
    // not set the speed.
    float toX;       // from x = 500
    float perFrame;  // degrees about the vertical
  };
  const Case cases[] = {
      {"a finger to the left", By::Finger, 470, 3},
      {"a finger to the right", By::Finger, 520, -3},
      {"the mouse to the left", By::Mouse, 470, 3},
      {"the mouse to the right", By::Mouse, 520, -3},
      {"the mouse, its press cut off by the focus going", By::MouseCutOff, 470, 3},
      {"a mouse click without a drag", By::Mouse, 500, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drag);
    platform::Engine engine({.seed = 1, .logToStderr = false});
    engine.scenes().registerSimple("Shop", [](platform::Engine& e) {
      auto& shown = e.createObject("Shown");
      e.createObject("Turner").addComponent<run::CharRotate>().Player = shown;
    });
    engine.scenes().load("Shop");
    platform::HeadlessRunner frames(engine);
    int frame = 0;
    // One slot per frame; an empty slot means no event in that frame.
    std::vector<std::function<void(platform::Input&)>> script(12);
    const platform::Vec2 from{500, 900}, to{c.toX, 900};
    if (c.by == By::Finger) {
      script[1] = [from](platform::Input& in) { in.touchBegan(0, from); };
      script[2] = [to](platform::Input& in) { in.touchMoved(0, to); };
      script[6] = [to](platform::Input& in) { in.touchEnded(0, to); };
    } else {
      script[1] = [from](platform::Input& in) { in.pressPointer(from); };
      script[2] = [to](platform::Input& in) { in.movePointer(to); };
      if (c.by == By::Mouse)
        script[6] = [to](platform::Input& in) { in.releasePointer(to); };
      else
        script[6] = [](platform::Input& in) { in.cancelPointer(); };
    }
    // Captures frame by reference, which is why the counter is declared outside the loop that
    // advances it.
    frames.setBeforeFrame([&](platform::Engine& e, std::uint64_t) {
      if (script[static_cast<std::size_t>(frame)])
        script[static_cast<std::size_t>(frame)](e.input());
    });
    auto yaw = [&] { return engine.find("Shown")->transform().eulerAngles().y; };
    // Turning starts the frame after the first movement (frame 3), runs while the finger rests
    // and in the frame the touch ends (frame 6), a step a frame.
    const int steps[] = {0, 0, 0, 1, 2, 3, 4, 4, 4, 4};
    // For a finger to the left, frame 4 expects 3 * 2 = 6 degrees, and frames 6 to 9 hold at 3 * 4
    // = 12.
    for (frame = 0; frame < 10; ++frame) {
      frames.step();
      const float expected = c.perFrame * static_cast<float>(steps[frame]);
      // The remainder drops whole turns: a yaw read as 348 where -12 is expected differs by 360,
      // which counts as 0.
      EXPECT_NEAR(std::remainder(yaw() - expected, 360.0f), 0, 1e-3f) << "frame " << frame;
    }
    // However the press ended, by lift, release or cancel, no swipe may be left open.
    EXPECT_FALSE(engine.find("Turner")->getComponent<run::CharRotate>()->hasSwiped);
  }
}
