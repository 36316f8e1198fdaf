// spudrun in a browser tab: the game's scenes and the browser's services on the web front end.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <variant>

#include "app/online.h"
#include "app/race.h"
#include "persistence/setup.h"
#include "platform/core/engine.h"
#include "platform/services/ads.h"
#include "platform/services/clock.h"
#include "platform/services/files.h"
#include "platform/web/browser_device.h"
#include "platform/web/browser_http.h"
#include "platform/web/browser_phone.h"
#include "platform/web/browser_prefs.h"
#include "platform/web/web_session.h"
#include "record/recorder.h"
#include "scenes/race.h"
#include "scenes/register.h"
#include "scenes/world/asset_cache.h"

namespace {

// The screenshot to share is the only file the game writes; it needs no keeping past the visit,
// so it lives in the program's memory file system.
constexpr const char* kDataDir = "/data";

// clang-format off
EM_JS(void, spudrun_failed, (const char* message), {
  if (window.spudrunPage) window.spudrunPage.failed(UTF8ToString(message));
});
// clang-format on

// The icons drawn with as many texture pixels as the screen shows them with (up to three a pixel).
int pictureScale() {
  return std::clamp(static_cast<int>(std::ceil(emscripten_get_device_pixel_ratio() - 0.05)), 1, 3);
}

// The page's ?server=URL for another games service (tests run one on a port of their own; a
// token goes only to the service that issued it), else the build's.
// clang-format off
EM_JS(char*, spudrun_server_asked, (), {
  const params = new URLSearchParams(window.location.search);
  if (!params.has("server")) return 0;
  const url = params.get("server");
  const size = lengthBytesUTF8(url) + 1;
  const out = _malloc(size);
  stringToUTF8(url, out, size);
  return out;
});
// clang-format on

std::optional<std::string> serverAsked() {
  char* raw = spudrun_server_asked();
  if (!raw) return std::nullopt;
  std::unique_ptr<char, decltype(&std::free)> text(raw, &std::free);
  const std::string url(text.get());
  const bool plain =
      std::all_of(url.begin(), url.end(), [](unsigned char c) { return c > 0x20 && c < 0x7f; });
  if (url.empty() || (plain && (url.starts_with("http://") || url.starts_with("https://"))))
    return url;
  return std::nullopt;
}

bool setup(platform::Engine& engine, std::string& /*error*/) {
  using namespace platform;
  scenes::worldAssets(engine).setPictureScale(pictureScale());
  scenes::registerAll(engine);
  // No clipboard: the share sheet's copy says so. The session puts in a capture of the canvas.
  ServiceSet set;
  set.prefs = std::make_unique<web::BrowserPrefs>(engine.log());
  set.files = std::make_unique<DiskFiles>(kDataDir, engine.log());
  set.device = std::make_unique<web::BrowserDevice>(engine.log());
  set.clock = std::make_unique<SystemClock>();
  set.ads = std::make_unique<HouseAds>();
  set.http = std::make_unique<web::BrowserHttp>(engine.log());
  set.phone = std::make_unique<web::BrowserPhone>(*set.files, engine.log());
  persistence::setUpServices(engine, std::move(set));
  // The icons, drawn for this screen's density, are made behind "Loading…", not after the tap.
  scenes::iconSheet(engine);
  // The games service.
  app::Options options;
  options.server = serverAsked();
  app::setupOnline(engine, app::serverFor(options));
  return true;
}

// The page's ?seed=N, as the desktop's --seed: a repeatable game for tests and bug reports.
// clang-format off
EM_JS(char*, spudrun_seed_asked, (), {
  const seed = new URLSearchParams(window.location.search).get("seed") || "";
  const size = lengthBytesUTF8(seed) + 1;
  const out = _malloc(size);
  stringToUTF8(seed, out, size);
  return out;
});
// clang-format on

std::optional<std::uint64_t> seedAsked() {
  std::unique_ptr<char, decltype(&std::free)> text(spudrun_seed_asked(), &std::free);
  const std::string_view digits(text.get());
  std::uint64_t seed = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), seed);
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
    return std::nullopt;
  return seed;
}

// The page's #race=CODE: a race link's code (the text after '#' never reaches a server).
// clang-format off
EM_JS(char*, spudrun_race_asked, (), {
  const hash = window.location.hash || "";
  const code = hash.startsWith("#race=") ? hash.substring(6) : "";
  const size = lengthBytesUTF8(code) + 1;
  const out = _malloc(size);
  stringToUTF8(code, out, size);
  return out;
});
EM_JS(void, spudrun_race_refused, (const char* message), {
  const text = UTF8ToString(message);
  console.warn("race: the race link cannot be raced: " + text);
  if (window.spudrunPage) {
    window.spudrunPage.raceRefused = text;
    window.spudrunPage.toast("This race link cannot be raced: " + text);
  }
});
// clang-format on

// The ghost of the address's race code; a refused code is said on the page and the game starts
// as it would without it.
scenes::GhostPtr raceAsked() {
  std::unique_ptr<char, decltype(&std::free)> text(spudrun_race_asked(), &std::free);
  const std::string_view code(text.get());
  if (code.empty()) return nullptr;
  auto ghost = app::readGhost(code);
  if (auto* why = std::get_if<std::string>(&ghost)) {
    spudrun_race_refused(why->c_str());
    return nullptr;
  }
  return std::get<scenes::GhostPtr>(std::move(ghost));
}

}  // namespace

int main() {
  platform::web::WebConfig config;
  config.scene = scenes::firstScene();
  // Each visit plays a new shuffle of worlds and tracks, as each desktop launch does, unless the
  // page asks for a seed.
  std::random_device random;
  config.seed = seedAsked().value_or(static_cast<std::uint64_t>(random()) << 32 ^ random());
  // A race link opens on the ghost's world when the player taps to play.
  const scenes::GhostPtr ghost = raceAsked();
  if (ghost) config.scene = ghost->world;
  std::string error;
  auto session = platform::web::WebSession::open(
      config,
      [&ghost](platform::Engine& engine, std::string& why) {
        if (!setup(engine, why)) return false;
        app::enableRaces(engine, std::nullopt);
        if (ghost) scenes::armRace(engine, ghost);
        return true;
      },
      error);
  if (!session) {
    std::fprintf(stderr, "spudrun: %s\n", error.c_str());
    spudrun_failed(error.c_str());
    return 1;
  }
  // Every run is recorded, for "RACE YOUR BEST" and the share's race link, and each game
  // over's code goes to the games service. The recorder lives as long as the tab, as the session
  // does once the page owns it.
  session->keep(
      std::shared_ptr<record::RunRecorder>(app::recordRuns(session->engine(), std::nullopt)));
  platform::web::WebSession::run(std::move(session));
  return 0;
}
