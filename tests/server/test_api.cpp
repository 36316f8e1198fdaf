// The API as the HTTP layer calls it: devices and tokens, runs that count only as their replay
// gives them, the refusals, names, limits, CORS, the board's reads, the time and the
// achievements.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "flow/online_time.h"
#include "server/api.h"
#include "server/requests.h"
#include "server/sqlite_store.h"
#include "server_support.h"
#include "social/achievements.h"

namespace {

using nlohmann::json;
using server::Api;
using server::ApiOptions;
using server::Request;
using server::Response;

// 2027-01-02 18:46:30 UTC.
constexpr std::chrono::system_clock::time_point kNow{std::chrono::seconds(1798915590)};

// Zero rates switch off the limits on addresses, runs and new devices, because a test here sends
// many requests from one address and would otherwise run into 429. LimitedApi and OneWaitingRun
// start from these options and turn on just the limit they are about.
ApiOptions quietOptions() {
  ApiOptions o;
  o.addressRate = o.runRate = o.newDeviceRate = 0;
  // A fixed clock makes what depends on the time exact: the board's date, the answer of /v1/time
  // and the window in which runs count as recent.
  o.now = [] { return kNow; };
  return o;
}

// Calls Api::handle in the test's own process, without a socket, on a fresh in-memory store for
// each test. Tests may read `store` directly to check what the answers alone don't show.
class ApiTest : public ::testing::Test {
 protected:
  // `maxSteps` is the longest run the verifier takes. The bot's run, at most 3600 + 6000 = 9600
  // steps, fits in the default 20000, and the "too long" case goes one step over it. The options
  // are a parameter because Api takes them at construction; a derived fixture has to pass its own
  // up here.
  explicit ApiTest(ApiOptions options = quietOptions(), std::uint32_t maxSteps = 20000)
      : verifier(2, maxSteps, 8), api(store, verifier, std::move(options)) {}

  // The remote address is the same for each call, so these requests share one address limit. A
  // test that needs another address, or an authorization header in another form, fills in a
  // Request itself.
  Response call(const std::string& method, const std::string& path, const std::string& body = {},
                const std::string& token = {}, std::map<std::string, std::string> query = {}) {
    Request r;
    r.method = method;
    r.path = path;
    r.query = std::move(query);
    r.body = body;
    r.remote = "127.0.0.1";
    // An empty token leaves the header out altogether, which is how a request without credentials
    // is tested, instead of sending "Bearer " with nothing after it.
    if (!token.empty()) r.authorization = "Bearer " + token;
    return api.handle(r);
  }
  // A new device's token (and its id in `device`).
  std::string newToken(std::string* device = nullptr) {
    // Each call registers another device, so it also spends from the limits on addresses and new
    // devices where a fixture has them on.
    const Response r = call("POST", "/v1/devices");
    EXPECT_EQ(r.status, 201) << r.body;
    const json j = json::parse(r.body);
    if (device) *device = j.at("device").get<std::string>();
    return j.at("token").get<std::string>();
  }
  // Posts a run as the game would. `extra` puts further members in the body, such as claims or
  // made-up figures; name and code are set after it, so it can't replace them.
  Response postRun(const std::string& token, const std::string& code,
                   const std::string& name = "Spud", json extra = json::object()) {
    json body = extra;
    body["name"] = name;
    body["code"] = code;
    return call("POST", "/v1/runs", body.dump(), token);
  }
  // `at` throws when the answer has no "error" member, so a refusal without a reason fails the
  // test.
  static std::string error(const Response& r) {
    return json::parse(r.body).at("error").get<std::string>();
  }

  // The order of these three matters: `api` is built from references to the other two, so they
  // must be declared before it, and are then destroyed after it.
  server::SqliteStore store{":memory:"};
  server::Verifier verifier;
  Api api;
};

TEST_F(ApiTest, ADeviceGetsATokenAndOnlyThatTokenPostsAsIt) {
  std::string device;
  const std::string token = newToken(&device);
  EXPECT_TRUE(server::isDeviceId(device));
  EXPECT_EQ(token.size(), 64u);
  EXPECT_NE(newToken(), token);

  const std::string code = server_tests::noInputCode(3);
  EXPECT_EQ(postRun("", code).status, 401);
  // 64 characters, the length of a real token, so it is refused for being unknown and not for its
  // size.
  EXPECT_EQ(postRun(std::string(64, 'a'), code).status, 401);
  // Built by hand, since `call` puts "Bearer " before a token. The token itself is valid here; the
  // missing scheme alone must give 401.
  Request bare;
  bare.method = "POST";
  bare.path = "/v1/runs";
  bare.authorization = token;  // no scheme
  bare.body = json{{"name", "Spud"}, {"code", code}}.dump();
  EXPECT_EQ(api.handle(bare).status, 401);

  const Response ok = postRun(token, code);
  ASSERT_EQ(ok.status, 201) << ok.body;
  // Asks by device id, not by token, which shows that the run was filed under the device the token
  // belongs to. The four posts before it stored at most the one accepted run, so the first row is
  // that one.
  const Response around = call("GET", "/v1/leaders/around", {}, {}, {{"device", device}});
  ASSERT_EQ(around.status, 200);
  EXPECT_EQ(json::parse(around.body)["leaders"][0]["name"], "Spud");
}

// The expected figures come from replaying the same record in the test, so they follow the game
// when its rules change and no number has to be kept up to date.
TEST_F(ApiTest, TheFiguresAreTheReplaysAndNotWhatTheBodySays) {
  const record::RunRecord run = server_tests::noInputRun(5);
  const app::ReplayResult replayed = app::replay(run);
  const std::string token = newToken();
  const Response r = postRun(token, record::toCode(run), "Spud",
                             json{{"score", 999999}, {"coins", 5000}, {"distance", 1e6}});
  ASSERT_EQ(r.status, 201) << r.body;
  const json j = json::parse(r.body);
  EXPECT_EQ(j["score"], replayed.outcome.score);
  EXPECT_EQ(j["coins"], replayed.outcome.coins);
  EXPECT_FLOAT_EQ(j["distance"].get<float>(), replayed.outcome.distance);
  EXPECT_EQ(j["rank"], 1);
  // Guards the checks above: had the run really scored 999999, equal figures would not tell the
  // replay's score from the body's.
  EXPECT_LT(replayed.outcome.score, 999999);
  const json board = json::parse(call("GET", "/v1/leaders").body);
  EXPECT_EQ(board["leaders"][0]["score"], replayed.outcome.score);
  EXPECT_EQ(board["leaders"][0]["world"], "FarmWorld");
  EXPECT_EQ(board["leaders"][0]["date"], "2027-01-02");
}

// Which seed scores best depends on the game, so no rank is written down. Each device's run is
// looked up by its id in the full board, and the rank found there must be the one the around query
// tells.
TEST_F(ApiTest, AroundADeviceTellsItsOwnRank) {
  std::vector<std::pair<std::string, std::string>> devicesAndRuns;
  for (std::uint64_t seed : {41, 43, 47}) {
    std::string device;
    const std::string token = newToken(&device);
    const Response r = postRun(token, server_tests::noInputCode(seed));
    ASSERT_EQ(r.status, 201) << r.body;
    devicesAndRuns.emplace_back(device, json::parse(r.body)["id"]);
  }
  const json board = json::parse(call("GET", "/v1/leaders").body)["leaders"];
  for (const auto& [device, run] : devicesAndRuns) {
    const json around =
        json::parse(call("GET", "/v1/leaders/around", {}, {}, {{"device", device}}).body);
    // Stays null when the run is missing from the board, which the assertion below reports before
    // the ranks are compared.
    json own;
    for (const json& row : board)
      if (row["run"] == run) own = row;
    ASSERT_FALSE(own.is_null()) << "run " << run << " is not on the board";
    EXPECT_EQ(around["rank"], own["rank"]) << device;
    // With three runs in the store, the neighbourhood of each device is the whole board, whether
    // it stands first, second or third.
    EXPECT_EQ(around["leaders"].size(), 3u);
  }
}

// Two runs are the same when they play the same, not when their codes match. The tests below send
// one play under several codes and expect 200 with the first id from its owner, and 409 from
// another device.
TEST_F(ApiTest, ARunIsOneRunOfTheDeviceThatSentItFirst) {
  const record::RunRecord run = server_tests::noInputRun(7);
  const std::string code = record::toCode(run);
  // The same run with a click on a button that is not there: another code, the same play.
  record::RunRecord padded = run;
  // The no-input run starts without a potato, so the save-me button is not there at step 5 and the
  // click does nothing.
  padded.addClick(5, {"SaveButton", 0});
  const std::string paddedCode = record::toCode(padded);
  // Both conditions are needed for the test to mean something: a different code, so that comparing
  // texts can't find the repeat, and an equal replay hash, so that it really is the same play.
  ASSERT_NE(paddedCode, code);
  ASSERT_EQ(app::replay(padded).outcome.hash, app::replay(run).outcome.hash);

  const std::string token = newToken();
  const Response first = postRun(token, code);
  ASSERT_EQ(first.status, 201) << first.body;
  const std::string id = json::parse(first.body)["id"];
  for (const std::string& again : {code, paddedCode}) {
    const Response r = postRun(token, again);
    EXPECT_EQ(r.status, 200) << r.body;
    EXPECT_EQ(json::parse(r.body)["id"], id);
  }
  // Another device sending it, as downloaded for a race, is refused (in another look too, which
  // plays alike); racing it is not.
  record::RunRecord dressed = run;
  // The run was recorded with character 1; only the look changes.
  dressed.start.character = 9;
  const std::string other = newToken();
  for (const std::string& copy : {code, paddedCode, record::toCode(dressed)}) {
    const Response r = postRun(other, copy, "Copycat");
    EXPECT_EQ(r.status, 409) << r.body;
  }
  // The same seed but a different play: this runner starts with a potato, is saved once and runs
  // on, so it counts as a run of its own.
  const Response raced = postRun(other, record::toCode(server_tests::saveMeRun(7)), "Racer");
  EXPECT_EQ(raced.status, 201) << raced.body;
  // The first run and the race. The two repeats and the three copies added nothing.
  EXPECT_EQ(store.runCount(), 2);
  const json board = json::parse(call("GET", "/v1/leaders").body)["leaders"];
  ASSERT_EQ(board.size(), 2u);
  EXPECT_NE(board[0]["name"], "Copycat");
  EXPECT_NE(board[1]["name"], "Copycat");
}

TEST_F(ApiTest, ACodeThatDoesNotReplayIsRefusedWithItsReason) {
  const record::RunRecord good = server_tests::noInputRun(11);
  const std::string code = record::toCode(good);
  // Changes a copy of the good run and encodes it anew, so the code itself is well formed and the
  // refusal has to come from the check the case is about.
  auto edited = [&](auto change) {
    record::RunRecord r = good;
    change(r);
    return record::toCode(r);
  };
  std::string flipped = code;
  // Swaps the middle character for another that is valid in base64url, and picks the one that
  // differs, so the code is changed whatever stood there.
  flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == 'A' ? 'B' : 'A';
  struct Case {
    std::string what;
    std::string code;
    std::string reason;
  };
  // Each case breaks one thing and names a part of the reason it must get, so a refusal by the
  // wrong check fails too. The good record ends exactly on its game over step: ten steps fewer
  // stop short of it, and ten more run past it.
  const std::vector<Case> cases = {
      {"damaged", flipped, "damaged"},
      {"truncated", code.substr(0, 6), "truncated"},
      {"not base64url", "!!!!" + code, "damaged"},
      {"another game version",
       edited([](record::RunRecord& r) { r.gameVersion = record::kGameVersion + 1; }),
       "game version"},
      {"too long", edited([](record::RunRecord& r) { r.steps = 20001; }), "too long"},
      {"stopped before its game over", edited([](record::RunRecord& r) { r.steps -= 10; }),
       "does not end in a game over"},
      {"going on after it", edited([](record::RunRecord& r) { r.steps += 10; }),
       "goes on after its game over"},
      {"an upgrade past 5", edited([](record::RunRecord& r) { r.start.levels[0] = 9; }),
       "upgrade level"},
      {"a click on no button", edited([](record::RunRecord& r) {
         // Pushed into the events directly, because addClick takes a button by name and this click
         // is to carry a number with no button behind it.
         r.events.push_back({5, record::EventKind::Click, 3});
       }),
       "no button"},
  };
  const std::string token = newToken();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Response r = postRun(token, c.code);
    EXPECT_EQ(r.status, 422) << r.body;
    EXPECT_NE(error(r).find(c.reason), std::string::npos) << error(r);
  }
  // No refused code left a run behind. The unedited code is then accepted with the same token, so
  // neither the token nor the base run was the cause of the refusals.
  EXPECT_EQ(store.runCount(), 0);
  EXPECT_EQ(postRun(token, code).status, 201);
}

TEST_F(ApiTest, NamesAreThreeToTwelveVisibleCharacters) {
  struct Case {
    std::string name;
    bool ok;
  };
  // Length counts characters, not bytes: the three potatoes take 12 bytes and pass. Some literals
  // are split before a letter such as c or a, since a hex escape takes in each hex digit that
  // follows it. The name with a zero byte needs its length of 4, or the string would end at "ab"
  // and be refused merely as too short.
  const std::vector<Case> cases = {
      {"abc", true},
      {"Twelve Chars", true},
      {"Thirteen Char", false},
      {"ab", false},
      {"", false},
      {"\xc3\x9cn\xc3\xaf", true},                                 // Ünï: 3 characters in 5 bytes
      {"\xf0\x9f\xa5\x94\xf0\x9f\xa5\x94\xf0\x9f\xa5\x94", true},  // three potatoes
      {"a\tbc", false},                                            // a control
      {"ab\xe2\x80\x8b"
       "c",
       false},  // zero-width space
      {"\xe2\x80\xae"
       "abc",
       false},  // right-to-left override
      {"ab\xe3\x85\xa4"
       "c",
       false},  // Hangul filler
      {"ab\xef\xb8\x8f"
       "c",
       false},  // variation selector
      {" abc", false},
      {"abc ", false},
      {"     ", false},
      {"ab\xff"
       "c",
       false},  // not UTF-8
      {"ab\xc0\xaf"
       "c",
       false},  // an overlong form
      {std::string("ab\0c", 4), false},
  };
  const std::string token = newToken();
  std::uint64_t seed = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // nameProblem gives an empty text for a good name and the reason for a bad one.
    EXPECT_EQ(server::nameProblem(c.name).empty(), c.ok) << server::nameProblem(c.name);
  }
  // Through the API: refused before any replay.
  const Response r = postRun(token, server_tests::noInputCode(seed),
                             "ab\xe2\x80\x8b"
                             "c");
  // The code is that of a valid run, so the name is the only thing left to refuse.
  EXPECT_EQ(r.status, 422);
  EXPECT_NE(error(r).find("name"), std::string::npos);
}

// 400 is for a body of the wrong form: not JSON, not an object, a member missing or of the wrong
// type. A well-formed body whose run or name is not acceptable gets 422 instead.
TEST_F(ApiTest, BodiesThatAreNotARunAreBadRequests) {
  const std::string token = newToken();
  for (const std::string& body :
       {std::string("not json"), std::string("[1,2]"), std::string(R"({"name":"Spud"})"),
        std::string(R"({"name":5,"code":"x"})"),
        std::string(R"({"name":"Spud","code":"x","achievements":"all"})")}) {
    SCOPED_TRACE(body);
    EXPECT_EQ(call("POST", "/v1/runs", body, token).status, 400);
  }
  // One byte past 16 KiB. Blanks alone are not JSON either, so 413 in place of 400 shows that the
  // size is judged first.
  EXPECT_EQ(call("POST", "/v1/runs", std::string(16 * 1024 + 1, ' '), token).status, 413);
}

TEST_F(ApiTest, TheBoardsReadsCheckWhatTheyAreAsked) {
  struct Case {
    std::string path;
    std::map<std::string, std::string> query;
    int status;
  };
  // The id 0123456789abcdef has the right form but belongs to no device: the board has no place
  // for it (404), while its achievements can be asked for (200). A malformed or missing id is 400.
  // The limit is tried on both sides of its upper bound, 100 and 101, and at 0.
  const std::vector<Case> cases = {
      {"/v1/leaders", {}, 200},
      {"/v1/leaders", {{"limit", "100"}}, 200},
      {"/v1/leaders", {{"limit", "101"}}, 400},
      {"/v1/leaders", {{"limit", "0"}}, 400},
      {"/v1/leaders", {{"limit", "ten"}}, 400},
      {"/v1/leaders/around", {}, 400},
      {"/v1/leaders/around", {{"device", "../../etc"}}, 400},
      {"/v1/leaders/around", {{"device", "0123456789abcdef"}}, 404},
      {"/v1/runs/1", {}, 404},
      {"/v1/runs/x'; DROP TABLE runs", {}, 404},
      {"/v1/achievements", {}, 400},
      {"/v1/achievements", {{"device", "0123456789abcdef"}}, 200},
      {"/v1/nothing", {}, 404},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const Response r = call("GET", c.path, {}, {}, c.query);
    EXPECT_EQ(r.status, c.status) << r.body;
    // Refusals must be JSON as well, so a client can parse an answer before looking at its status.
    EXPECT_TRUE(json::accept(r.body)) << r.body;
  }
  // These paths exist but not for this method, which is 405; a path that doesn't exist is the 404
  // above.
  EXPECT_EQ(call("GET", "/v1/runs").status, 405);
  EXPECT_EQ(call("POST", "/v1/leaders").status, 405);
}

TEST_F(ApiTest, ARunsCodeComesBackForARace) {
  const std::string token = newToken();
  const std::string code = server_tests::noInputCode(13);
  const std::string id = json::parse(postRun(token, code).body)["id"];
  const Response r = call("GET", "/v1/runs/" + id);
  ASSERT_EQ(r.status, 200);
  EXPECT_EQ(json::parse(r.body)["code"], code);
}

TEST_F(ApiTest, TheTimeIsInTheFormTheDailyGiftReads) {
  const Response r = call("GET", "/v1/time");
  ASSERT_EQ(r.status, 200);
  const json j = json::parse(r.body);
  // To the minute: the 30 seconds of kNow are dropped here and kept in "utc". The last check
  // passes the whole body to the game's own reader, so a change of this form that the game can't
  // read fails here.
  EXPECT_EQ(j["time"], "2027-01-02 18:46");
  EXPECT_EQ(j["utc"], "2027-01-02T18:46:30Z");
  EXPECT_EQ(flow::readOnlineTime(r.body), platform::DateTime::fromParts(2027, 1, 2, 18, 46));
}

// Tests claimHolds directly, without an API or a store. The helpers below each set one figure and
// leave the rest at their defaults, so a case depends on what it names.
TEST(Claims, EachAchievementHoldsFromItsTargetOn) {
  struct Case {
    std::string name;
    server::Verdict run;
    server::Tally tally;
    bool holds;
  };
  auto coins = [](int n) {
    server::Verdict v;
    v.coins = n;
    return v;
  };
  auto score = [](int n) {
    server::Verdict v;
    v.score = n;
    return v;
  };
  auto saveMes = [](int n) {
    server::Verdict v;
    v.saveMes = n;
    return v;
  };
  auto items = [](const std::string& key, std::int64_t n) {
    server::Tally t;
    t.items[key] = n;
    return t;
  };
  auto runs = [](std::int64_t n) {
    server::Tally t;
    t.recentRuns = n;
    return t;
  };
  // 200 pickaxes in the run itself but none in the tally. The claim must fail, because items are
  // counted from the device's tally and not from the single run.
  server::Verdict manyItems;
  manyItems.items = {{"Kirpas", 200}};
  // Cases come in pairs, just under the target and on it, such as 499 and 500 coins. Several
  // failing ones also carry a large figure of another kind, such as 50 recent runs beside 499
  // coins, to show that it doesn't help.
  const std::vector<Case> cases = {
      {"treasure_chest", coins(499), runs(50), false},
      {"treasure_chest", coins(500), {}, true},
      {"big_bang", score(4990), {}, false},
      {"big_bang", score(5000), {}, true},
      {"savior", saveMes(0), runs(50), false},
      {"savior", saveMes(1), {}, true},
      {"diamond_pickaxe", {}, items("Kirpas", 84), false},
      {"diamond_pickaxe", {}, items("Kirpas", 85), true},
      {"diamond_pickaxe", manyItems, items("Arbuzs", 85), false},
      {"watermelons_harvest", {}, items("Arbuzs", 69), false},
      {"watermelons_harvest", {}, items("Arbuzs", 70), true},
      {"birthday", {}, items("Cakes", 119), false},
      {"birthday", {}, items("Cakes", 120), true},
      {"chickens_paty", {}, items("Eggs", 39), false},
      {"chickens_paty", {}, items("Eggs", 40), true},
      {"crafting_warrior", coins(5000), runs(9), false},
      {"crafting_warrior", {}, runs(10), true},
  };
  for (const Case& c : cases) {
    const social::AchievementKind* kind = social::findAchievementKind(c.name);
    ASSERT_NE(kind, nullptr) << c.name;
    EXPECT_EQ(server::claimHolds(*kind, c.run, c.tally), c.holds)
        << c.name << " with coins " << c.run.coins << ", score " << c.run.score << ", save-mes "
        << c.run.saveMes << ", recent runs " << c.tally.recentRuns;
  }
}

TEST_F(ApiTest, AClaimCountsOnlyWhatTheServersReplaysHaveSeen) {
  std::string device;
  const std::string token = newToken(&device);
  const std::int64_t now =
      std::chrono::duration_cast<std::chrono::seconds>(kNow.time_since_epoch()).count();
  // Runs the service took before: eight in the last hours, one of two days ago; 85 pickaxes
  // among them in all.
  for (int i = 0; i < 9; ++i) {
    // Put straight into the store, so nothing is replayed and the code can be any text. Code and
    // play hash differ from entry to entry, or the store could take them for repeats of one run.
    server::RunEntry e;
    e.device = device;
    e.name = "Spud";
    e.world = "FarmWorld";
    e.code = e.playHash = "earlier-" + std::to_string(i);
    // The first entry lies two windows back, outside the recent runs; the other eight fall within
    // the last hour. Items have no such window: 5 + 8 * 10 = 85, exactly what the pickaxe needs,
    // so it is only reached if the old run counts too.
    e.at = i == 0 ? now - 2 * server::kTallyWindow : now - 3600 + i;
    e.items = {{"Kirpas", i == 0 ? 5 : 10}};
    store.addRun(e);
  }
  // Holds claims that are met, claims that are not, an unknown name and one name twice. The answer
  // must list only those that hold, each once.
  const json claims = {{"achievements",
                        {"crafting_warrior", "diamond_pickaxe", "birthday", "treasure_chest",
                         "savior", "no_such_thing", "savior"}}};
  // Gives the claims the service accepted. A new run (201) and a repeat (200) both pass, as the
  // same code is sent twice below.
  auto accepted = [&](const std::string& code) {
    const Response r = postRun(token, code, "Spud", claims);
    EXPECT_LT(r.status, 300) << r.body;
    return json::parse(r.body)["achievements"];
  };
  // The ninth run of the day: the pickaxes are there, the ten runs are not; a run of no input
  // takes neither coins nor a save-me.
  const std::string ninth = server_tests::noInputCode(17);
  // Eight recent runs and this one make nine, one short of the ten that crafting_warrior needs.
  EXPECT_EQ(accepted(ninth), json({"diamond_pickaxe"}));
  // Sent again, it is still the ninth.
  EXPECT_EQ(accepted(ninth), json({"diamond_pickaxe"}));
  const std::string tenth = record::toCode(server_tests::saveMeRun(17));
  // Now the tenth recent run, and one that used a save-me. The pickaxe is confirmed again although
  // it is already held.
  EXPECT_EQ(accepted(tenth), json({"crafting_warrior", "diamond_pickaxe", "savior"}));

  const json held = json::parse(call("GET", "/v1/achievements", {}, {}, {{"device", device}}).body);
  std::map<std::string, std::string> runOf;
  for (const json& a : held["achievements"]) runOf[a["name"]] = a["run"];
  // Posting a run again is used here to learn its id: a repeat answers with the id of the stored
  // run, and this one carries no claims.
  const std::string ninthId = json::parse(postRun(token, ninth).body)["id"];
  const std::string tenthId = json::parse(postRun(token, tenth).body)["id"];
  // The pickaxe stays with the ninth run, though the tenth claimed it as well: an achievement
  // keeps the run it was first accepted with.
  EXPECT_EQ(runOf,
            (std::map<std::string, std::string>{
                {"crafting_warrior", tenthId}, {"diamond_pickaxe", ninthId}, {"savior", tenthId}}));
}

TEST_F(ApiTest, TheItemsAReplayTakesCountOnceForItsDevice) {
  std::string device;
  const std::string token = newToken(&device);
  // The bot plays for 3600 steps, long enough to pick items up, which a run without input can't be
  // counted on to do.
  const std::string code = record::toCode(server_tests::botRun(31, 60 * 60));
  const server::Verdict v = server::verifyCode(code);
  ASSERT_TRUE(v.ok) << v.reason;
  // Without this the test could pass on nothing, comparing one empty tally with another.
  ASSERT_FALSE(v.items.empty()) << "the bot's minute took no mission item; pick another seed";
  std::map<std::string, std::int64_t> taken;
  for (const auto& [key, n] : v.items) taken[key] = n;
  ASSERT_EQ(postRun(token, code).status, 201);
  ASSERT_EQ(postRun(token, code).status, 200);
  // The second post answered 200, and the totals still equal one replay's items; counting the
  // repeat would have doubled them.
  EXPECT_EQ(store.tally(device, 0).items, taken);
  EXPECT_TRUE(store.tally("0123456789abcdef", 0).items.empty());
}

class OneWaitingRun : public ApiTest {
 protected:
  // Static because it is called to build the base class, before this object's own part exists.
  // LimitedApi does the same.
  static ApiOptions oneWaiting() {
    ApiOptions o = quietOptions();
    o.maxWaitingRuns = 1;
    return o;
  }
  OneWaitingRun() : ApiTest(oneWaiting()) {}
};

TEST_F(OneWaitingRun, ARunPastTheWaitingOnesIsAnsweredAtOnce) {
  // Both codes and both tokens are made before the thread starts. Making them replays whole runs,
  // and doing that later could let the first run finish before the second is sent. The long run is
  // the one that waits, to keep the time for the second post wide.
  const std::string longer = record::toCode(server_tests::botRun(31, 60 * 60));
  const std::string shorter = server_tests::noInputCode(53);
  const std::string token = newToken(), other = newToken();
  Response first;
  std::thread waiting([&] { first = postRun(token, longer); });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Waits until the first run is really counted as waiting, as starting the thread doesn't mean
  // that it has got there. The deadline turns a hang into a failure.
  while (api.waitingRuns() == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::yield();
  ASSERT_EQ(api.waitingRuns(), 1) << "the first run never waited for its replay";
  const Response busy = postRun(other, shorter);
  EXPECT_EQ(busy.status, 503) << busy.body;
  // Only runs are turned away while the place is taken; reads of the board still go through.
  EXPECT_EQ(call("GET", "/v1/leaders").status, 200);
  // `first` is written by the other thread, so it may be read only after the join.
  waiting.join();
  EXPECT_EQ(first.status, 201) << first.body;
  EXPECT_EQ(api.waitingRuns(), 0);
  // The place is free again, and the run refused before is now accepted as new, so the 503 left no
  // trace of it.
  EXPECT_EQ(postRun(other, shorter).status, 201);
}

class LimitedApi : public ApiTest {
 protected:
  // The rates are so low that next to nothing is regained during a test, which leaves the bursts
  // as the numbers that count: six requests for an address, one run for a device, two new devices.
  static ApiOptions limits() {
    ApiOptions o = quietOptions();
    o.addressRate = 0.001;
    o.addressBurst = 6;
    o.runRate = 0.001;
    o.runBurst = 1;
    o.newDeviceRate = 0.001;
    o.newDeviceBurst = 2;
    o.origin = "https://play.spudrun.example";
    return o;
  }
  LimitedApi() : ApiTest(limits()) {}
};

// The order of calls is the test: the numbers beside them count the address's requests, and
// refused ones count too. Adding a call anywhere shifts which one is the seventh.
TEST_F(LimitedApi, EachLimitAnswers429OnceItsBurstIsSpent) {
  const std::string token = newToken();                // 1 of 6 for the address, 1 of 2 devices
  newToken();                                          // 2 of 6
  EXPECT_EQ(call("POST", "/v1/devices").status, 429);  // 3: the third device
  EXPECT_EQ(postRun(token, server_tests::noInputCode(19)).status, 201);  // 4
  const Response again = postRun(token, server_tests::noInputCode(23));  // 5: the second run
  EXPECT_EQ(again.status, 429);
  // Both limits answer 429, so the text has to tell them apart: here the device's limit, at the
  // end the address's.
  EXPECT_NE(error(again).find("device"), std::string::npos);
  EXPECT_EQ(call("GET", "/v1/time").status, 200);  // 6
  const Response over = call("GET", "/v1/time");   // 7
  EXPECT_EQ(over.status, 429);
  EXPECT_NE(error(over).find("address"), std::string::npos);
  // Another address has a burst of its own and is not held back by the first one's.
  Request other;
  other.method = "GET";
  other.path = "/v1/time";
  other.remote = "127.0.0.2";
  EXPECT_EQ(api.handle(other).status, 200);
}

TEST_F(LimitedApi, CrossOriginAnswersGoOnlyToTheGamesOrigin) {
  // Gives an empty text for a header that is not there, which is what the last check expects for a
  // foreign origin.
  auto headerOf = [](const Response& r, const std::string& name) {
    for (const auto& [k, v] : r.headers)
      if (k == name) return v;
    return std::string();
  };
  Request r;
  r.method = "OPTIONS";
  r.path = "/v1/runs";
  r.remote = "127.0.0.3";
  r.origin = "https://play.spudrun.example";
  const Response preflight = api.handle(r);
  EXPECT_EQ(preflight.status, 204);
  EXPECT_EQ(headerOf(preflight, "Access-Control-Allow-Origin"), "https://play.spudrun.example");
  // A browser sends the Authorization header across origins only if the preflight allows it, and
  // without it no run could be posted from the web page.
  EXPECT_NE(headerOf(preflight, "Access-Control-Allow-Headers").find("Authorization"),
            std::string::npos);
  r.method = "GET";
  r.path = "/v1/time";
  EXPECT_EQ(headerOf(api.handle(r), "Access-Control-Allow-Origin"), "https://play.spudrun.example");
  r.origin = "https://elsewhere.example";
  EXPECT_EQ(headerOf(api.handle(r), "Access-Control-Allow-Origin"), "");
}

// A store that cannot be reached answers 503, and says why only in the log.
struct DownStore final : server::Store {
  // Marked noreturn so that the overrides that return a value need no return statement after
  // calling it.
  [[noreturn]] static void down() { throw server::StoreError("redis: connection refused"); }
  void addDevice(const std::string&, const std::string&) override { down(); }
  std::optional<std::string> deviceOfToken(const std::string&) override { down(); }
  server::Stored addRun(const server::RunEntry&) override { down(); }
  std::vector<server::Leader> leaders(int) override { down(); }
  std::vector<server::Leader> around(const std::string&, int) override { down(); }
  std::optional<std::string> runCode(const std::string&) override { down(); }
  void addAchievements(const std::string&, const std::vector<server::Achievement>&) override {
    down();
  }
  std::vector<server::Achievement> achievements(const std::string&) override { down(); }
  server::Tally tally(const std::string&, std::int64_t) override { down(); }
  std::int64_t runCount() override { down(); }
};

TEST(ApiFailures, AStoreThatIsDownOrReplaysThatAreFullAnswer503) {
  DownStore down;
  server::Verifier verifier(1, 1000, 4);
  std::vector<std::string> logged;
  ApiOptions o = quietOptions();
  // Keeps the log lines, so the test can see that the cause is there while the client gets only
  // the general text.
  o.log = [&](const std::string& line) { logged.push_back(line); };
  Api api(down, verifier, o);
  Request r;
  r.method = "GET";
  r.path = "/v1/leaders";
  const Response answer = api.handle(r);
  EXPECT_EQ(answer.status, 503);
  EXPECT_EQ(json::parse(answer.body)["error"], "the store is unavailable");
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("connection refused"), std::string::npos);

  // No room in the replay queue: the run is not taken, and says to come back.
  server::SqliteStore store(":memory:");
  // The last argument is the room in the replay queue; with 0, not even one run can be taken.
  server::Verifier full(1, 1000, 0);
  Api busy(store, full, quietOptions());
  Request device;
  device.method = "POST";
  device.path = "/v1/devices";
  // Registering a device needs no replay, so it works with a full queue and gives the token for
  // the post below.
  const std::string token = json::parse(busy.handle(device).body)["token"];
  Request run;
  run.method = "POST";
  run.path = "/v1/runs";
  run.authorization = "Bearer " + token;
  run.body = json{{"name", "Spud"}, {"code", server_tests::noInputCode(29)}}.dump();
  EXPECT_EQ(busy.handle(run).status, 503);
}

}  // namespace
