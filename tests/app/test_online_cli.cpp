// The game against the real games service: spudrun --headless with --server, spudrun-server
// started by the test on a free loopback port and stopped. A run played while the service is
// down waits in the queue and is sent once it is up, once; a run the service refuses is dropped
// and not sent again; the daily gift counts the service's days, so a phone's clock flipped
// between two dates over 20 launches pays once (without a service, as before, every launch).
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "app/spudrun_process.h"
#include "support/games_service.h"
#include "support/scratch_dir.h"

namespace {

using nlohmann::json;
using testing_support::GamesService;
using testing_support::ScratchDir;
using testing_support::spudrun;

// A run without input in the farm meets its first obstacle within these frames.
constexpr const char* kRunToGameOver = "--headless --scene FarmWorld --frames 900";
constexpr const char* kMenu = "--headless --scene menu --frames 200";

json launch(const ScratchDir& home, const std::string& args, const std::string& server) {
  std::string out;
  EXPECT_EQ(spudrun(home,
                    args + " --server " + server + " --data-dir '" +
                        (home.path() / "data").string() + "' --dump-state",
                    &out),
            0)
      << args;
  return json::parse(out, nullptr, false);
}

std::string gameLog(const ScratchDir& home) {
  std::ifstream in(home.path() / "data" / "spudrun.log");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int occurrences(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace

TEST(OnlineCli, ARunPlayedWhileTheServiceIsDownIsSentOnceItIsUpAndOnlyOnce) {
  ScratchDir home;
  const int port = testing_support::freeLoopbackPort();
  const std::string server = "http://127.0.0.1:" + std::to_string(port);

  // Down: the run waits in the queue.
  const json played = launch(home, kRunToGameOver, server);
  ASSERT_TRUE(played.is_object());
  EXPECT_EQ(played["online"]["server"], server);
  EXPECT_EQ(played["online"]["queued"], 1);
  EXPECT_EQ(played["online"]["lastRank"], 0);
  ASSERT_EQ(played["leaders"].size(), 1u) << "the run ended in a game over";
  const double distance = played["leaders"][0]["score"].get<double>();

  {
    GamesService service(home.path(), {}, port);
    ASSERT_TRUE(service.ready());
    // Up: the next launch sends it, and the service ranks what its replay gives.
    const json sent = launch(home, kMenu, server);
    EXPECT_EQ(sent["online"]["queued"], 0);
    EXPECT_EQ(sent["online"]["lastRank"], 1);
    const json board = service.leaders();
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0]["score"], static_cast<int>(std::lround(distance)) * 10);
    EXPECT_EQ(board[0]["world"], "FarmWorld");
    // A name of the form the game suggests until the player picks one.
    EXPECT_TRUE(std::regex_match(board[0]["name"].get<std::string>(), std::regex("RUNNER\\d{4}")));

    // Again with the service up: nothing left to send.
    EXPECT_EQ(launch(home, kMenu, server)["online"]["queued"], 0);
    EXPECT_EQ(service.leaders().size(), 1u);
  }
  // Down again: still nothing waits, nothing fails to go.
  const json after = launch(home, kMenu, server);
  EXPECT_EQ(after["online"]["queued"], 0);
  EXPECT_EQ(after["online"]["lastRank"], 1);
  const std::string log = gameLog(home);
  EXPECT_EQ(occurrences(log, "a run could not be sent"), 0) << log;
  // The device's token (64 hex digits) reaches no log line.
  EXPECT_FALSE(std::regex_search(log, std::regex("[0-9a-f]{64}"))) << log;
}

TEST(OnlineCli, ARunTheServiceRefusesIsDroppedAndNotSentAgain) {
  ScratchDir home;
  {
    // Ten steps at most: every real run is too long for it, and refused with 422.
    GamesService strict(home.path(), {"--max-steps", "10"});
    ASSERT_TRUE(strict.ready());
    const json refused = launch(home, kRunToGameOver, strict.base());
    EXPECT_EQ(refused["online"]["queued"], 0);
    EXPECT_EQ(refused["online"]["lastRank"], 0);
    EXPECT_TRUE(strict.leaders().empty());
  }
  EXPECT_EQ(occurrences(gameLog(home), "the service refused a run (422)"), 1) << gameLog(home);

  const std::filesystem::path second = home.path() / "second";
  std::filesystem::create_directories(second);
  GamesService service(second, {});
  ASSERT_TRUE(service.ready());
  EXPECT_EQ(launch(home, kMenu, service.base())["online"]["queued"], 0);
  EXPECT_TRUE(service.leaders().empty()) << "the refused run was not sent again";
  EXPECT_EQ(occurrences(gameLog(home), "the service refused a run"), 1);
}

// The case: two dates far apart, the phone's clock set to one and then the other at
// each launch. Each launch would restart the series and pay the first day's 300 gold.
TEST(OnlineCli, AClockFlippedBetweenTwoDatesOverTwentyLaunchesPaysOnceADayOnTheServicesTime) {
  struct Case {
    const char* name;
    bool service;
  } cases[] = {{"with the games service", true}, {"offline, as without one", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir home;
    std::unique_ptr<GamesService> service;
    std::string server = "\"\"";
    std::string dayBefore;
    if (c.service) {
      service = std::make_unique<GamesService>(home.path());
      ASSERT_TRUE(service->ready());
      server = service->base();
      dayBefore = testing_support::ServiceClient()
                      .get(service->url("/v1/time"))
                      .body["time"]
                      .get<std::string>()
                      .substr(0, 10);
    }
    int coins = 0;
    for (int i = 0; i < 20; ++i) {
      const char* now = i % 2 ? "2024-03-10T09:30" : "2024-01-06T09:30";
      const json d = launch(home, std::string(kMenu) + " --now " + now, server);
      ASSERT_TRUE(d.is_object()) << "launch " << i;
      coins = d["progress"]["Coins"].get<int>();
    }
    if (!c.service) {
      EXPECT_EQ(coins, 20 * 300);
      continue;
    }
    // The service's day is UTC's: a test that runs across its midnight sees the next day too,
    // the second of a series.
    const std::string dayAfter = testing_support::ServiceClient()
                                     .get(service->url("/v1/time"))
                                     .body["time"]
                                     .get<std::string>()
                                     .substr(0, 10);
    EXPECT_EQ(coins, dayBefore == dayAfter ? 300 : 300 + 900);
  }
}
