// Quick taps: on a phone at 30 frames a second a finger goes down and up within one frame, or
// lifts and lands again within one. Every press and every release reaches the frame's readers,
// in order: a press edge, then a release edge, in that frame or carried into the next. A key
// pressed and let go within a frame shows as pressed in it.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/input.h"
#include "platform/headless/headless.h"
#include "platform/systems/ui.h"
#include "support/parsed_script.h"

using namespace platform;
using testing_support::parsedScript;

namespace {

// What one frame showed of the primary pointer and of touch 0.
struct Seen {
  bool pressed = false, released = false, held = false;
  float x = 0;
  std::string touch;  // phase of touch 0, "" when there is none
  bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& s, std::ostream* os) {
  *os << "{pressed " << s.pressed << ", released " << s.released << ", held " << s.held << ", x "
      << s.x << ", touch '" << s.touch << "'}";
}

const char* phaseName(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began:
      return "began";
    case TouchPhase::Moved:
      return "moved";
    case TouchPhase::Stationary:
      return "stationary";
    case TouchPhase::Ended:
      return "ended";
    case TouchPhase::Cancelled:
      return "cancelled";
  }
  return "?";
}

Seen seen(const Input& in) {
  Seen s{in.pointerPressed(), in.pointerReleased(), in.pointerHeld(), in.pointerPosition().x, ""};
  for (const Touch& t : in.touches())
    if (t.id == 0) s.touch = phaseName(t.phase);
  return s;
}

// A finger as the front ends feed it: the pointer and touch 0 together.
void down(Input& in, float x) {
  in.pressPointer({x, 100});
  in.touchBegan(0, {x, 100});
}
void up(Input& in, float x) {
  in.releasePointer({x, 100});
  in.touchEnded(0, {x, 100});
}

// A button with a click counter, centred at (x, 960) on the 1080 x 1920 screen.
void button(Engine& e, const std::string& name, float x, std::vector<std::string>& clicks) {
  GameObject& o = e.createObject(name);
  o.addComponent<UiRect>(Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(x - 540, 0), Vec2(200));
  o.addComponent<Image>();
  o.addComponent<Button>(
      [&clicks, &e, name] { clicks.push_back(name + "@" + std::to_string(e.frame())); });
}

}  // namespace

TEST(Taps, EveryEdgeReachesAFrameInOrder) {
  using Feed = std::vector<std::function<void(Input&)>>;  // one entry per frame
  struct Case {
    const char* name;
    Feed frames;
    std::vector<Seen> want;
  };
  const Case cases[] = {
      {"down and up in one frame",
       {[](Input& in) {
          down(in, 10);
          up(in, 10);
        },
        [](Input&) {}, [](Input&) {}},
       {{true, true, false, 10, "began"},
        {false, false, false, 10, "ended"},
        {false, false, false, 10, ""}}},
      {"up and down again in one frame",
       {[](Input& in) { down(in, 10); },
        [](Input& in) {
          up(in, 10);
          down(in, 20);
        },
        [](Input& in) { up(in, 20); }, [](Input&) {}},
       {{true, false, true, 10, "began"},
        {false, true, false, 10, "ended"},
        {true, true, false, 20, "began"},
        {false, false, false, 20, "ended"}}},
      {"two taps in one frame",
       {[](Input& in) {
          down(in, 10);
          up(in, 10);
          down(in, 20);
          up(in, 20);
        },
        [](Input&) {}, [](Input&) {}, [](Input&) {}},
       {{true, true, false, 10, "began"},
        {true, false, true, 20, "ended"},
        {false, true, false, 20, "began"},
        {false, false, false, 20, "ended"}}},
      {"a slow tap is untouched",
       {[](Input& in) { down(in, 10); },
        [](Input& in) {
          in.movePointer({15, 100});
        },
        [](Input& in) { up(in, 15); }},
       {{true, false, true, 10, "began"},
        {false, false, true, 15, "stationary"},
        {false, true, false, 15, "ended"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Input in;
    for (std::size_t f = 0; f < c.frames.size(); ++f) {
      in.beginFrame();
      c.frames[f](in);
      EXPECT_EQ(seen(in), c.want[f]) << "frame " << f;
    }
  }
}

TEST(Taps, ButtonsSeeEveryQuickTap) {
  struct Case {
    const char* name;
    std::string events;
    std::vector<std::string> clicks;
  };
  // a sits left of the centre, b right of it.
  const Case cases[] = {
      {"tap in one frame", "2 press 440 960\n2 release 440 960\n", {"a@2"}},
      {"second tap lands as the first lifts",
       "2 press 440 960\n3 release 440 960\n3 press 440 960\n4 release 440 960\n",
       {"a@3", "a@4"}},
      {"two taps in one frame",
       "2 press 440 960\n2 release 440 960\n2 press 440 960\n"
       "2 release 440 960\n",
       {"a@2", "a@4"}},
      {"a tap on a, then b pressed as a lifts",
       "2 press 440 960\n3 release 440 960\n3 press 640 960\n4 release 640 960\n",
       {"a@3", "b@4"}},
      {"a tap by name", "3 tap b\n", {"b@3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine({.seed = 1, .logToStderr = false});
    HeadlessRunner runner(engine);
    runner.setLocator(locateUiElement);
    std::vector<std::string> clicks;
    button(engine, "a", 440, clicks);
    button(engine, "b", 640, clicks);
    runner.setScript(parsedScript(c.events));
    runner.run(8);
    EXPECT_EQ(clicks, c.clicks);
  }
}

// Keys the same way: a press that begins and ends within a frame still shows as pressed in it
// (a phone's back key often does), and a held key's repeats are no new presses.
TEST(Taps, EveryKeyPressReachesItsFrame) {
  struct Shown {
    bool held, pressed, downInFrame;
    bool operator==(const Shown&) const = default;
  };
  using Feed = std::vector<std::function<void(Input&)>>;  // one entry per frame
  const auto down = [](Input& in) { in.keyDown(Key::Escape); };
  const auto up = [](Input& in) { in.keyUp(Key::Escape); };
  const auto none = [](Input&) {};
  struct Case {
    const char* name;
    Feed frames;
    std::vector<Shown> want;
  };
  const Case cases[] = {
      {"down and up in one frame",
       {[&](Input& in) {
          down(in);
          up(in);
        },
        none},
       {{false, true, true}, {false, false, false}}},
      {"held across frames",
       {down, none, up},
       {{true, true, true}, {true, false, true}, {false, false, false}}},
      {"up and down again in one frame",
       {down,
        [&](Input& in) {
          up(in);
          down(in);
        },
        up},
       {{true, true, true}, {true, true, true}, {false, false, false}}},
      {"a held key's repeat", {down, down}, {{true, true, true}, {true, false, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Input in;
    for (std::size_t f = 0; f < c.frames.size(); ++f) {
      in.beginFrame();
      c.frames[f](in);
      const Shown s{in.keyHeld(Key::Escape), in.keyPressed(Key::Escape),
                    in.keyDownInFrame(Key::Escape)};
      EXPECT_EQ(s, c.want[f]) << "frame " << f;
      EXPECT_FALSE(in.keyPressed(Key::Enter)) << "another key";
    }
  }
}
