/*
 * Loads the whole preference table once, at construction, and writes it back whole when something
 * has changed. In between, changes touch only memory and the dirty flag, so a commit without
 * changes costs no storage write.
 */
#include "platform/web/browser_prefs.h"

#include <ctime>

#include "platform/web/browser_storage.h"
#include "platform/web/prefs_text.h"

namespace platform::web {

BrowserPrefs::BrowserPrefs(Log& log, std::string storageName)
    : log_(log), name_(std::move(storageName)) {
  const auto stored = storageRead(name_);
  if (!stored) return;
  if (auto table = readPrefsText(*stored, &leaders_)) {
    table_ = std::move(*table);
    return;
  }
  const std::string aside =
      name_ + ".broken-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  // Copied aside before any commit can run, because the first successful one replaces the text
  // under the main name.
  const bool kept = storageWrite(aside, *stored);
  log_.write("prefs: the stored preferences cannot be read; " +
             (kept ? "kept them as " + aside : std::string("could not keep them")) +
             " and started afresh");
}

void BrowserPrefs::commitFrame() {
  if (!dirty_) return;
  if (!storageWrite(name_, writePrefsText(table_, leaders_))) {
    // Kept dirty: the next frame tries again, with every write since.
    if (!refusedLogged_) log_.write("prefs: the browser refused to store the preferences");
    // One log line for a run of refusals, however many frames retry; the next success arms it
    // again.
    refusedLogged_ = true;
    return;
  }
  dirty_ = false;
  refusedLogged_ = false;
}

}  // namespace platform::web
