/*
 * Writes a preference table and leaderboard rows as one length-prefixed text and parses it back.
 * The writer emits the header, the table's entries, the rows and the end line; the reader walks
 * the same layout with a single offset and gives up on the whole text at the first malformed
 * entry.
 */
#include "platform/web/prefs_text.h"

#include "platform/core/float_chars.h"

namespace platform::web {

namespace {

constexpr std::string_view kHeader = "spudrun prefs 1\n";
constexpr std::string_view kEnd = "end\n";

std::string valueText(const PrefValue& v) {
  if (const int* i = std::get_if<int>(&v)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(&v)) {
    char buffer[32];
    auto [end, ec] = platform::toChars(buffer, buffer + sizeof buffer, *f);
    // The fallback keeps the entry readable, since an empty value would fail parseNumber and
    // reject the whole text.
    return ec == std::errc() ? std::string(buffer, end) : "0";
  }
  return std::get<std::string>(v);
}

char typeOf(const PrefValue& v) {
  return std::holds_alternative<int>(v) ? 'i' : std::holds_alternative<float>(v) ? 'f' : 's';
}

template <typename T>
bool parseNumber(std::string_view text, T& out) {
  auto [end, ec] = platform::fromChars(text.data(), text.data() + text.size(), out);
  // The number must fill the text: 12x fails, and so does an empty string.
  return ec == std::errc() && end == text.data() + text.size();
}

// Reads "<digits><stop>" at `at`.
bool readLength(std::string_view text, std::size_t& at, char stop, std::size_t& out) {
  // With "3 2" at offset 0 and a space as the stop, out becomes 3 and at moves to 2, where the
  // next length starts.
  const std::size_t end = text.find(stop, at);
  if (end == std::string_view::npos || !parseNumber(text.substr(at, end - at), out)) return false;
  at = end + 1;
  return true;
}

void writeLine(std::string& out, char type, std::string_view key, std::string_view value) {
  out += type;
  // An int 42 under the key abc gives the line "i 3 2", then "abc42".
  out += ' ' + std::to_string(key.size()) + ' ' + std::to_string(value.size()) + '\n';
  out += key;
  out += value;
  out += '\n';
}

}  // namespace

std::string writePrefsText(const PrefsTable& table, const std::vector<LeaderRow>& leaders) {
  std::string out(kHeader);
  for (const auto& [key, value] : table.entries())
    writeLine(out, typeOf(value), key, valueText(value));
  for (const LeaderRow& row : leaders) writeLine(out, 'r', row.world, leaderRowText(row));
  out += kEnd;
  return out;
}

std::optional<PrefsTable> readPrefsText(std::string_view text, std::vector<LeaderRow>* leaders) {
  if (!text.starts_with(kHeader)) return std::nullopt;
  PrefsTable table;
  std::vector<LeaderRow> rows;
  std::size_t at = kHeader.size();
  // Only an exact end line closes the loop, so bytes after it or a cut-off end fail the checks
  // below.
  while (text.substr(at) != kEnd) {
    if (at + 2 > text.size() || text[at + 1] != ' ') return std::nullopt;
    const char type = text[at];
    at += 2;
    std::size_t keyBytes = 0, valueBytes = 0;
    if (!readLength(text, at, ' ', keyBytes) || !readLength(text, at, '\n', valueBytes))
      return std::nullopt;
    // The key, the value and the newline after them must all be there.
    if (keyBytes > text.size() - at || valueBytes >= text.size() - at - keyBytes)
      return std::nullopt;
    const std::string_view key = text.substr(at, keyBytes);
    const std::string_view value = text.substr(at + keyBytes, valueBytes);
    // The bounds check left at least one byte past the value, so reading the newline below stays
    // inside the text.
    at += keyBytes + valueBytes;
    if (text[at++] != '\n') return std::nullopt;
    if (type == 's') {
      table.put(key, std::string(value));
    } else if (type == 'i') {
      int i = 0;
      if (!parseNumber(value, i)) return std::nullopt;
      table.put(key, i);
    } else if (type == 'f') {
      float f = 0;
      if (!parseNumber(value, f)) return std::nullopt;
      table.put(key, f);
    } else if (type == 'r') {
      auto row = readLeaderRow(key, value);
      if (!row) return std::nullopt;
      rows.push_back(std::move(*row));
    } else {
      return std::nullopt;
    }
  }
  // Reached only on success: a rejected text leaves the caller's rows untouched, and an accepted
  // one replaces them.
  if (leaders) *leaders = std::move(rows);
  return table;
}

}  // namespace platform::web
