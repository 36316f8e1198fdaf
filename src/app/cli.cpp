/*
 * Turns the command line into either filled options or one error text. Parsing walks the arguments
 * once from left to right and stops at the first bad one, so the options gathered until then are
 * dropped. A repeated option replaces its earlier value, except for --set, whose pairs add up in
 * order. Rules between options are checked after the walk, so their order on the command line does
 * not matter. Asking for help only sets a flag, and named files are not opened here.
 */
#include "app/cli.h"

#include <charconv>
#include <cmath>

#include "flow/date_text.h"
#include "platform/core/float_chars.h"

namespace app {

namespace {
// The browser's standard library reads no floats with std::from_chars: the engine's stand-in does.
template <class T>
bool number(const std::string& s, T& out) {
  auto r = platform::fromChars(s.data(), s.data() + s.size(), out);
  // The whole text must be used up: "12x" stops at the x and is refused, although 12 was read. The
  // output may already be changed by then, so callers must not use it after a failure.
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
// Empty (no service), or an http or https address of printable characters without blanks.
bool serverUrl(const std::string& url) {
  if (url.empty()) return true;
  if (!url.starts_with("http://") && !url.starts_with("https://")) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c >= 0x7f) return false;
  return url.find("://") + 3 < url.size();
}
}  // namespace

std::string usage() {
  return "usage: spudrun [--size WxH] [--fullscreen] [--autoplay] [--stats] [--scene NAME]\n"
         "               [--seed N] [--data-dir DIR] [--device-id ID] [--set KEY=VALUE]...\n"
         "               [--now YYYY-MM-DDTHH:MM] [--record FILE] [--race FILE]\n"
         "               [--server URL]\n"
         "       spudrun --headless [--scene NAME] [--frames N] [--dt S] [--seed N]\n"
         "               [--input FILE] [--data-dir DIR] [--device-id ID] [--set KEY=VALUE]...\n"
         "               [--autoplay] [--dump-state] [--now YYYY-MM-DDTHH:MM] [--record FILE]\n"
         "               [--race FILE] [--server URL]\n"
         "       spudrun --replay FILE [--hash-every N]\n";
}

std::variant<Options, std::string> parseArgs(const std::vector<std::string>& args) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument whatever it looks like and moves the loop past it, so "--scene
    // --stats" asks for a scene called "--stats". At the end of the list it returns false and
    // leaves the output as it was.
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--dump-state") {
      o.dumpState = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--stats") {
      o.stats = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--scene") {
      if (!value(o.scene) || o.scene.empty()) return "--scene needs a scene name";
    } else if (a == "--frames") {
      if (!value(v) || !number(v, o.frames)) return "--frames needs a whole number";
    } else if (a == "--dt") {
      // The finite check is needed for NaN, which is neither at most 0 nor above 1 and would slip
      // through both comparisons. Exactly 1 is accepted.
      if (!value(v) || !number(v, o.dt) || !std::isfinite(o.dt) || o.dt <= 0 || o.dt > 1)
        return "--dt needs seconds between 0 and 1";
    } else if (a == "--seed") {
      if (!value(v) || !number(v, o.seed)) return "--seed needs a whole number";
      o.seedGiven = true;
    } else if (a == "--record") {
      if (!value(o.recordFile) || o.recordFile.empty()) return "--record needs a file";
    } else if (a == "--server") {
      // Checked in a local string first, so only an accepted address reaches the options; an empty
      // one is stored too.
      std::string url;
      if (!value(url) || !serverUrl(url))
        return "--server needs an http:// or https:// address, or \"\" for none";
      o.server = url;
    } else if (a == "--replay") {
      if (!value(o.replayFile) || o.replayFile.empty()) return "--replay needs a file";
    } else if (a == "--race") {
      if (!value(o.raceFile) || o.raceFile.empty()) return "--race needs a file";
    } else if (a == "--hash-every") {
      // Zero is refused here because the check after the loop reads a value above 0 as the option
      // being in use.
      if (!value(v) || !number(v, o.hashEvery) || o.hashEvery == 0)
        return "--hash-every needs a whole number of steps above 0";
    } else if (a == "--input") {
      if (!value(o.inputFile)) return "--input needs a file";
    } else if (a == "--data-dir") {
      if (!value(o.dataDir) || o.dataDir.empty()) return "--data-dir needs a folder";
    } else if (a == "--device-id") {
      if (!value(o.deviceId) || o.deviceId.empty()) return "--device-id needs an identifier";
    } else if (a == "--set") {
      if (!value(v)) return "--set needs KEY=VALUE";
      // Only the first equals sign splits: "a=b=c" gives key "a" and value "b=c". "a=" stores an
      // empty value, while "=b" has no key and is refused.
      auto eq = v.find('=');
      if (eq == std::string::npos || eq == 0) return "--set needs KEY=VALUE, got '" + v + "'";
      o.sets.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    } else if (a == "--now") {
      if (!value(v) || !(o.now = flow::parseDateTime(v, 'T')))
        return "--now needs a local date and time YYYY-MM-DDTHH:MM, such as 2024-01-05T09:30";
    } else if (a == "--size") {
      if (!value(v)) return "--size needs WxH";
      // "540x960" splits at index 3 into 540 and 960; in "540x960x2" the second part is "960x2",
      // which is not a whole number and fails. The test for a missing x must come first, as the
      // substrings rely on its position. Both limits, 64 and 16384, are themselves allowed.
      auto x = v.find('x');
      if (x == std::string::npos || !number(v.substr(0, x), o.width) ||
          !number(v.substr(x + 1), o.height) || o.width < 64 || o.height < 64 || o.width > 16384 ||
          o.height > 16384)
        return "--size needs WxH, such as 540x960";
    } else {
      return "unknown argument '" + a + "'";
    }
  }
  if (o.hashEvery > 0 && o.replayFile.empty()) return "--hash-every goes with --replay";
  if (!o.raceFile.empty() && !o.replayFile.empty()) return "--race and --replay do not go together";
  if (!o.raceFile.empty() && !o.scene.empty())
    return "--race starts in the code's world; it takes no --scene";
  return o;
}

}  // namespace app
