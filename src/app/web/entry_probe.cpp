// The page's view of the progress store's stored form, for the tests that hold the browser build's
// entries to the desktop's: the entries that `--set KEY=VALUE` lines write for a device id, on a
// store of their own (the player's store is not touched).
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "persistence/progress_store.h"
#include "persistence/progress_text.h"
#include "platform/core/log.h"
#include "platform/services/prefs.h"
#include "platform/web/prefs_text.h"

// Returns a malloc'd text for the page to free: the entries in the browser store's stored form,
// or a line "error: ..." for a set the store refuses.
extern "C" EMSCRIPTEN_KEEPALIVE char* spudrun_probe_entries(const char* device, const char* sets) {
  platform::MemoryPrefs prefs;
  platform::Log log;
  persistence::ProgressStore store(prefs, log, device);
  std::istringstream lines(sets);
  std::string out;
  for (std::string line; std::getline(lines, line);) {
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    if (auto why = persistence::setFromText(store, line.substr(0, eq), line.substr(eq + 1))) {
      out = "error: " + *why;
      break;
    }
  }
  if (out.empty()) out = platform::web::writePrefsText(prefs.table());
  char* copy = static_cast<char*>(std::malloc(out.size() + 1));
  std::memcpy(copy, out.c_str(), out.size() + 1);
  return copy;
}
