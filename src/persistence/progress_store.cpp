#include "persistence/progress_store.h"

#include <charconv>

#include "persistence/whole_number.h"
#include "platform/text.h"

namespace persistence {

ProgressStore::ProgressStore(platform::PrefsStore& prefs, platform::Log& log, std::string deviceId,
                             StoreSettings settings)
    : prefs_(prefs), log_(log), codec_(std::move(settings), std::move(deviceId)) {}

bool ProgressStore::hasKey(std::string_view key) const {
  return prefs_.hasKey(codec_.entryName(key));
}

std::optional<std::string> ProgressStore::readText(std::string_view key) const {
  const std::string name = codec_.entryName(key);
  if (!prefs_.hasKey(name)) return std::nullopt;
  std::optional<std::string> text = codec_.decrypt(prefs_.getString(name));
  if (!text) reportUnreadable(key);
  return text;
}

void ProgressStore::reportUnreadable(std::string_view key) const {
  if (reported_.count(key)) return;
  reported_.emplace(key);
  log_.write("progress store: the entry of \"" + std::string(key) +
             "\" cannot be read; using the default");
}

int ProgressStore::getInt(std::string_view key, int fallback) const {
  const std::optional<std::string> text = readText(key);
  if (!text) return fallback;
  // from_chars takes "-5" and refuses "+5", as the stored form allows.
  if (auto v = parseWhole<int>(*text)) return *v;
  reportUnreadable(key);
  return fallback;
}

float ProgressStore::getFloat(std::string_view key, float fallback) const {
  const std::optional<std::string> text = readText(key);
  if (!text) return fallback;
  // from_chars reads "." whatever the locale.
  if (auto v = parseWhole<float>(*text)) return *v;
  reportUnreadable(key);
  return fallback;
}

std::string ProgressStore::getString(std::string_view key, std::string_view fallback) const {
  std::optional<std::string> text = readText(key);
  return text ? std::move(*text) : std::string(fallback);
}

void ProgressStore::write(std::string_view key, std::string_view text) {
  prefs_.setString(codec_.entryName(key), codec_.encrypt(text));
  if (!reported_.empty()) {
    auto it = reported_.find(key);
    if (it != reported_.end()) reported_.erase(it);
  }
}

void ProgressStore::setInt(std::string_view key, int value) {
  char buf[16];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  write(key, std::string_view(buf, static_cast<size_t>(res.ptr - buf)));
}

void ProgressStore::setFloat(std::string_view key, float value) {
  write(key, platform::formatFloat(value));
}

void ProgressStore::setString(std::string_view key, std::string_view value) { write(key, value); }

void ProgressStore::deleteKey(std::string_view key) { prefs_.deleteKey(codec_.entryName(key)); }

void ProgressStore::deleteAll() {
  prefs_.deleteAll();
  reported_.clear();
}

void ProgressStore::save() { prefs_.save(); }

}  // namespace persistence
