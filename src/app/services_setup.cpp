#include "app/services_setup.h"

#include <memory>

#include "app/online.h"
#include "persistence/progress_store.h"
#include "persistence/progress_text.h"
#include "persistence/setup.h"
#include "platform/core/engine.h"
#include "platform/services/ads.h"
#include "platform/services/capture.h"
#include "platform/services/clipboard.h"
#include "platform/services/clock.h"
#include "platform/services/device.h"
#include "platform/services/files.h"
#include "platform/services/http.h"
#include "platform/services/phone.h"
#include "platform/services/prefs.h"
#include "platform/services/sqlite_prefs.h"

namespace app {

std::optional<std::filesystem::path> dataFolder(const Options& o) {
  // A headless run keeps away from the player's data folder unless one is named: without
  // --data-dir its stores live in memory and end with the run.
  if (o.headless && o.dataDir.empty()) return std::nullopt;
  return o.dataDir.empty() ? platform::defaultDataDir() : std::filesystem::path(o.dataDir);
}

bool setupServices(platform::Engine& engine, const Options& options, std::string& /*error*/) {
  using namespace platform;
  const std::optional<std::filesystem::path> folder = dataFolder(options);
  const bool onDisk = folder.has_value();
  const std::filesystem::path dataDir = folder.value_or(defaultDataDir());
  if (onDisk && !engine.log().openFile(dataDir / "spudrun.log"))
    engine.log().write("cannot open the log file in " + dataDir.string() +
                       "; logging to stderr only");

  // A headless run without a data folder keeps to itself: the stand-ins, in memory.
  ServiceSet set = standInServices();
  if (onDisk) {
    set.prefs = std::make_unique<SqlitePrefs>(dataDir, engine.log());
    set.files = std::make_unique<DiskFiles>(dataDir, engine.log());
    set.device = std::make_unique<DesktopDevice>(dataDir, engine.log());
  } else {
    set.files = std::make_unique<MemoryFiles>(dataDir);
  }
  if (!options.deviceId.empty()) set.device = std::make_unique<FixedDevice>(options.deviceId);
  if (options.now)
    set.clock = std::make_unique<FixedClock>(*options.now, localeFromEnvironment());
  else
    set.clock = std::make_unique<SystemClock>();
  // The window's front end replaces the clipboard with the system's and the capture with a
  // reader of the drawn frame.
  // A headless run reaches the network only for the games service it is given.
  if (!options.headless || !serverFor(options).empty())
    set.http = std::make_unique<CurlHttp>(engine.log());
  if (!options.headless) {
    set.phone = std::make_unique<DesktopPhone>(engine.log());
    set.capture = std::make_unique<PlainCapture>(options.width, options.height);
  }
  // Headless: no network but the games service, no programs started, so scripted runs stay
  // repeatable.
  persistence::setUpServices(engine, std::move(set));
  return true;
}

bool applySets(platform::Engine& engine, const Options& options, std::string& error) {
  if (options.sets.empty()) return true;
  auto* store = engine.globals().find<persistence::ProgressStore>();
  if (!store) {
    error = "--set needs the progress store";
    return false;
  }
  // Stops at the first refused entry, and earlier ones stay applied: if the second of three is
  // refused, the first is already set and the third isn't tried.
  for (const auto& [key, value] : options.sets) {
    if (auto why = persistence::setFromText(*store, key, value)) {
      error = "--set " + *why;
      return false;
    }
  }
  return true;
}

}  // namespace app
