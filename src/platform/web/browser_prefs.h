// The browser preference store: entries in the page's persistent storage under one name. Reads
// come from memory; a frame's writes go to storage as one whole text at the frame's end, and a
// storage write is atomic, so a closed tab keeps all of a frame's writes or none. A stored text
// that cannot be read is kept aside under a time-stamped name (never overwritten, and once per
// text) and the store starts afresh, with one log line.
//
// A write the browser refuses (storage full, or turned off) makes canSave() false, so the game
// shows its notice; the writes stay pending and are tried again, and the whole text waits in the
// page's other storage (browser_storage.h), from which the next visit starts.
#pragma once

#include <string>

#include "platform/core/log.h"
#include "platform/services/prefs.h"

namespace platform::web {

class BrowserPrefs final : public TablePrefs {
 public:
  static constexpr const char* kStorageName = "spudrun.prefs";

  BrowserPrefs(Log& log, std::string storageName = kStorageName);

  void deleteKey(std::string_view key) override {
    if (table_.erase(key)) dirty_ = changed_ = true;
  }
  void deleteAll() override {
    table_.clear();
    dirty_ = changed_ = true;
  }
  void save() override {
    changed_ = true;
    commitFrame();
  }
  void commitFrame() override;
  bool canSave() const override { return !refused_; }

 private:
  void put(std::string_view key, PrefValue value) override;
  // The board goes to storage in the same whole text as the frame's entries.
  void leadersChanged() override { dirty_ = changed_ = true; }
  void keepAside(const std::string& stored);
  void report(const std::string& line);

  Log& log_;
  std::string name_;
  bool dirty_ = false;
  bool changed_ = false;  // written since the last try
  bool refused_ = false;
  bool pendingFromLastVisit_ = false;
  int sinceTry_ = 0;
  std::string keptPending_;  // the text last kept aside for the next visit
};

}  // namespace platform::web
