// Scripted input for headless runs: one event per line, "FRAME verb args".
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/input.h"

namespace platform {

struct ScriptEvent {
  enum class Kind { Press, Move, Release, KeyDown, KeyUp, Tap, Type };
  std::uint64_t frame = 0;
  Kind kind = Kind::Press;
  Vec2 position{0};
  Key key = Key::Escape;
  std::string object;  // for Tap: the element's name; for Type: the text typed
};

struct ScriptError {
  int line = 0;
  std::string message;
};

struct InputScript {
  // Far beyond any real script, yet a wrong file (a device, a log) is refused before it fills
  // memory.
  static constexpr std::size_t kMaxBytes = 16u << 20;
  static constexpr std::size_t kMaxLineBytes = 4096;

  std::vector<ScriptEvent> events;  // in frame order, file order within a frame

  // Parses the whole text; the first bad line is reported and nothing is returned.
  static std::optional<InputScript> parse(const std::string& text, ScriptError* error);
  // The text of a script file: a regular file of at most kMaxBytes; none, with why, otherwise.
  static std::optional<std::string> read(const std::filesystem::path& file, std::string& error);
};

std::optional<Key> keyFromName(const std::string& name);

}  // namespace platform
