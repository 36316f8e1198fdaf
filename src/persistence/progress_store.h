// The progress store: int, float and text values under fixed keys, kept disguised in the engine
// preference store. No cache: every read hashes the key and decrypts the entry.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "persistence/entry_codec.h"
#include "platform/core/log.h"
#include "platform/services/prefs.h"

namespace persistence {

class ProgressStore {
 public:
  // The kinds of value a stored text is read as.
  enum class Kind { Int, Float, Text };
  // Plain entries that keep the stored text of an unreadable entry, named after it.
  static constexpr std::string_view kUnreadablePrefix = "unreadable.";

  ProgressStore(platform::PrefsStore& prefs, platform::Log& log, std::string deviceId,
                StoreSettings settings = StoreSettings::fromBuild());

  bool hasKey(std::string_view key) const;

  // Missing or unreadable entries give the fallback; an unreadable one is logged once by key
  // name and left as it is. A float that is not finite is unreadable.
  int getInt(std::string_view key, int fallback = 0) const;
  float getFloat(std::string_view key, float fallback = 0.0f) const;
  std::string getString(std::string_view key, std::string_view fallback = {}) const;

  // A write over an entry that cannot be read as the value's kind keeps that entry's stored text
  // under kUnreadablePrefix + its name first, with one log line, so no damaged value vanishes.
  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);

  void deleteKey(std::string_view key);
  // Empties the whole preference store, plain entries included.
  void deleteAll();
  // Asks the preference store to write to storage now.
  void save();

  const EntryCodec& codec() const { return codec_; }

 private:
  // The decrypted text of the key's entry; none when missing or unreadable.
  std::optional<std::string> readText(std::string_view key) const;
  void reportUnreadable(std::string_view key) const;
  // Stores the text; an entry there that does not read as `kind` is kept aside first.
  void write(std::string_view key, std::string_view text, Kind kind);
  void keepUnreadable(std::string_view key, const std::string& name);

  platform::PrefsStore& prefs_;
  platform::Log& log_;
  EntryCodec codec_;
  // Keys already reported unreadable, so a value the HUD reads every frame logs one line.
  mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace persistence
