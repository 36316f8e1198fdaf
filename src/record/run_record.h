// A run's record: everything its outcome depends on (the seed, the world, the state it starts
// from and the input the simulation took, by step), and its text form, the run code: one line
// of base64url. The format is in docs/run-codes.md.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace record {

inline constexpr std::uint32_t kFormatVersion = 1;
// Raised whenever the game would play a recorded run differently (the rules, the track, the
// physics): a code is only replayed by the version it was played on.
inline constexpr std::uint32_t kGameVersion = 1;
// Hours of play; anything longer is refused before it is decoded.
inline constexpr std::size_t kMaxCodeLength = 256 * 1024;

// Swipe kinds keep the runner's own numbers (Controller::SwipeDirection).
enum class EventKind : std::uint8_t { Duck = 1, Jump = 2, Right = 3, Left = 4, Click = 5 };

struct Event {
  std::uint32_t step = 0;  // 1 is the world's first step
  EventKind kind = EventKind::Jump;
  std::uint32_t button = 0;  // Click: index into RunRecord::buttons
};

// A button as a click finds it again: its object's name and its place among the live buttons
// of that name.
struct ButtonName {
  std::string name;
  std::uint32_t ordinal = 0;
  bool operator==(const ButtonName&) const = default;
};

// What the run starts from, besides the seed and the world.
struct StartState {
  // Upgrade levels as stored: magnet, carpet, boots, double coins.
  std::array<std::int32_t, 4> levels{};
  std::int32_t potatoes = 0;
  std::int32_t character = 0;  // the runner's look (a ghost's too)
  // Run-state flags a world start keeps from the scene before.
  bool iRoll = false, iJump = false, coinIsVisible = false, loadS = false;
  bool operator==(const StartState&) const = default;
};

struct RunRecord {
  std::uint32_t gameVersion = kGameVersion;
  std::uint64_t seed = 0;
  std::string world;
  StartState start;
  std::uint32_t steps = 0;  // the run's length
  std::vector<ButtonName> buttons;
  std::vector<Event> events;  // in step order

  void addSwipe(std::uint32_t step, EventKind kind) { events.push_back({step, kind, 0}); }
  void addClick(std::uint32_t step, const ButtonName& b);
};

enum class Refusal { Damaged, Truncated, Oversized, OtherFormat, OtherGame };

struct CodeError {
  Refusal why = Refusal::Damaged;
  std::string message;  // says which, for the player or the log
};

std::string toCode(const RunRecord& record);
std::variant<RunRecord, CodeError> fromCode(std::string_view code);

// The record's bytes and their reading (the code is their base64url).
std::vector<std::uint8_t> toBytes(const RunRecord& record);
std::variant<RunRecord, CodeError> fromBytes(const std::vector<std::uint8_t>& bytes);

std::string base64url(const std::vector<std::uint8_t>& bytes);
// False on a character outside the alphabet; a last lone character is dropped (no byte).
bool fromBase64url(std::string_view text, std::vector<std::uint8_t>& out);
std::uint32_t crc32(const std::uint8_t* data, std::size_t size);

}  // namespace record
