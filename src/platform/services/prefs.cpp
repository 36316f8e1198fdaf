/*
 * Converts leaderboard rows to and from text, and holds the lookups of the entry table and the
 * counters of the in-memory store. The typed getters go through find() and then ask the variant
 * for the wanted type. In MemoryPrefs one dirty flag, set by writes, links save() and
 * commitFrame().
 */
#include "platform/services/prefs.h"

#include <system_error>

#include "platform/core/float_chars.h"

namespace platform {

namespace {

// The number must fill the whole text: "12" parses, while "12x" and an empty text fail.
template <typename T>
bool parseNumber(std::string_view text, T& out) {
  auto [end, ec] = platform::fromChars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string leaderRowText(const LeaderRow& row) {
  char buffer[32];
  auto [end, ec] = platform::toChars(buffer, buffer + sizeof buffer, row.score);
  // A score that cannot be formatted becomes "0", so the row keeps its three parts.
  const std::string score = ec == std::errc() ? std::string(buffer, end) : "0";
  return score + ' ' + std::to_string(row.coins) + ' ' + row.date;
}

std::optional<LeaderRow> readLeaderRow(std::string_view world, std::string_view text) {
  const std::size_t a = text.find(' ');
  // With no first space, b becomes npos too, so one test covers both. In "12.5 3 2024-01-05", a is
  // 4 and b is 6: the coins are the one character between, and the date starts at 7.
  const std::size_t b = a == std::string_view::npos ? a : text.find(' ', a + 1);
  if (b == std::string_view::npos) return std::nullopt;
  LeaderRow row;
  if (!parseNumber(text.substr(0, a), row.score) ||
      !parseNumber(text.substr(a + 1, b - a - 1), row.coins))
    return std::nullopt;
  row.world = std::string(world);
  row.date = std::string(text.substr(b + 1));
  return row;
}

// The pointer leads into the map, so it is good only until that entry is erased or the table
// cleared.
const PrefValue* PrefsTable::find(std::string_view key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

void PrefsTable::put(std::string_view key, PrefValue value) {
  auto it = entries_.find(key);
  if (it != entries_.end())
    it->second = std::move(value);
  else
    entries_.emplace(std::string(key), std::move(value));
}

bool PrefsTable::erase(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return false;
  entries_.erase(it);
  return true;
}

int PrefsTable::getInt(std::string_view key, int fallback) const {
  const PrefValue* v = find(key);
  const int* i = v ? std::get_if<int>(v) : nullptr;
  return i ? *i : fallback;
}

float PrefsTable::getFloat(std::string_view key, float fallback) const {
  const PrefValue* v = find(key);
  const float* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : fallback;
}

std::string PrefsTable::getString(std::string_view key, std::string_view fallback) const {
  const PrefValue* v = find(key);
  const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::string(fallback);
}

void MemoryPrefs::save() {
  // Counts even when nothing changed; clearing the flag keeps commitFrame() from counting the same
  // writes again.
  ++saves_;
  dirty_ = false;
}

void MemoryPrefs::commitFrame() {
  if (!dirty_) return;
  ++commits_;
  dirty_ = false;
}

}  // namespace platform
