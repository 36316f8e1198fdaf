// The browser preference store: entries in the page's persistent storage under one name. Reads
// come from memory; a frame's writes go to storage as one whole text at the frame's end, and a
// storage write is atomic, so a closed tab keeps all of a frame's writes or none. A stored text
// that cannot be read is kept aside under a time-stamped name (never overwritten) and the store
// starts afresh, with one log line.
#pragma once

#include <string>

#include "platform/core/log.h"
#include "platform/services/prefs.h"

namespace platform::web {

class BrowserPrefs final : public TablePrefs {
 public:
  static constexpr const char* kStorageName = "spudrun.prefs";

  BrowserPrefs(Log& log, std::string storageName = kStorageName);

  void deleteKey(std::string_view key) override { dirty_ |= table_.erase(key); }
  void deleteAll() override {
    table_.clear();
    dirty_ = true;
  }
  void save() override { commitFrame(); }
  void commitFrame() override;

 private:
  void put(std::string_view key, PrefValue value) override {
    table_.put(key, std::move(value));
    dirty_ = true;
  }
  // The board goes to storage in the same whole text as the frame's entries.
  void leadersChanged() override { dirty_ = true; }

  Log& log_;
  std::string name_;
  bool dirty_ = false;
  bool refusedLogged_ = false;
};

}  // namespace platform::web
