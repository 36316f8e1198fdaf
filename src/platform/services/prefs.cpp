#include "platform/services/prefs.h"

namespace platform {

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
  ++saves_;
  dirty_ = false;
}

void MemoryPrefs::commitFrame() {
  if (!dirty_) return;
  ++commits_;
  dirty_ = false;
}

}  // namespace platform
