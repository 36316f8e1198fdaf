// Cold start of the game: runs build/<preset>/spudrun in a window (make bench runs this under
// scripts/with-display) several times and times each start from launching the process to its
// first frame on screen, broken down by phase: the process itself up to the desktop session
// (loading, linking, the command line), then the phases of the game's own "start:" log line.
// Two series in turns, so both see the same load: the game's own first scene, and a start
// straight into FarmWorld (the heavier scene). Two starts of each first warm the driver's shader
// cache and the page cache; they are not counted. The runs share one scratch data folder, so
// all but the first are a returning player's starts. A third series times bare_start (beside
// this program): SDL, the window, the GL context and one cleared frame, nothing else, which is
// the floor the game's start stands on.
//
// Goals: a median of 120 ms or less from launch to the first frame shown, and no more than 1.15
// times the bare program's.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kWarmUps = 2;
constexpr int kRuns = 7;
constexpr int kGiveUpMs = 20000;

// Phase name to milliseconds, in the order the line gives them.
using Phases = std::vector<std::pair<std::string, double>>;

// Launches the game, reads its stderr up to the "start:" line and ends it. The first entry is
// the time before the session opened; the last is the whole start as the launcher saw it.
std::optional<Phases> startOnce(const std::filesystem::path& game,
                                const std::filesystem::path& data, const char* scene,
                                std::string& error) {
  int out[2];
  if (pipe(out) != 0) {
    error = "no pipe";
    return std::nullopt;
  }
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, out[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&files, out[0]);
  const std::string gamePath = game.string(), dataPath = data.string();
  std::vector<char*> argv = {const_cast<char*>(gamePath.c_str()), const_cast<char*>("--data-dir"),
                             const_cast<char*>(dataPath.c_str())};
  if (scene) argv.insert(argv.end(), {const_cast<char*>("--scene"), const_cast<char*>(scene)});
  argv.push_back(nullptr);
  const auto launched = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, gamePath.c_str(), &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    error = "cannot start " + gamePath;
    return std::nullopt;
  }

  std::string text, line;
  char buf[4096];
  std::optional<std::chrono::steady_clock::time_point> shown;
  while (!shown) {
    // A game that shows nothing for this long is stuck; it is ended as a failed start.
    pollfd wait{out[0], POLLIN, 0};
    if (poll(&wait, 1, kGiveUpMs) <= 0) break;
    const ssize_t n = read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    text.append(buf, static_cast<std::size_t>(n));
    for (std::size_t nl; !shown && (nl = text.find('\n')) != std::string::npos;) {
      line = text.substr(0, nl);
      text.erase(0, nl + 1);
      if (line.rfind("start: ", 0) == 0) shown = std::chrono::steady_clock::now();
    }
  }
  kill(pid, SIGTERM);
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!shown) {
    error = gamePath + " ended without a \"start:\" line";
    return std::nullopt;
  }

  const double whole = std::chrono::duration<double, std::milli>(*shown - launched).count();
  Phases phases;
  const std::regex phase(R"(([a-z][a-z ]*) ([0-9.]+) ms)");
  const std::string inside = line.substr(line.find('(') + 1);
  double session = 0;
  for (std::sregex_iterator it(inside.begin(), inside.end(), phase), end; it != end; ++it) {
    phases.emplace_back((*it)[1].str(), std::stod((*it)[2].str()));
    session += phases.back().second;
  }
  phases.insert(phases.begin(), {"process", whole - session});
  phases.emplace_back("launch to first frame shown", whole);
  return phases;
}

}  // namespace

// A first argument names another spudrun to time (an older build, to compare).
int main(int argc, char** argv) {
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::filesystem::path game =
      argc > 1 ? std::filesystem::path(argv[1])
               : (ec ? std::filesystem::path(".") : self.parent_path()) / ".." / "spudrun";
  char scratch[] = "/tmp/spudrun-start-XXXXXX";
  if (!mkdtemp(scratch)) {
    std::fprintf(stderr, "bench_start_window: no scratch folder\n");
    return 1;
  }
  struct Series {
    std::string title;
    std::filesystem::path program;
    const char* scene;  // null: the program's own first scene
    std::vector<Phases> runs;
  };
  std::vector<Series> series = {
      {"spudrun at 540x960, the game's first scene", game, nullptr, {}},
      {"spudrun at 540x960, straight into FarmWorld", game, "FarmWorld", {}}};
  const std::filesystem::path bare =
      (ec ? std::filesystem::path(".") : self.parent_path()) / "bare_start";
  if (std::filesystem::exists(bare))
    series.push_back({"bare SDL + GL program at 540x960 (the floor)", bare, nullptr, {}});
  std::string error;
  for (int i = 0; i < kWarmUps + kRuns; ++i)
    for (Series& s : series) {
      auto phases = startOnce(s.program, scratch, s.scene, error);
      if (!phases) {
        std::filesystem::remove_all(scratch, ec);
        std::fprintf(stderr, "bench_start_window: %s\n", error.c_str());
        return 1;
      }
      if (i >= kWarmUps) s.runs.push_back(std::move(*phases));
    }
  std::filesystem::remove_all(scratch, ec);

  // The whole start's median per series, for the closing comparison.
  std::vector<double> medians;
  for (const Series& s : series) {
    std::printf("%s: %d starts after %d of warm-up; min / median / max, ms\n", s.title.c_str(),
                kRuns, kWarmUps);
    for (std::size_t p = 0; p < s.runs.front().size(); ++p) {
      std::vector<double> v;
      for (const Phases& r : s.runs) v.push_back(r[p].second);
      std::sort(v.begin(), v.end());
      std::printf("  %-28s %7.1f / %7.1f / %7.1f\n", s.runs.front()[p].first.c_str(), v.front(),
                  v[v.size() / 2], v.back());
      if (p + 1 == s.runs.front().size()) medians.push_back(v[v.size() / 2]);
    }
  }
  if (medians.size() > 2)
    std::printf(
        "median start: the game %.1f ms, the bare program %.1f ms (the game adds %.1f ms, %.2f "
        "times the bare program's)\n",
        medians[0], medians[2], medians[0] - medians[2],
        medians[2] > 0 ? medians[0] / medians[2] : 0.0);
  std::printf(
      "goals: a median of 120 ms or less from launch to the first frame shown, 1.15 times the "
      "bare program's or less\n");
  return 0;
}
