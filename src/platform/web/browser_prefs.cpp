#include "platform/web/browser_prefs.h"

#include <ctime>

#include "platform/web/browser_console.h"
#include "platform/web/browser_storage.h"
#include "platform/web/prefs_text.h"

namespace platform::web {

namespace {

// A failed write is tried again this often (frames) while nothing new is written.
constexpr int kRetryEvery = 30;

}  // namespace

BrowserPrefs::BrowserPrefs(Log& log, std::string storageName)
    : log_(log), name_(std::move(storageName)) {
  if (!storageAllowed()) {
    refused_ = true;
    report("prefs: this browser keeps no data for the page; progress cannot be saved");
  }
  // A text that storage refused last time is newer than what it holds.
  if (auto pending = pendingRead()) {
    if (auto table = readPrefsText(*pending, &leaders_)) {
      table_ = std::move(*table);
      dirty_ = changed_ = pendingFromLastVisit_ = true;
      log_.write("prefs: writing in the progress that could not be stored last time");
      return;
    }
  }
  const auto stored = storageRead(name_);
  if (!stored) return;
  if (auto table = readPrefsText(*stored, &leaders_)) {
    table_ = std::move(*table);
    return;
  }
  keepAside(*stored);
  // The fresh store replaces the unreadable text at the first commit, so the next launch finds
  // neither.
  dirty_ = changed_ = true;
}

// One copy of each unreadable text: a launch that finds the same text again (its fresh write
// failed) keeps no second one.
void BrowserPrefs::keepAside(const std::string& stored) {
  const std::string prefix = name_ + ".broken-";
  for (const std::string& name : storageNames(prefix))
    if (storageRead(name) == stored) {
      log_.write("prefs: the stored preferences cannot be read; already kept as " + name +
                 "; started afresh");
      return;
    }
  const std::string aside = prefix + std::to_string(static_cast<long long>(std::time(nullptr)));
  const bool kept = storageWrite(aside, stored);
  report("prefs: the stored preferences cannot be read; " +
         (kept ? "kept them as " + aside : std::string("could not keep them")) +
         " and started afresh");
}

void BrowserPrefs::report(const std::string& line) {
  log_.write(line);
  warn(line);
}

void BrowserPrefs::put(std::string_view key, PrefValue value) {
  table_.put(key, std::move(value));
  dirty_ = true;
  changed_ = true;
}

void BrowserPrefs::commitFrame() {
  if (!dirty_) return;
  // While storage refuses, new writes are tried at once and old ones now and then.
  if (refused_ && !changed_ && ++sinceTry_ < kRetryEvery) return;
  sinceTry_ = 0;
  changed_ = false;
  const std::string text = writePrefsText(table_, leaders_);
  if (!storageWrite(name_, text)) {
    // Kept dirty, and kept aside where the next visit finds it.
    if (!refused_) report("prefs: the browser refused to store the preferences");
    refused_ = true;
    if (text != keptPending_) {
      pendingKeep(text);
      keptPending_ = text;
    }
    return;
  }
  if (refused_ || !keptPending_.empty() || pendingFromLastVisit_) {
    log_.write("prefs: the preferences are stored again");
    pendingDrop();
    keptPending_.clear();
    pendingFromLastVisit_ = false;
  }
  refused_ = false;
  dirty_ = false;
}

}  // namespace platform::web
