// The headless input script and how it reaches the input model.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/headless/headless.h"

using namespace platform;

TEST(InputScript, ParsesEveryEventKind) {
  ScriptError err;
  auto s = InputScript::parse(
      "# a swipe\n"
      "10 press 540 900\n"
      "11 move 540 1100   # up\n"
      "12 release 540 1100\n"
      "\n"
      "20 key down Escape\n"
      "21 key up escape\n"
      "30 tap PauseButton\n",
      &err);
  ASSERT_TRUE(s) << err.line << ": " << err.message;
  // Eight lines give six events: the comment line and the blank one add none, so index 3 is the
  // first key event and 5 the tap. Both "Escape" and "escape" are accepted as key names.
  ASSERT_EQ(s->events.size(), 6u);
  EXPECT_EQ(s->events[1].kind, ScriptEvent::Kind::Move);
  EXPECT_EQ(s->events[1].position, Vec2(540, 1100));
  EXPECT_EQ(s->events[3].key, Key::Escape);
  EXPECT_EQ(s->events[5].object, "PauseButton");
}

TEST(InputScript, BadLinesNameTheirLineNumber) {
  struct Case {
    const char* text;
    int line;
  };
  for (const Case& c :
       {Case{"x press 1 2", 1}, Case{"1 press 1", 1}, Case{"1 press a b", 1},
        Case{"# ok\n2 jump", 2}, Case{"1 key down Banana", 1}, Case{"1 key sideways Up", 1},
        Case{"1 tap", 1}, Case{"\n\n3 release 1 2 3", 3}, Case{"-1 press 1 2", 1}, Case{"5", 1}}) {
    ScriptError err;
    EXPECT_FALSE(InputScript::parse(c.text, &err)) << c.text;
    EXPECT_EQ(err.line, c.line) << c.text;
    EXPECT_FALSE(err.message.empty());
  }
}

TEST(InputScript, EventsReachTheInputModelOnTheirFrame) {
  Engine engine({.seed = 1, .logToStderr = false});
  HeadlessRunner runner(engine);
  ScriptError err;
  runner.setScript(
      *InputScript::parse("2 press 10 20\n3 move 30 40\n4 release 30 40\n4 key down Left\n", &err));
  // The first step is frame 1, so the press scripted for frame 2 must not show yet.
  runner.step();
  EXPECT_FALSE(engine.input().pointerPressed());
  runner.step();
  EXPECT_TRUE(engine.input().pointerPressed());
  ASSERT_EQ(engine.input().touches().size(), 1u);
  EXPECT_EQ(engine.input().touches()[0].phase, TouchPhase::Began);
  runner.step();
  // Pressed and released last for the one frame in which they happen, while held stays true from
  // press to release.
  EXPECT_FALSE(engine.input().pointerPressed());
  EXPECT_TRUE(engine.input().pointerHeld());
  EXPECT_EQ(engine.input().pointerPosition(), Vec2(30, 40));
  EXPECT_EQ(engine.input().touches()[0].phase, TouchPhase::Moved);
  runner.step();
  EXPECT_TRUE(engine.input().pointerReleased());
  EXPECT_EQ(engine.input().touches()[0].phase, TouchPhase::Ended);
  // Release and key down share frame 4, and both must arrive in the same step.
  EXPECT_TRUE(engine.input().keyHeld(Key::Left));
  EXPECT_TRUE(engine.input().keyPressed(Key::Left));
  runner.step();
  // An ended touch is still listed in the frame it ends, with phase Ended, and is gone in the
  // next.
  EXPECT_TRUE(engine.input().touches().empty());
  EXPECT_TRUE(engine.input().keyHeld(Key::Left));
  EXPECT_FALSE(engine.input().keyPressed(Key::Left));
}
