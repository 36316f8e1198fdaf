/*
 * Turns a set of preference changes into checksummed text and back, and keeps that text in a file.
 * Writing goes from toText() through record() to an atomic file write. Reading runs the other way:
 * read() rules out missing, empty and oversized files, fromText() checks the frame and the
 * checksum, and readRecords() takes the records one by one. Any flaw refuses the whole journal, so
 * a caller gets all the changes or none.
 */
#include "platform/services/prefs_journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <span>
#include <system_error>

#include "platform/core/float_chars.h"
#include "platform/services/files.h"

namespace platform::prefs_journal {

namespace {

constexpr std::string_view kHeader = "spudrun prefs journal 1\n";
constexpr std::string_view kEnd = "end ";
constexpr std::string_view kTempMark = ".tmp-";

// FNV-1a, 64 bits: enough to tell a damaged journal from a whole one; nobody forges these.
std::uint64_t checksum(std::string_view bytes) {
  // The xor comes before the multiplication, which is the 1a order; changing either constant or
  // the order makes existing journals read as damaged.
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// Fills from the last digit back, so leading zeros stay: 255 gives fourteen zeros and "ff".
// fromText() relies on the fixed width of 16.
std::string hex(std::uint64_t v) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i, v >>= 4) out[static_cast<std::size_t>(i)] = kDigits[v & 0xf];
  return out;
}

template <typename T>
bool parseNumber(std::string_view text, T& out) {
  auto [end, ec] = platform::fromChars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

std::string floatText(float f) {
  char buffer[32];
  auto [end, ec] = platform::toChars(buffer, buffer + sizeof buffer, f);
  // The fallback keeps the record readable, since an empty value would make readRecords() refuse
  // the whole journal.
  return ec == std::errc() ? std::string(buffer, end) : "0";
}

// One record: "<type> <key bytes> <value bytes>\n<key><value>\n"; lengths make any bytes safe.
void record(std::string& out, char type, std::string_view key, std::string_view value) {
  // An int 12 under the key "coins" becomes "i 5 2", a newline, "coins12" and a newline.
  out += type;
  out += ' ' + std::to_string(key.size()) + ' ' + std::to_string(value.size()) + '\n';
  out += key;
  out += value;
  out += '\n';
}

// The views point into the text given to nextRecord(), so that text must outlive them;
// readRecords() copies what it keeps.
struct Record {
  char type;
  std::string_view key;
  std::string_view value;
};

// Reads the record at `at`; false when the text there is not one.
bool nextRecord(std::string_view text, std::size_t& at, Record& r) {
  // Needs `at` to be no greater than the text's size, or the subtraction wraps; the loop in
  // readRecords() sees to that.
  if (text.size() - at < 2 || text[at + 1] != ' ') return false;
  r.type = text[at];
  std::size_t sizes[2] = {};
  std::size_t p = at + 2;
  for (int i = 0; i < 2; ++i) {
    const std::size_t stop = text.find(i == 0 ? ' ' : '\n', p);
    if (stop == std::string_view::npos || !parseNumber(text.substr(p, stop - p), sizes[i]))
      return false;
    p = stop + 1;
  }
  // The key, the value and the newline after them must all be there.
  if (sizes[0] > text.size() - p || sizes[1] >= text.size() - p - sizes[0]) return false;
  r.key = text.substr(p, sizes[0]);
  r.value = text.substr(p + sizes[0], sizes[1]);
  p += sizes[0] + sizes[1];
  if (text[p] != '\n') return false;
  // The position moves only after a whole record was read.
  at = p + 1;
  return true;
}

// Fills `c` as it goes, so after a false result it may hold part of the changes and must be
// dropped, as fromText() does.
bool readRecords(std::string_view body, Changes& c) {
  std::size_t at = 0;
  bool first = true;
  std::size_t rowsLeft = 0;
  while (at < body.size()) {
    Record r;
    if (!nextRecord(body, at, r)) return false;
    // After a board record, exactly the announced number of 'r' records must follow. An 'r'
    // anywhere else ends in the default case and is refused.
    if (rowsLeft > 0) {
      auto row = r.type == 'r' ? readLeaderRow(r.key, r.value) : std::nullopt;
      if (!row) return false;
      c.leaders->push_back(std::move(*row));
      --rowsLeft;
      continue;
    }
    const bool bare = r.key.empty() && r.value.empty();
    bool fits = true;
    switch (r.type) {
      case 'c':
        // A clear is accepted only as the first record, which also rules out a second one.
        fits = first && bare;
        c.clearAll = true;
        break;
      case 'i': {
        int i = 0;
        // emplace() reports false for a key already present, so a journal that names a key twice,
        // even with different types, is refused.
        fits = parseNumber(r.value, i) && c.entries.emplace(r.key, i).second;
        break;
      }
      case 'f': {
        float f = 0;
        fits = parseNumber(r.value, f) && c.entries.emplace(r.key, f).second;
        break;
      }
      case 's':
        fits = c.entries.emplace(r.key, std::string(r.value)).second;
        break;
      case 'd':
        fits = r.value.empty() && c.entries.emplace(r.key, std::nullopt).second;
        break;
      case 'b':
        // Tested before emplace() below makes the board present, so a second board is caught. A
        // count of 0 is valid and means an empty board, which differs from no board at all.
        fits = !c.leaders && r.key.empty() && parseNumber(r.value, rowsLeft);
        c.leaders.emplace();
        break;
      default:
        fits = false;
    }
    if (!fits) return false;
    first = false;
  }
  // A body that ends while rows are still owed is cut short.
  return rowsLeft == 0;
}

}  // namespace

// The order matters to readRecords(): the clear goes first, and the board's count directly before
// its rows.
std::string toText(const Changes& changes) {
  std::string out(kHeader);
  if (changes.clearAll) record(out, 'c', "", "");
  for (const auto& [key, value] : changes.entries) {
    if (!value)
      record(out, 'd', key, "");
    else if (const int* i = std::get_if<int>(&*value))
      record(out, 'i', key, std::to_string(*i));
    else if (const float* f = std::get_if<float>(&*value))
      record(out, 'f', key, floatText(*f));
    else
      record(out, 's', key, std::get<std::string>(*value));
  }
  if (changes.leaders) {
    record(out, 'b', "", std::to_string(changes.leaders->size()));
    for (const LeaderRow& row : *changes.leaders) record(out, 'r', row.world, leaderRowText(row));
  }
  // The checksum is taken before the end line is appended, so it covers the header and the records
  // only.
  out += std::string(kEnd) + hex(checksum(out)) + '\n';
  return out;
}

std::optional<Changes> fromText(std::string_view text) {
  // The end line is the last 21 bytes: "end ", 16 digits, a newline.
  constexpr std::size_t kEndLine = 4 + 16 + 1;
  // The size test keeps the header and the end line from overlapping, so neither subtraction below
  // can wrap.
  if (!text.starts_with(kHeader) || text.size() < kHeader.size() + kEndLine) return std::nullopt;
  const std::size_t endAt = text.size() - kEndLine;
  const std::string_view end = text.substr(endAt);
  if (!end.starts_with(kEnd) || end.back() != '\n' ||
      end.substr(kEnd.size(), 16) != hex(checksum(text.substr(0, endAt))))
    return std::nullopt;
  Changes changes;
  if (!readRecords(text.substr(kHeader.size(), endAt - kHeader.size()), changes))
    return std::nullopt;
  return changes;
}

// `changes` is assigned only when the result is Read, and `why` is set only when it is Damaged.
Found read(const std::filesystem::path& file, Changes& changes, std::string& why) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (!std::filesystem::exists(status)) return Found::None;
  if (!std::filesystem::is_regular_file(status)) {
    why = "it is not a file";
    return Found::Damaged;
  }
  const auto size = std::filesystem::file_size(file, ec);
  if (!ec && size == 0) return Found::None;  // emptied after it was applied
  // Checked before reading, so an oversized file is not pulled into memory.
  if (!ec && size > kMostBytes) {
    why = "it is larger than any journal";
    return Found::Damaged;
  }
  std::ifstream in(file, std::ios::binary);
  std::string text;
  if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // An error from file_size() was passed over above; here it makes the journal count as damaged.
  if (ec || !in || in.bad()) {
    why = std::string("it cannot be read: ") + std::strerror(errno);
    return Found::Damaged;
  }
  auto parsed = fromText(text);
  if (!parsed) {
    why = "it is not a whole journal";
    return Found::Damaged;
  }
  changes = std::move(*parsed);
  return Found::Read;
}

bool write(const std::filesystem::path& file, const Changes& changes, std::string& error) {
  const std::string text = toText(changes);
  return writeFileAtomically(
      file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error);
}

bool discard(const std::filesystem::path& file, std::string& error) {
  // A bare file name has an empty parent path, which could not be opened as a folder.
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  // A file that is already gone counts as removed, so discarding twice succeeds.
  bool removed = ::unlink(file.c_str()) == 0 || errno == ENOENT;
  if (!removed) {
    // Stays set even when the emptying below works and true is returned, so callers must go by the
    // result.
    error = file.string() + ": " + std::strerror(errno);
    // Emptied, it reads as no journal, so its changes are never applied over later ones.
    const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    // Without the sync the old contents could come back after a crash, so a failed one makes the
    // discard fail.
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
  }
  // The removal lasts once the folder is on disk.
  if (const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

void removeLeftovers(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  const std::string prefix = file.filename().string() + std::string(kTempMark);
  std::error_code ec;
  // increment() resets ec when it succeeds, so a file that cannot be removed does not end the
  // walk; a folder that cannot be opened does.
  for (auto it = std::filesystem::directory_iterator(folder, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    // The prefix includes the temporary mark, so the journal itself never matches.
    if (it->path().filename().string().starts_with(prefix) && it->is_regular_file(ec))
      std::filesystem::remove(it->path(), ec);
  }
}

}  // namespace platform::prefs_journal
