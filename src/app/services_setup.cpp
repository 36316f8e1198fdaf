#include "app/services_setup.h"

#include <memory>

#include "app/progress_setup.h"
#include "persistence/progress_store.h"
#include "persistence/progress_text.h"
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
  Registry& services = engine.services();
  const std::optional<std::filesystem::path> folder = dataFolder(options);
  const bool onDisk = folder.has_value();
  const std::filesystem::path dataDir = folder.value_or(defaultDataDir());
  if (onDisk && !engine.log().openFile(dataDir / "spudrun.log"))
    engine.log().write("cannot open the log file in " + dataDir.string() +
                       "; logging to stderr only");

  PrefsStore& prefs =
      onDisk ? services.set<PrefsStore>(std::make_unique<SqlitePrefs>(dataDir, engine.log()))
             : services.set<PrefsStore>(std::make_unique<MemoryPrefs>());
  if (onDisk)
    services.set<Files>(std::make_unique<DiskFiles>(dataDir, engine.log()));
  else
    services.set<Files>(std::make_unique<MemoryFiles>(dataDir));

  const Device& device =
      !options.deviceId.empty()
          ? services.set<Device>(std::make_unique<FixedDevice>(options.deviceId))
      : onDisk ? services.set<Device>(std::make_unique<DesktopDevice>(dataDir, engine.log()))
               : services.set<Device>(std::make_unique<FixedDevice>("headless"));

  if (options.now)
    services.set<Clock>(std::make_unique<FixedClock>(*options.now, localeFromEnvironment()));
  else
    services.set<Clock>(std::make_unique<SystemClock>());
  services.set<Ads>(std::make_unique<HouseAds>());
  // The window's front end replaces this with the system clipboard.
  services.set<Clipboard>(std::make_unique<MemoryClipboard>());
  if (options.headless) {
    // No network, no programs started: scripted runs stay repeatable and self-contained.
    services.set<Http>(std::make_unique<FakeHttp>());
    services.set<Phone>(std::make_unique<FakePhone>());
    services.set<ScreenCapture>(std::make_unique<PlainCapture>(1080, 1920));
  } else {
    services.set<Http>(std::make_unique<CurlHttp>(engine.log()));
    services.set<Phone>(std::make_unique<DesktopPhone>(engine.log()));
    // The window's front end replaces this with a reader of the drawn frame.
    services.set<ScreenCapture>(std::make_unique<PlainCapture>(options.width, options.height));
  }

  installProgress(engine, prefs, device);
  return true;
}

bool applySets(platform::Engine& engine, const Options& options, std::string& error) {
  if (options.sets.empty()) return true;
  auto* store = engine.globals().find<persistence::ProgressStore>();
  if (!store) {
    error = "--set needs the progress store";
    return false;
  }
  for (const auto& [key, value] : options.sets) {
    if (auto why = persistence::setFromText(*store, key, value)) {
      error = "--set " + *why;
      return false;
    }
  }
  return true;
}

}  // namespace app
