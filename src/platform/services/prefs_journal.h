// The preference store's journal (docs/prefs-schema.md): the changes a closing store could not
// get into its file, kept beside it for the next launch to apply before anything else. Each
// change is a whole value (or a delete, or the whole board), never a difference, so applying a
// journal twice leaves what applying it once does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/prefs.h"

namespace platform::prefs_journal {

struct Changes {
  bool clearAll = false;  // every entry is deleted before the ones below are applied
  // A value to store, or none to delete.
  std::map<std::string, std::optional<PrefValue>, std::less<>> entries;
  std::optional<std::vector<LeaderRow>> leaders;  // the whole board, when it changed

  // How many changes a log line counts: one per entry, one for the clear, one for the board.
  std::size_t count() const { return entries.size() + (clearAll ? 1 : 0) + (leaders ? 1 : 0); }
};

// Its stored form: a header line, one record per change, and an end line with a checksum of
// everything before it.
std::string toText(const Changes& changes);
// None unless the text is whole, well formed and matches its checksum.
std::optional<Changes> fromText(std::string_view text);

// Larger than any journal the game makes (its whole store is a few kilobytes).
inline constexpr std::uintmax_t kMostBytes = 1 << 20;

enum class Found {
  None,     // no journal
  Read,     // `changes` holds it
  Damaged,  // it cannot be read or is not a whole journal: `why` says how
};
Found read(const std::filesystem::path& file, Changes& changes, std::string& why);

// Replaces `file` at once: a temporary file beside it, synced, renamed over it, the folder synced.
// A crash leaves the old journal or the new one, never a part of either.
bool write(const std::filesystem::path& file, const Changes& changes, std::string& error);

// Once its changes are in the store's file: removes it, the folder synced. When it cannot be
// removed it is emptied in place, which reads as no journal.
bool discard(const std::filesystem::path& file, std::string& error);

// Temporary files of writes that a crash cut short, beside `file`: they were never the journal.
void removeLeftovers(const std::filesystem::path& file);

}  // namespace platform::prefs_journal
