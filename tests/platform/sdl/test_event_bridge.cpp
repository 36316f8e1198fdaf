// SDL events into the engine's input: pixel positions from the bottom left, the primary pointer
// from the mouse or the first finger (never both, never twice), keys, and letting go of
// everything when the window goes to the background.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/sdl/event_bridge.h"

namespace {

using platform::Input;
using platform::Key;
using platform::TouchPhase;
using platform::Vec2;
using platform::sdl::EventBridge;
using platform::sdl::EventOutcome;

SDL_Event mouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event mouseMove(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event keyEvent(bool down, SDL_Scancode code) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  return e;
}

SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

class EventBridgeTest : public ::testing::Test {
 protected:
  // A high-DPI window: 540 x 960 units, 1080 x 1920 pixels.
  void SetUp() override { bridge.setSizes({540, 960}, {1080, 1920}, input); }
  EventOutcome feed(const SDL_Event& e) {
    EventOutcome o;
    bridge.handle(e, input, o);
    return o;
  }
  EventBridge bridge;
  Input input;
};

TEST_F(EventBridgeTest, MouseIsThePointerInPixelsFromTheBottomLeft) {
  EXPECT_EQ(input.screenWidth(), 1080);
  EXPECT_EQ(input.screenHeight(), 1920);
  input.beginFrame();
  feed(mouseButton(true, 100, 200));
  EXPECT_TRUE(input.pointerPressed());
  EXPECT_EQ(input.pointerPosition(), Vec2(200, 1520));
  input.beginFrame();
  feed(mouseMove(540, 0));
  EXPECT_EQ(input.pointerPosition(), Vec2(1080, 1920));
  feed(mouseButton(true, 10, 10, SDL_BUTTON_RIGHT));
  feed(mouseButton(false, 10, 10, SDL_BUTTON_RIGHT));
  EXPECT_FALSE(input.pointerReleased()) << "only the left button is the pointer";
  feed(mouseButton(false, 270, 480));
  EXPECT_TRUE(input.pointerReleased());
  EXPECT_EQ(input.pointerPosition(), Vec2(540, 960));
  EXPECT_TRUE(input.touches().empty()) << "a mouse is not a touch";
}

TEST_F(EventBridgeTest, WheelNotchesAddUpInAFrameAndTheSystemsDirectionIsKept) {
  auto wheel = [](int y, Uint32 direction) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.wheel.direction = direction;
    return e;
  };
  input.beginFrame();
  feed(wheel(1, SDL_MOUSEWHEEL_NORMAL));
  feed(wheel(2, SDL_MOUSEWHEEL_NORMAL));
  EXPECT_EQ(input.wheel(), 3);
  input.beginFrame();
  EXPECT_EQ(input.wheel(), 0);
  // "Natural" scrolling, as the player chose it in the system: the sign SDL gives stands.
  feed(wheel(-1, SDL_MOUSEWHEEL_FLIPPED));
  EXPECT_EQ(input.wheel(), -1);
}

TEST_F(EventBridgeTest, AGamepadsButtonsAndStickAreTheArrowsJumpBackAndEnter) {
  auto button = [](Uint8 b, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = b;
    return e;
  };
  auto stick = [](Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
  };
  struct Case {
    Uint8 button;
    Key key;
  };
  const Case cases[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right},
      {SDL_CONTROLLER_BUTTON_A, Key::Space},        {SDL_CONTROLLER_BUTTON_B, Key::Escape},
      {SDL_CONTROLLER_BUTTON_START, Key::Enter}};
  for (const Case& c : cases) {
    input.beginFrame();
    feed(button(c.button, true));
    EXPECT_TRUE(input.keyPressed(c.key)) << int(c.button);
    feed(button(c.button, false));
    EXPECT_FALSE(input.keyHeld(c.key)) << int(c.button);
  }

  // The stick pushes past half its travel to count, and lets go below three tenths.
  input.beginFrame();
  feed(stick(SDL_CONTROLLER_AXIS_LEFTX, 12000));
  EXPECT_FALSE(input.keyHeld(Key::Right));
  feed(stick(SDL_CONTROLLER_AXIS_LEFTX, 20000));
  EXPECT_TRUE(input.keyPressed(Key::Right));
  feed(stick(SDL_CONTROLLER_AXIS_LEFTX, 12000));
  EXPECT_TRUE(input.keyHeld(Key::Right)) << "between the two: still held";
  feed(stick(SDL_CONTROLLER_AXIS_LEFTX, 5000));
  EXPECT_FALSE(input.keyHeld(Key::Right));
  feed(stick(SDL_CONTROLLER_AXIS_LEFTY, -30000));  // up, as SDL's y grows downwards
  EXPECT_TRUE(input.keyHeld(Key::Up));

  // An arrow held on the keyboard and the d-pad is let go when both are; a pad pulled out lets
  // go of what it held.
  feed(keyEvent(true, SDL_SCANCODE_DOWN));
  feed(button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true));
  feed(button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false));
  EXPECT_TRUE(input.keyHeld(Key::Down));
  feed(keyEvent(false, SDL_SCANCODE_DOWN));
  EXPECT_FALSE(input.keyHeld(Key::Down));
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  feed(removed);
  EXPECT_FALSE(input.keyHeld(Key::Up));
}

TEST_F(EventBridgeTest, FingersAreTouchesAndTheFirstOneIsThePointer) {
  input.beginFrame();
  // SDL's made-up mouse events from a touch must not press the pointer a second time.
  feed(mouseButton(true, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  EXPECT_FALSE(input.pointerPressed());

  feed(finger(SDL_FINGERDOWN, 9001, 0.25f, 0.75f));
  feed(finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f));
  ASSERT_EQ(input.touches().size(), 2u);
  EXPECT_EQ(input.touches()[0].id, 0);
  EXPECT_EQ(input.touches()[0].position, Vec2(270, 480));
  EXPECT_EQ(input.touches()[1].id, 1);
  EXPECT_TRUE(input.pointerPressed());
  EXPECT_EQ(input.pointerPosition(), Vec2(270, 480)) << "the second finger took the pointer";

  input.beginFrame();
  feed(finger(SDL_FINGERMOTION, 42, 0.75f, 0.5f));
  EXPECT_EQ(input.pointerPosition(), Vec2(270, 480));
  feed(finger(SDL_FINGERMOTION, 9001, 0.25f, 0.25f));
  EXPECT_EQ(input.pointerPosition(), Vec2(270, 1440));
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Moved);

  // The mouse cannot move a pointer that a finger holds.
  feed(mouseMove(0, 0));
  EXPECT_EQ(input.pointerPosition(), Vec2(270, 1440));

  input.beginFrame();
  feed(finger(SDL_FINGERUP, 9001, 0.25f, 0.25f));
  EXPECT_TRUE(input.pointerReleased());
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);

  // The freed number goes to the next new finger; the remaining finger does not become the pointer.
  input.beginFrame();
  feed(finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f));
  EXPECT_TRUE(input.pointerPressed()) << "a new first finger is the pointer again";
  bool foundZero = false;
  for (const auto& t : input.touches())
    foundZero = foundZero || (t.id == 0 && t.phase == TouchPhase::Began);
  EXPECT_TRUE(foundZero);

  // Events of a finger never seen going down are ignored.
  input.beginFrame();
  feed(finger(SDL_FINGERUP, 12345, 0.5f, 0.5f));
  EXPECT_FALSE(input.pointerReleased());
}

TEST_F(EventBridgeTest, KeysMapToTheEngineKeys) {
  struct Case {
    SDL_Scancode code;
    Key key;
  };
  const Case cases[] = {
      {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_AC_BACK, Key::Escape},
      {SDL_SCANCODE_LEFT, Key::Left},     {SDL_SCANCODE_RIGHT, Key::Right},
      {SDL_SCANCODE_UP, Key::Up},         {SDL_SCANCODE_DOWN, Key::Down},
      {SDL_SCANCODE_W, Key::W},           {SDL_SCANCODE_A, Key::A},
      {SDL_SCANCODE_S, Key::S},           {SDL_SCANCODE_D, Key::D},
      {SDL_SCANCODE_SPACE, Key::Space},   {SDL_SCANCODE_RETURN, Key::Enter},
  };
  for (const Case& c : cases) {
    input.beginFrame();
    feed(keyEvent(true, c.code));
    EXPECT_TRUE(input.keyHeld(c.key)) << SDL_GetScancodeName(c.code);
    feed(keyEvent(false, c.code));
    EXPECT_FALSE(input.keyHeld(c.key)) << SDL_GetScancodeName(c.code);
    // Down and up within the frame: the frame still shows the press.
    EXPECT_TRUE(input.keyPressed(c.key)) << SDL_GetScancodeName(c.code);
  }
  // Escape stays held while either of its two keys is down.
  feed(keyEvent(true, SDL_SCANCODE_ESCAPE));
  feed(keyEvent(true, SDL_SCANCODE_AC_BACK));
  feed(keyEvent(false, SDL_SCANCODE_ESCAPE));
  EXPECT_TRUE(input.keyHeld(Key::Escape));
  feed(keyEvent(false, SDL_SCANCODE_AC_BACK));
  EXPECT_FALSE(input.keyHeld(Key::Escape));
}

TEST_F(EventBridgeTest, BackgroundPausesOnceAndLetsGoOfEverything) {
  input.beginFrame();
  feed(keyEvent(true, SDL_SCANCODE_LEFT));
  feed(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
  feed(finger(SDL_FINGERMOTION, 5, 0.5f, 0.25f));
  input.beginFrame();

  EventOutcome lost = feed(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  ASSERT_TRUE(lost.pause);
  EXPECT_TRUE(*lost.pause);
  EXPECT_FALSE(input.keyHeld(Key::Left));
  EXPECT_FALSE(input.pointerHeld());
  EXPECT_FALSE(input.pointerReleased()) << "cancelled, not released: no click, no swipe end";
  ASSERT_EQ(input.touches().size(), 1u);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Cancelled);
  EXPECT_EQ(input.touches()[0].position, Vec2(540, 1440)) << "cancelled where the finger was";

  EXPECT_FALSE(feed(windowEvent(SDL_WINDOWEVENT_MINIMIZED)).pause) << "already paused";
  // The finger's late up after the cancel is not a second end.
  input.beginFrame();
  feed(finger(SDL_FINGERUP, 5, 0.5f, 0.5f));
  EXPECT_TRUE(input.touches().empty());

  EventOutcome back = feed(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  ASSERT_TRUE(back.pause);
  EXPECT_FALSE(*back.pause);
  EXPECT_FALSE(feed(windowEvent(SDL_WINDOWEVENT_RESTORED)).pause);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_TRUE(feed(quit).quit);
  EXPECT_TRUE(feed(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED)).resized);
}

}  // namespace

// While a text field asks for the keys, typed text comes in and the space bar types a blank
// rather than pressing the focused button; otherwise typed text is not taken and space presses.
TEST_F(EventBridgeTest, TypedTextOnlyWhileAFieldAsksAndSpaceThenTypesABlank) {
  const auto text = [](const char* s) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", s);
    return e;
  };
  for (bool wanted : {true, false}) {
    SCOPED_TRACE(wanted ? "a field asks" : "no field");
    input.setTextWanted(wanted, "AB");
    input.beginFrame();
    feed(keyEvent(true, SDL_SCANCODE_SPACE));
    feed(text("x "));
    feed(keyEvent(true, SDL_SCANCODE_BACKSPACE));
    EXPECT_EQ(input.keyPressed(Key::Space), !wanted);
    EXPECT_EQ(input.typedText(), wanted ? "x " : "");
    EXPECT_TRUE(input.keyPressed(Key::Backspace));
    feed(keyEvent(false, SDL_SCANCODE_SPACE));
    feed(keyEvent(false, SDL_SCANCODE_BACKSPACE));
    input.beginFrame();
    EXPECT_EQ(input.typedText(), "") << "each frame's own";
    EXPECT_FALSE(input.keyHeld(Key::Space));
  }
}
