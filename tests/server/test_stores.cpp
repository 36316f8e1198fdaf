// The same cases against both stores: SQLite in a scratch file, and Redis in a real
// redis-server on a loopback port.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>

#include "server/redis_store.h"
#include "server/sqlite_store.h"
#include "server_support.h"
#include "support/scratch_dir.h"

namespace {

using server::Achievement;
using server::Leader;
using server::RunEntry;
using server::Store;

// One redis-server for the whole binary; each test keeps to a prefix of its own.
class RedisEnvironment : public ::testing::Environment {
 public:
  // Started here rather than in the constructor, which runs during static initialisation, before
  // gtest has begun. The folder is declared before the process so that it outlives it.
  void SetUp() override { redis = std::make_unique<server_tests::RedisProcess>(folder.path()); }
  void TearDown() override { redis.reset(); }
  testing_support::ScratchDir folder;
  std::unique_ptr<server_tests::RedisProcess> redis;
};

// gtest owns and deletes the environment; this pointer only lets the tests reach it. Registering
// in a static initialiser gets it in place before the tests run.
RedisEnvironment* const kRedis =
    static_cast<RedisEnvironment*>(::testing::AddGlobalTestEnvironment(new RedisEnvironment));

// Gives each test an empty store behind the common interface, so a case states what both
// implementations must do and cannot lean on either one's details.
class StoreCases : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (GetParam() == "sqlite") {
      store = std::make_unique<server::SqliteStore>((dir.path() / "board.sqlite3").string());
      return;
    }
    // A fatal failure in SetUp makes gtest skip the test body, so no case goes on to use a null
    // store.
    ASSERT_TRUE(kRedis->redis && kRedis->redis->ready());
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test's name goes into the prefix, which keeps cases apart on the one server they share.
    // Two tests of the same name would share keys.
    auto redis = std::make_unique<server::RedisStore>(kRedis->redis->url(),
                                                      std::string("t:") + info->name() + ":", 4);
    // Clears what an earlier repetition in the same process may have left under this prefix, since
    // the server lives as long as the test program.
    redis->clear();
    store = std::move(redis);
  }

  // The play hash follows from the code, so different codes count as different plays unless a test
  // overwrites it. Coins use integer division and distance does not: a score of 105 gives 10 coins
  // and a distance of 10.5.
  RunEntry run(const std::string& device, int score, const std::string& code,
               const std::string& name = "Runner") {
    RunEntry r;
    r.device = device;
    r.name = name;
    r.world = "FarmWorld";
    r.date = "2027-01-02";
    r.code = code;
    r.playHash = "play-of-" + code;
    r.score = score;
    r.coins = score / 10;
    r.distance = score / 10.0;
    return r;
  }

  testing_support::ScratchDir dir;
  std::unique_ptr<Store> store;
};

// Lookup is by exact match on the stored hash. An unknown or empty one gives no device rather than
// an error.
TEST_P(StoreCases, ATokenFindsItsDeviceAndNoOtherTokenDoes) {
  store->addDevice("00000000000000aa", "hash-a");
  store->addDevice("00000000000000bb", "hash-b");
  EXPECT_EQ(store->deviceOfToken("hash-a"), "00000000000000aa");
  EXPECT_EQ(store->deviceOfToken("hash-b"), "00000000000000bb");
  EXPECT_EQ(store->deviceOfToken("hash-c"), std::nullopt);
  EXPECT_EQ(store->deviceOfToken(""), std::nullopt);
}

// A device has one row, holding its best run but the latest name it sent. Equal scores are ordered
// by arrival, so whoever reached the score first stays above.
TEST_P(StoreCases, TheBoardRanksEachDeviceByItsBestRunAndTheEarlierOfEqualScores) {
  struct Case {
    std::string device;
    int score;
    std::string name;
  };
  // In the order they arrive.
  const std::vector<Case> runs = {
      {"a", 500, "Ann"}, {"b", 900, "Bob"},
      {"c", 500, "Cy"},  {"a", 300, "Anna"},  // lower: Ann's best stays, the name changes
      {"d", 900, "Dee"},                      // equal to Bob's, later: below him
      {"c", 700, "Cy"},                       // better: Cy moves up
  };
  // The counter makes every code, and so every play hash, different. A repeated one would be taken
  // for a run already stored and would not count.
  int n = 0;
  for (const Case& c : runs)
    store->addRun(run(c.device, c.score, "code" + std::to_string(n++), c.name));

  struct Row {
    std::int64_t rank;
    std::string name;
    int score;
    std::string run;
  };
  // Run ids count up from 1 in order of arrival. Anna's row therefore shows run 1, her 500, under
  // the name that came with run 4, and Cy's shows run 6, the 700 that replaced run 3.
  const std::vector<Row> expected = {
      {1, "Bob", 900, "2"}, {2, "Dee", 900, "5"}, {3, "Cy", 700, "6"}, {4, "Anna", 500, "1"}};
  const std::vector<Leader> board = store->leaders(10);
  ASSERT_EQ(board.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(board[i].rank, expected[i].rank);
    EXPECT_EQ(board[i].name, expected[i].name);
    EXPECT_EQ(board[i].score, expected[i].score);
    EXPECT_EQ(board[i].run, expected[i].run);
    EXPECT_EQ(board[i].world, "FarmWorld");
    EXPECT_EQ(board[i].date, "2027-01-02");
  }
  EXPECT_EQ(store->leaders(2).size(), 2u);
  // All six runs are counted, although only four devices have a row.
  EXPECT_EQ(store->runCount(), 6);
}

// The rank returned belongs to the device's best score, not to the run just added: after a's 50 it
// is still placed by its 100, behind b's 200.
TEST_P(StoreCases, ARunTellsItsDevicesRankAfterIt) {
  EXPECT_EQ(store->addRun(run("a", 100, "x1")).rank, 1);
  EXPECT_EQ(store->addRun(run("b", 200, "x2")).rank, 1);
  EXPECT_EQ(store->addRun(run("a", 50, "x3")).rank, 2);   // a's best (100) is second
  EXPECT_EQ(store->addRun(run("c", 100, "x4")).rank, 3);  // equal to a's, later
}

// What makes two runs the same is the play hash, not the text of the code. The same device sending
// it again gets its first id back; another device is told it is a copy and nothing is stored for
// it.
TEST_P(StoreCases, ARunIsItsDevicesOnceAndNoOtherDevicesAtAll) {
  const server::Stored first = store->addRun(run("a", 100, "same"));
  RunEntry edited = run("a", 100, "same, a swipe it ignored");
  // Replaces the hash that run() derived from the edited text, so the two codes differ but
  // describe one play.
  edited.playHash = "play-of-same";
  const server::Stored again = store->addRun(edited);
  EXPECT_TRUE(first.fresh);
  EXPECT_FALSE(again.fresh);
  EXPECT_FALSE(again.copied);
  EXPECT_EQ(again.id, first.id);
  EXPECT_EQ(again.rank, 1);
  const server::Stored other = store->addRun(run("b", 100, "same", "Copycat"));
  EXPECT_TRUE(other.copied);
  EXPECT_EQ(store->runCount(), 1);
  // The first code is kept; the edited one does not overwrite it.
  EXPECT_EQ(store->runCode(first.id), "same");
  ASSERT_EQ(store->leaders(10).size(), 1u);
  EXPECT_EQ(store->leaders(10)[0].name, "Runner");
}

// Scores fall from 990 to 800, so device dN has rank N. Five on either side of d10 is ranks 5 to
// 15, eleven rows with itself. At the ends the window is cut, not shifted: d1 gets 1 to 6 and d20
// gets 15 to 20.
TEST_P(StoreCases, AroundADeviceAreItsNeighboursOnEitherSide) {
  for (int i = 1; i <= 20; ++i)
    store->addRun(run("d" + std::to_string(i), 1000 - i * 10, "c" + std::to_string(i)));
  struct Case {
    std::string device;
    std::int64_t first, last;
  };
  for (const Case& c : std::vector<Case>{{"d10", 5, 15}, {"d1", 1, 6}, {"d20", 15, 20}}) {
    SCOPED_TRACE(c.device);
    const std::vector<Leader> rows = store->around(c.device, 5);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().rank, c.first);
    EXPECT_EQ(rows.back().rank, c.last);
    EXPECT_EQ(rows.size(), static_cast<std::size_t>(c.last - c.first + 1));
    const auto self = std::find_if(rows.begin(), rows.end(),
                                   [&](const Leader& l) { return l.device == c.device; });
    ASSERT_NE(self, rows.end());
  }
  // A device without a run has no place on the board, and the answer is empty rather than the top
  // rows.
  EXPECT_TRUE(store->around("nobody", 5).empty());
}

TEST_P(StoreCases, ARunsCodeIsFoundByItsIdOnly) {
  const server::Stored s = store->addRun(run("a", 10, "the-code"));
  EXPECT_EQ(store->runCode(s.id), "the-code");
  EXPECT_EQ(store->runCode("999"), std::nullopt);
  EXPECT_EQ(store->runCode(""), std::nullopt);
}

// The second call repeats "savior" with a later run and date, which must not replace the first.
// The list comes back in order of name, so "birthday" is first although it was added last.
TEST_P(StoreCases, AnAchievementKeepsTheFirstRunThatEarnedIt) {
  store->addAchievements("a", {{"savior", "3", "2027-01-02"}});
  store->addAchievements("a", {{"savior", "9", "2027-01-05"}, {"birthday", "9", "2027-01-05"}});
  const std::vector<Achievement> held = store->achievements("a");
  ASSERT_EQ(held.size(), 2u);
  EXPECT_EQ(held[0].name, "birthday");
  EXPECT_EQ(held[1].name, "savior");
  EXPECT_EQ(held[1].run, "3");
  EXPECT_EQ(held[1].date, "2027-01-02");
  EXPECT_TRUE(store->achievements("b").empty());
}

// Items are summed over all of a device's runs, while the run count covers only those from the
// given time on. Eggs come to 4 + 2 = 6, including the run just outside the window; counting the
// resent run twice would give 8.
TEST_P(StoreCases, ATallyAddsEachRunsItemsOnceAndCountsTheRunsOfTheLastDay) {
  constexpr std::int64_t kNow = 1798915590;
  auto at = [&](const std::string& device, const std::string& code, std::int64_t when,
                std::vector<std::pair<std::string, int>> items) {
    RunEntry r = run(device, 10, code);
    r.at = when;
    r.items = std::move(items);
    return store->addRun(r);
  };
  at("a", "old", kNow - server::kTallyWindow - 1, {{"Eggs", 4}});
  at("a", "morning", kNow - 3600, {{"Eggs", 2}, {"Cakes", 1}});
  at("a", "morning", kNow - 60, {{"Eggs", 2}, {"Cakes", 1}});  // sent again: the same run
  at("a", "now", kNow, {});
  at("b", "elsewhere", kNow, {{"Eggs", 30}});
  const server::Tally a = store->tally("a", kNow - server::kTallyWindow);
  EXPECT_EQ(a.items, (std::map<std::string, std::int64_t>{{"Cakes", 1}, {"Eggs", 6}}));
  // Only "morning" and "now" lie in the window. "old" misses it by one second, and the run without
  // items still counts.
  EXPECT_EQ(a.recentRuns, 2);
  EXPECT_EQ(store->tally("a", kNow - 1).recentRuns, 1);
  const server::Tally none = store->tally("c", kNow - server::kTallyWindow);
  EXPECT_TRUE(none.items.empty());
  EXPECT_EQ(none.recentRuns, 0);
}

// The parameter both selects the store in SetUp and becomes the test's suffix, so it may hold only
// letters, digits and underscores. Anything other than "sqlite" gets Redis.
INSTANTIATE_TEST_SUITE_P(Stores, StoreCases, ::testing::Values("sqlite", "redis"),
                         [](const auto& info) { return info.param; });

TEST(SqliteStore, KeepsTheBoardAcrossOpenings) {
  testing_support::ScratchDir dir;
  const std::string file = (dir.path() / "board.sqlite3").string();
  {
    server::SqliteStore s(file);
    RunEntry r;
    r.device = "a";
    r.name = "Ann";
    r.code = "c";
    r.playHash = "h";
    r.score = 40;
    s.addRun(r);
  }
  // Opened only after the first store has gone out of scope, so the row has to come from the file
  // and not from anything held in memory.
  server::SqliteStore again(file);
  ASSERT_EQ(again.leaders(10).size(), 1u);
  EXPECT_EQ(again.leaders(10)[0].name, "Ann");
}

TEST(SqliteStore, AFileOfAnotherSchemaIsNotOpened) {
  testing_support::ScratchDir dir;
  const std::string file = (dir.path() / "board.sqlite3").string();
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The version number is kept in the database file itself, so setting it is enough to make an
    // otherwise empty file look like one of another schema.
    sqlite3_exec(db, "PRAGMA user_version = 7", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  try {
    server::SqliteStore s(file);
    // Reached only if the constructor did not throw. An exception of another type is not caught
    // here and fails the test as well.
    ADD_FAILURE() << "a file of schema 7 was opened";
  } catch (const server::StoreError& e) {
    EXPECT_NE(std::string(e.what()).find("version 7"), std::string::npos) << e.what();
  }
}

// A command that fails inside a pipeline leaves the replies after it unread; the connection
// must not go back to the pool with them, or the next request reads them as its own.
TEST(RedisStore, AFailedPageLeavesNoRepliesForTheNextRequest) {
  ASSERT_TRUE(kRedis->redis && kRedis->redis->ready());
  server::RedisStore store(kRedis->redis->url(), "pipe:", 1);
  store.clear();
  // Scores of 100, 99 and 98 put d0 first on the board, and the runs get ids 1 to 3, so id 2
  // belongs to "code-1".
  for (int i = 0; i < 3; ++i) {
    RunEntry r;
    r.device = "d" + std::to_string(i);
    r.name = "Runner";
    r.code = r.playHash = "code-" + std::to_string(i);
    r.score = 100 - i;
    store.addRun(r);
  }
  // The best device's leader row made a text in place of a hash: its HMGET fails.
  ASSERT_EQ(server_tests::redisInline(kRedis->redis->port(), "SET pipe:lead:d0 broken"), "+OK");
  EXPECT_THROW(store.leaders(3), server::StoreError);
  // These two go through the same store after the failure. A reply left over from the page would
  // show up here as a wrong count or code.
  EXPECT_EQ(store.runCount(), 3);
  EXPECT_EQ(store.runCode("2"), "code-1");
}

// The port may be left out and is then 6379, but one that is given must lie between 1 and 65535. A
// user name, another scheme or a missing host is refused too.
TEST(RedisStore, AddressesOtherThanRedisHostPortAreRefused) {
  struct Case {
    std::string url;
    bool ok;
    std::string host;
    int port;
  };
  for (const Case& c : std::vector<Case>{{"redis://127.0.0.1:6380", true, "127.0.0.1", 6380},
                                         {"redis://cache", true, "cache", 6379},
                                         {"redis://cache:0", false, "", 0},
                                         {"redis://cache:99999", false, "", 0},
                                         {"redis://user@cache:1", false, "", 0},
                                         {"http://cache:1", false, "", 0},
                                         {"redis://", false, "", 0}}) {
    SCOPED_TRACE(c.url);
    std::string host;
    int port = 0;
    EXPECT_EQ(server::parseRedisUrl(c.url, host, port), c.ok);
    // Host and port are compared only for accepted addresses; what a refused one leaves in them is
    // not laid down.
    if (c.ok) {
      EXPECT_EQ(host, c.host);
      EXPECT_EQ(port, c.port);
    }
  }
  // A well-formed address with no server behind it fails in the constructor, so a store that could
  // not connect is never handed out.
  EXPECT_THROW(server::RedisStore("redis://127.0.0.1:" + std::to_string(server_tests::freePort())),
               server::StoreError);
}

}  // namespace
