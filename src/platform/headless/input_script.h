// Scripted input for headless runs: one event per line, "FRAME verb args".
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/input.h"

namespace platform {

struct ScriptEvent {
  enum class Kind { Press, Move, Release, KeyDown, KeyUp, Tap };
  std::uint64_t frame = 0;
  Kind kind = Kind::Press;
  Vec2 position{0};
  Key key = Key::Escape;
  std::string object;  // for Tap
};

struct ScriptError {
  int line = 0;
  std::string message;
};

struct InputScript {
  std::vector<ScriptEvent> events;  // in frame order, file order within a frame

  // Parses the whole text; the first bad line is reported and nothing is returned.
  static std::optional<InputScript> parse(const std::string& text, ScriptError* error);
};

std::optional<Key> keyFromName(const std::string& name);

}  // namespace platform
