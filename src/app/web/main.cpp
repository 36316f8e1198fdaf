// spudrun in a browser tab: the game's scenes and the browser's services on the web front end.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/progress_setup.h"
#include "platform/ads.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/web/browser_device.h"
#include "platform/web/browser_http.h"
#include "platform/web/browser_phone.h"
#include "platform/web/browser_prefs.h"
#include "platform/web/web_session.h"
#include "scenes/register.h"

namespace {

// The screenshot to share is the only file the game writes; it needs no keeping past the visit,
// so it lives in the program's memory file system.
constexpr const char* kDataDir = "/data";

// clang-format off
EM_JS(void, spudrun_failed, (const char* message), {
  if (window.spudrunPage) window.spudrunPage.failed(UTF8ToString(message));
});
// clang-format on

bool setup(platform::Engine& engine, std::string& /*error*/) {
  using namespace platform;
  scenes::registerAll(engine);
  Registry& services = engine.services();
  PrefsStore& prefs = services.set<PrefsStore>(std::make_unique<web::BrowserPrefs>(engine.log()));
  Files& files = services.set<Files>(std::make_unique<DiskFiles>(kDataDir, engine.log()));
  const Device& device = services.set<Device>(std::make_unique<web::BrowserDevice>(engine.log()));
  services.set<Clock>(std::make_unique<SystemClock>());
  services.set<Ads>(std::make_unique<HouseAds>());
  services.set<Http>(std::make_unique<web::BrowserHttp>(engine.log()));
  services.set<Phone>(std::make_unique<web::BrowserPhone>(files, engine.log()));
  app::installProgress(engine, prefs, device);
  app::firstStartWrites(engine);
  return true;
}

}  // namespace

int main() {
  platform::web::WebConfig config;
  config.scene = scenes::firstScene();
  std::string error;
  auto session = platform::web::WebSession::open(config, setup, error);
  if (!session) {
    std::fprintf(stderr, "spudrun: %s\n", error.c_str());
    spudrun_failed(error.c_str());
    return 1;
  }
  platform::web::WebSession::run(std::move(session));
  return 0;
}
