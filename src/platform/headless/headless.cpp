/*
 * Plays a script of input events into the engine while stepping it with a fixed frame time. Each
 * step hands beforeStep to the engine's advance, and beforeStep calls the hook, then applies the
 * events that are due. The cursor into the script only moves forward until setScript resets it.
 */
#include "platform/headless/headless.h"

namespace platform {

HeadlessRunner::HeadlessRunner(Engine& engine, float dt, int width, int height)
    : engine_(engine), dt_(dt) {
  engine_.input().setScreenSize(width, height);
}

void HeadlessRunner::setScript(InputScript script) {
  script_ = std::move(script);
  next_ = 0;
}

void HeadlessRunner::apply(const ScriptEvent& ev) {
  Input& in = engine_.input();
  // A scripted pointer is a finger: it is both the primary pointer and touch 0.
  switch (ev.kind) {
    case ScriptEvent::Kind::Press:
      in.pressPointer(ev.position);
      in.touchBegan(0, ev.position);
      break;
    case ScriptEvent::Kind::Move:
      in.movePointer(ev.position);
      in.touchMoved(0, ev.position);
      break;
    case ScriptEvent::Kind::Release:
      in.releasePointer(ev.position);
      in.touchEnded(0, ev.position);
      break;
    case ScriptEvent::Kind::KeyDown:
      in.keyDown(ev.key);
      break;
    case ScriptEvent::Kind::KeyUp:
      in.keyUp(ev.key);
      break;
    case ScriptEvent::Kind::Type:
      in.typeText(ev.object);
      break;
    case ScriptEvent::Kind::Tap: {
      // The name is looked up when the event falls due, not when the script is set. Without a
      // locator or a match the tap is logged and the script goes on.
      std::optional<Vec2> at = locator_ ? locator_(engine_, ev.object) : std::nullopt;
      if (!at) {
        engine_.log().write("tap: no UI element named '" + ev.object + "'");
        break;
      }
      in.pressPointer(*at);
      in.releasePointer(*at);
      break;
    }
  }
}

void HeadlessRunner::beforeStep() {
  // Script events are stamped to steps, so a script plays the same at every display rate.
  const std::uint64_t step = engine_.frame() + 1;
  if (beforeFrame_) beforeFrame_(engine_, step);
  // Needs the events in frame order, as parse leaves them. With the engine at frame 4 the step is
  // 5: events stamped 3 and 5 are applied now, one stamped 6 waits.
  while (next_ < script_.events.size() && script_.events[next_].frame <= step)
    apply(script_.events[next_++]);
}

void HeadlessRunner::step() {
  engine_.advance(dt_, [this] { beforeStep(); });
}

void HeadlessRunner::run(std::uint64_t frames) {
  for (std::uint64_t i = 0; i < frames && !engine_.quitRequested(); ++i) step();
}

}  // namespace platform
