// The character's animation states and their exits, on the runner and on a lone character.
#include <gtest/gtest.h>

#include "support/run_world.h"

using fixtures::RunHarness;
using M = run::AnimationManager;

namespace {

// A character with a clip player and a manager, nothing else.
struct Character {
  // Builds the character through a scene and steps one frame, so a test starts with the manager's
  // first state already chosen. The menu flag has to be set inside the scene builder, before that
  // first frame, because the starting state depends on it.
  explicit Character(bool menu = false)
      : engine({.seed = 1, .logToStderr = false}), frames(engine) {
    engine.scenes().registerSimple("Shown", [menu](platform::Engine& e) {
      auto& o = e.createObject("Character");
      auto& player = o.addComponent<platform::ClipPlayer>();
      auto& m = o.addComponent<M>();
      m.isMenu = menu;
      fixtures::addRunnerClips(m, player);
      fixtures::child(e, "Body", o);
    });
    engine.scenes().load("Shown");
    frames.step();
  }
  // Looked up by name on each call and dereferenced unchecked, so it holds only while the scene's
  // "Character" exists.
  M& anim() { return *engine.find("Character")->getComponent<M>(); }
  platform::ClipPlayer& clips() {
    return *engine.find("Character")->getComponent<platform::ClipPlayer>();
  }
  // The states seen, one entry per change, over n frames.
  std::vector<std::string> states(int n) {
    // The first entry is the state before any frame runs, so a state set just before the call is
    // included. Names are sampled once per frame: a state entered and left within one frame does
    // not show.
    std::vector<std::string> seen{anim().stateName()};
    for (int i = 0; i < n; ++i) {
      frames.step();
      if (anim().stateName() != seen.back()) seen.push_back(anim().stateName());
    }
    return seen;
  }
  // The order of these two matters: the runner is built from the engine, so the engine must be
  // constructed first and destroyed last.
  platform::Engine engine;
  platform::HeadlessRunner frames;
};

using Seq = std::vector<std::string>;

}  // namespace

// The whole sequence over 120 frames is compared, so the test checks both the exit and that
// nothing follows it. A single-entry row, such as Roll or Die, means the state must hold for all
// 120 frames.
TEST(AnimationStates, TransientStatesExitWhenTheirClipIsNearlyDone) {
  struct Case {
    M::StateMethod state;
    Seq expected;
  };
  const Case cases[] = {
      {&M::TurnLeft, {"TurnLeft", "Run"}},
      {&M::TurnRight, {"TurnRight", "Run"}},
      {&M::JumpLoop, {"JumpLoop", "JumpEnd", "Run"}},
      {&M::JumpStart2, {"JumpStart2", "JumpEnd", "Run"}},  // no jump under way: no loop
      {&M::JumpStart, {"JumpStart", "JumpEnd", "Run"}},
      {&M::FlyUp, {"FlyUp", "Fly"}},
      {&M::FlyLeft, {"FlyLeft", "Fly"}},
      {&M::FlyRight, {"FlyRight", "Fly"}},
      {&M::PlaneUp, {"PlaneUp", "Plane"}},
      {&M::PlaneLeft, {"PlaneLeft", "Plane"}},
      {&M::PlaneRight, {"PlaneRight", "Plane"}},
      {&M::Select, {"Select", "Idle"}},
      {&M::Idle2, {"Idle2", "Idle"}},
      {&M::Roll, {"Roll"}},
      {&M::Die, {"Die"}},
      {&M::Lava, {"Lava"}},
      {&M::Idle, {"Idle"}},
  };
  for (const Case& c : cases) {
    // A fresh character per row keeps the flags and clip times of one state from reaching the
    // next.
    Character ch;
    run::runState(ch.engine).speed = 3.5f;
    ch.anim().setState(c.state);
    EXPECT_EQ(ch.states(120), c.expected) << c.expected.front();
  }
}

TEST(AnimationStates, TheStateChosenPlaysItsClip) {
  Character ch;
  ch.anim().setState(&M::TurnLeft);
  ch.frames.step();
  EXPECT_TRUE(ch.clips().isPlaying("TurnLeft"));
  EXPECT_FALSE(ch.clips().isPlaying("Run"));
}

// The two starts have different conditions. JumpStart goes on to the loop only with both flags
// set; JumpStart2 needs iJump alone, as its row with the boots off still loops.
TEST(AnimationStates, JumpStartLoopsOnlyWhenBothJumpAndBootsAreOn) {
  struct Case {
    M::StateMethod state;
    bool iJump, doubleJump;
    const char* next;
  };
  const Case cases[] = {
      {&M::JumpStart, true, true, "JumpLoop"},  {&M::JumpStart, true, false, "JumpEnd"},
      {&M::JumpStart, false, true, "JumpEnd"},  {&M::JumpStart2, true, false, "JumpLoop"},
      {&M::JumpStart2, false, true, "JumpEnd"},
  };
  for (const Case& c : cases) {
    Character ch;
    run::runState(ch.engine).iJump = c.iJump;
    run::runState(ch.engine).doubleJump = c.doubleJump;
    ch.anim().setState(c.state);
    const Seq seen = ch.states(30);
    // Guards the index below: without an exit within 30 frames there is no second entry to read.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[1], c.next) << seen[0] << " iJump " << c.iJump << " boots " << c.doubleJump;
  }
}

// Drives the chain by a real gesture: the pointer goes down at y 900 and is at 1100 a frame later,
// a swipe of 200 along y. The step between keeps press and move in separate frames.
TEST(AnimationStates, JumpChainOnTheRunner) {
  RunHarness h;
  h.input([](platform::Input& in) { in.pressPointer({540, 900}); });
  h.step();
  h.input([](platform::Input& in) { in.movePointer({540, 1100}); });
  // The empty first entry lets back() work before anything is recorded and makes the first real
  // state count as a change, so the expected list starts with it too.
  std::vector<std::string> seen{""};
  for (int i = 0; i < 80; ++i) {
    h.step();
    if (h.anim().stateName() != seen.back()) seen.push_back(h.anim().stateName());
  }
  EXPECT_EQ(seen, (Seq{"", "JumpStart2", "JumpLoop", "JumpEnd", "Run"}));
}

TEST(AnimationStates, TheEndOfARollGoesBackToTheRun) {
  RunHarness h;
  h.swipeDown();
  // The two waits bracket the end of the roll: still rolling after the first 0.3 seconds, finished
  // after the second.
  h.seconds(0.3f);
  EXPECT_TRUE(h.state().iRoll);
  EXPECT_TRUE(h.clips().isPlaying("Roll"));
  h.seconds(0.3f);
  EXPECT_FALSE(h.state().iRoll);
  EXPECT_EQ(h.anim().stateName(), "Run");
  EXPECT_TRUE(h.clips().isPlaying("Run"));
  // A roll right after it starts its clip from the beginning.
  h.swipeDown();
  EXPECT_EQ(h.anim().stateName(), "Roll");
  h.step();
  // Normalized time is the fraction of the clip played. A value under 0.2 shows a restart; a clip
  // resumed from the previous roll would stand further on.
  EXPECT_LT(h.clips().normalizedTime("Roll"), 0.2f);
}

// State name and playing clip part ways here. When the turn ends the state becomes Run, but Run
// does nothing while iRoll is set, so the TurnLeft clip stays on until the roll is over.
TEST(AnimationStates, TurnDuringARollKeepsItsClipUntilTheRollEnds) {
  RunHarness h;
  h.swipeDown();
  h.swipeLeft();
  EXPECT_TRUE(h.clips().isPlaying("TurnLeft"));
  h.step(19);  // the turn clip is done; the roll is not
  ASSERT_TRUE(h.state().iRoll);
  EXPECT_EQ(h.anim().stateName(), "Run");
  EXPECT_TRUE(h.clips().isPlaying("TurnLeft"));
  ASSERT_TRUE(testing_support::runUntil(
      h, [&] { return !h.state().iRoll; }, 120, "the roll to end"));
  // The wait stops as soon as the flag drops; one more frame lets the Run state start its clip.
  h.step();
  EXPECT_TRUE(h.clips().isPlaying("Run"));
}

TEST(AnimationStates, RunAndLavaDoNothingUnderTheirFlagsAndTheClipPlayingGoesOn) {
  using RS = run::RunState;
  struct Case {
    // A pointer to member lets one table raise a different flag per row.
    bool RS::*flag;
    const char* what;
    M::StateMethod playing;
    const char* playingClip;
    M::StateMethod refused;
    const char* refusedClip;
  };
  const Case cases[] = {
      {&RS::iFly, "Run while flying", &M::Roll, "Roll", &M::Run, "Run"},
      {&RS::iDie, "Run while dead", &M::Roll, "Roll", &M::Run, "Run"},
      {&RS::iPlane, "Run on the plane", &M::Roll, "Roll", &M::Run, "Run"},
      {&RS::iRoll, "Run while rolling", &M::Roll, "Roll", &M::Run, "Run"},
      {&RS::iDie, "Lava while dead", &M::Die, "Die", &M::Lava, "Lava"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Character ch;
    ch.anim().setState(c.playing);
    // The allowed clip has to be under way before the flag goes up, so that there is something for
    // the refused state to leave alone.
    ch.frames.step();
    run::runState(ch.engine).*c.flag = true;
    ch.anim().setState(c.refused);
    // Ten frames with the refused state set, so a clip started late would be caught as well.
    ch.frames.run(10);
    EXPECT_TRUE(ch.clips().isPlaying(c.playingClip));
    EXPECT_FALSE(ch.clips().isPlaying(c.refusedClip));
  }
}

TEST(AnimationStates, RunClipSpeedFollowsTheRunSpeed) {
  RunHarness h;
  h.step();
  EXPECT_NEAR(h.clips().speed("Run"), 3.5f, 1e-5f);
  // One call adds 0.4: 3.5 becomes 3.9. The clip takes it over on the next frame, hence the step
  // before reading.
  h.controller().AddSpeed();
  h.step();
  EXPECT_NEAR(h.anim().speed_Run, 3.9f, 1e-5f);
  EXPECT_NEAR(h.clips().speed("Run"), 3.9f, 1e-5f);
}

TEST(AnimationStates, FlyAndPlaneApplyTheirSpeedAfterPlaying) {
  Character ch;
  ch.anim().flyAnimation.speedAnimation = 0.5f;
  ch.anim().planeAnimation.speedAnimation = 2;
  ch.anim().setState(&M::Fly);
  ch.frames.step();
  // The set's speed has to arrive in two places, the manager's own speedFly and the clip itself.
  EXPECT_EQ(ch.anim().speedFly, 0.5f);
  EXPECT_EQ(ch.clips().speed("Fly"), 0.5f);
  ch.anim().setState(&M::Plane);
  ch.frames.step();
  EXPECT_EQ(ch.clips().speed("Plane"), 2);
}

// Three outcomes are told apart by distinct numbers. Run multiplies its set's speed by the run
// speed, 0.5 * 4 = 2; most others take the set's 0.5 as it is; JumpStart and JumpEnd leave the
// clip alone, so the preset 7 survives.
TEST(AnimationStates, EachStateSetsItsClipSpeedOrLeavesIt) {
  struct Case {
    M::StateMethod state;
    const char* clip;
    float speed;  // with every set at 0.5, the run at 4 and each clip preset to 7
  };
  const Case cases[] = {
      {&M::Run, "Run", 2},
      {&M::Idle, "Idle", 0.5f},
      {&M::Roll, "Roll", 0.5f},
      {&M::JumpStart, "JumpStart", 7},
      {&M::JumpEnd, "JumpEnd", 7},
      {&M::JumpStart2, "JumpStart2", 0.5f},
      {&M::JumpLoop, "JumpLoop", 0.5f},
      {&M::Lava, "Lava", 0.5f},
      {&M::Fly, "Fly", 0.5f},
      {&M::PlaneLeft, "PlaneLeft", 0.5f},
  };
  for (const Case& c : cases) {
    Character ch;
    run::runState(ch.engine).speed = 4;
    M& m = ch.anim();
    for (M::AnimationSet* set :
         {&m.runAnimation, &m.idleAnimation, &m.rollAnimation, &m.jumpStartAnimation,
          &m.jumpEndAnimation, &m.jumpStartAnimation2, &m.jumpLoopAnimation, &m.lavaAnimation,
          &m.flyAnimation, &m.planeLeftAnimation})
      set->speedAnimation = 0.5f;
    // Preset before the state runs; done afterwards it would overwrite the very speed being
    // checked.
    ch.clips().setSpeed(c.clip, 7);
    m.setState(c.state);
    ch.frames.step();
    EXPECT_TRUE(ch.clips().isPlaying(c.clip)) << c.clip;
    EXPECT_FLOAT_EQ(ch.clips().speed(c.clip), c.speed) << c.clip;
  }
}

TEST(AnimationStates, ClipsFreezeWhilePaused) {
  Character ch;
  ch.anim().setState(&M::Idle);
  ch.frames.run(3);
  run::runState(ch.engine).pause = true;
  // The pause flag and the time scale are separate switches. Both are set first, then time alone
  // is turned back on to show that the flag by itself holds the clips.
  ch.engine.time().setTimeScale(0);
  ch.frames.step();
  EXPECT_FALSE(ch.clips().enabled());
  // Read after the clips are disabled, so the later comparison can be exact.
  const float t = ch.clips().normalizedTime("Idle");
  ch.engine.time().setTimeScale(1);  // even with time running, a paused game's clips stand
  ch.frames.run(10);
  EXPECT_EQ(ch.clips().normalizedTime("Idle"), t);
  run::runState(ch.engine).pause = false;
  ch.frames.step();
  EXPECT_TRUE(ch.clips().enabled());
  EXPECT_GT(ch.clips().normalizedTime("Idle"), t);
}

TEST(AnimationStates, AMenuCharacterStartsIdle2AndARunnerRun) {
  // The constructor has already stepped once, so Idle2 is the first state recorded; the runner
  // needs no further frames to be in Run.
  Character menu(true);
  EXPECT_EQ(menu.states(60), (Seq{"Idle2", "Idle"}));
  Character runner;
  EXPECT_EQ(runner.anim().stateName(), "Run");
}
