// The headless input script parser: no input crashes it, and what it accepts survives a round
// trip: written back as text by an independent writer, it parses to the very same events.
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "platform/headless/input_script.h"

using platform::InputScript;
using platform::ScriptEvent;

namespace {

std::string number(float v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// One name for every key: a key added to the engine stops this target building until the writer
// learns its name, instead of aborting on the first script that uses it.
constexpr const char* kKeyNames[] = {"escape", "left", "right", "up",    "down", "w",        "a",
                                     "s",      "d",    "space", "enter", "tab",  "backspace"};
static_assert(std::size(kKeyNames) == static_cast<std::size_t>(platform::Key::Count));

std::string keyName(platform::Key key) {
  for (const char* name : kKeyNames)
    if (platform::keyFromName(name) == key) return name;
  std::abort();  // a name that no longer reads as its key
}

std::string write(const InputScript& script) {
  std::string text;
  for (const ScriptEvent& e : script.events) {
    text += std::to_string(e.frame) + " ";
    switch (e.kind) {
      case ScriptEvent::Kind::Press:
      case ScriptEvent::Kind::Move:
      case ScriptEvent::Kind::Release:
        text += e.kind == ScriptEvent::Kind::Press  ? "press "
                : e.kind == ScriptEvent::Kind::Move ? "move "
                                                    : "release ";
        text += number(e.position.x) + " " + number(e.position.y);
        break;
      case ScriptEvent::Kind::KeyDown:
      case ScriptEvent::Kind::KeyUp:
        text += std::string("key ") + (e.kind == ScriptEvent::Kind::KeyDown ? "down " : "up ") +
                keyName(e.key);
        break;
      case ScriptEvent::Kind::Tap:
        text += "tap " + e.object;
        break;
      case ScriptEvent::Kind::Type:
        text += "type " + e.object;
        break;
    }
    text += "\n";
  }
  return text;
}

bool same(const ScriptEvent& a, const ScriptEvent& b) {
  if (a.frame != b.frame || a.kind != b.kind) return false;
  const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
  switch (a.kind) {
    case ScriptEvent::Kind::Tap:
    case ScriptEvent::Kind::Type:
      return a.object == b.object;
    case ScriptEvent::Kind::KeyDown:
    case ScriptEvent::Kind::KeyUp:
      return a.key == b.key;
    default:
      return bits(a.position.x) == bits(b.position.x) && bits(a.position.y) == bits(b.position.y);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  platform::ScriptError error;
  const auto script = InputScript::parse(text, &error);
  if (!script) {
    if (error.line < 1 || error.message.empty()) std::abort();
    return 0;
  }
  for (std::size_t i = 1; i < script->events.size(); ++i)
    if (script->events[i - 1].frame > script->events[i].frame) std::abort();

  const std::string again = write(*script);
  const auto reparsed = InputScript::parse(again, &error);
  if (!reparsed) {
    std::fprintf(stderr, "written back, line %d fails: %s\n%s", error.line, error.message.c_str(),
                 again.c_str());
    std::abort();
  }
  if (reparsed->events.size() != script->events.size()) std::abort();
  for (std::size_t i = 0; i < script->events.size(); ++i)
    if (!same(script->events[i], reparsed->events[i])) std::abort();
  return 0;
}
