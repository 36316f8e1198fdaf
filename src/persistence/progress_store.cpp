#include "persistence/progress_store.h"

#include <charconv>
#include <cmath>

#include "persistence/whole_number.h"
#include "platform/core/text.h"

namespace persistence {

ProgressStore::ProgressStore(platform::PrefsStore& prefs, platform::Log& log, std::string deviceId,
                             StoreSettings settings)
    : prefs_(prefs), log_(log), codec_(std::move(settings), std::move(deviceId)) {}

bool ProgressStore::hasKey(std::string_view key) const {
  return prefs_.hasKey(codec_.entryName(key));
}

namespace {

// Whether a stored text reads as a value of the kind the caller asks for.
bool reads(const std::string& text, ProgressStore::Kind kind) {
  switch (kind) {
    case ProgressStore::Kind::Int:
      // from_chars takes "-5" and refuses "+5", as the stored form allows.
      return parseWhole<int>(text).has_value();
    case ProgressStore::Kind::Float: {
      // from_chars reads "." whatever the locale; it also reads "nan" and "inf", which no score is.
      const std::optional<float> v = parseWhole<float>(text);
      return v && std::isfinite(*v);
    }
    case ProgressStore::Kind::Text:
      return true;
  }
  return false;
}

}  // namespace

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
  if (reads(*text, Kind::Int)) return *parseWhole<int>(*text);
  reportUnreadable(key);
  return fallback;
}

float ProgressStore::getFloat(std::string_view key, float fallback) const {
  const std::optional<std::string> text = readText(key);
  if (!text) return fallback;
  if (reads(*text, Kind::Float)) return *parseWhole<float>(*text);
  reportUnreadable(key);
  return fallback;
}

std::string ProgressStore::getString(std::string_view key, std::string_view fallback) const {
  std::optional<std::string> text = readText(key);
  return text ? std::move(*text) : std::string(fallback);
}

void ProgressStore::write(std::string_view key, std::string_view text, Kind kind) {
  const std::string name = codec_.entryName(key);
  if (prefs_.hasKey(name)) {
    const std::optional<std::string> old = codec_.decrypt(prefs_.getString(name));
    if (!old || !reads(*old, kind)) keepUnreadable(key, name);
  }
  prefs_.setString(name, codec_.encrypt(text));
  if (!reported_.empty()) {
    auto it = reported_.find(key);
    if (it != reported_.end()) reported_.erase(it);
  }
}

// An entry that cannot be read may still hold the player's progress for someone to recover: its
// stored text goes to an entry of its own, in the same frame's commit as the value written over it.
void ProgressStore::keepUnreadable(std::string_view key, const std::string& name) {
  std::string kept = std::string(kUnreadablePrefix) + name;
  for (int n = 2; prefs_.hasKey(kept); ++n)
    kept = std::string(kUnreadablePrefix) + name + "." + std::to_string(n);
  prefs_.setString(kept, prefs_.getString(name));
  log_.write("progress store: the unreadable entry of \"" + std::string(key) +
             "\" is kept as it was under \"" + kept + "\" before it is written over");
}

void ProgressStore::setInt(std::string_view key, int value) {
  char buf[16];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  write(key, std::string_view(buf, static_cast<size_t>(res.ptr - buf)), Kind::Int);
}

void ProgressStore::setFloat(std::string_view key, float value) {
  write(key, platform::formatFloat(value), Kind::Float);
}

void ProgressStore::setString(std::string_view key, std::string_view value) {
  write(key, value, Kind::Text);
}

void ProgressStore::deleteKey(std::string_view key) { prefs_.deleteKey(codec_.entryName(key)); }

void ProgressStore::deleteAll() {
  prefs_.deleteAll();
  reported_.clear();
}

void ProgressStore::save() { prefs_.save(); }

}  // namespace persistence
