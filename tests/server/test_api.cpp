// The API as the HTTP layer calls it: devices and tokens, runs that count only as their replay
// gives them, the refusals, names, limits, CORS, the board's reads, the time and the
// achievements.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/api.h"
#include "server/requests.h"
#include "server/sqlite_store.h"
#include "server_support.h"

namespace {

using nlohmann::json;
using server::Api;
using server::ApiOptions;
using server::Request;
using server::Response;

// 2027-01-02 18:46:30 UTC.
constexpr std::chrono::system_clock::time_point kNow{std::chrono::seconds(1798915590)};

ApiOptions quietOptions() {
  ApiOptions o;
  o.addressRate = o.runRate = o.newDeviceRate = 0;
  o.now = [] { return kNow; };
  return o;
}

class ApiTest : public ::testing::Test {
 protected:
  explicit ApiTest(ApiOptions options = quietOptions(), std::uint32_t maxSteps = 20000)
      : verifier(2, maxSteps, 8), api(store, verifier, std::move(options)) {}

  Response call(const std::string& method, const std::string& path, const std::string& body = {},
                const std::string& token = {}, std::map<std::string, std::string> query = {}) {
    Request r;
    r.method = method;
    r.path = path;
    r.query = std::move(query);
    r.body = body;
    r.remote = "127.0.0.1";
    if (!token.empty()) r.authorization = "Bearer " + token;
    return api.handle(r);
  }
  // A new device's token (and its id in `device`).
  std::string newToken(std::string* device = nullptr) {
    const Response r = call("POST", "/v1/devices");
    EXPECT_EQ(r.status, 201) << r.body;
    const json j = json::parse(r.body);
    if (device) *device = j.at("device").get<std::string>();
    return j.at("token").get<std::string>();
  }
  Response postRun(const std::string& token, const std::string& code,
                   const std::string& name = "Spud", json extra = json::object()) {
    json body = extra;
    body["name"] = name;
    body["code"] = code;
    return call("POST", "/v1/runs", body.dump(), token);
  }
  static std::string error(const Response& r) {
    return json::parse(r.body).at("error").get<std::string>();
  }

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
  EXPECT_EQ(postRun(std::string(64, 'a'), code).status, 401);
  Request bare;
  bare.method = "POST";
  bare.path = "/v1/runs";
  bare.authorization = token;  // no scheme
  bare.body = json{{"name", "Spud"}, {"code", code}}.dump();
  EXPECT_EQ(api.handle(bare).status, 401);

  const Response ok = postRun(token, code);
  ASSERT_EQ(ok.status, 201) << ok.body;
  const Response around = call("GET", "/v1/leaders/around", {}, {}, {{"device", device}});
  ASSERT_EQ(around.status, 200);
  EXPECT_EQ(json::parse(around.body)["leaders"][0]["name"], "Spud");
}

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
  EXPECT_LT(replayed.outcome.score, 999999);
  const json board = json::parse(call("GET", "/v1/leaders").body);
  EXPECT_EQ(board["leaders"][0]["score"], replayed.outcome.score);
  EXPECT_EQ(board["leaders"][0]["world"], "FarmWorld");
  EXPECT_EQ(board["leaders"][0]["date"], "2027-01-02");
}

TEST_F(ApiTest, ARunSentAgainIsTheSameRun) {
  const std::string token = newToken();
  const std::string code = server_tests::noInputCode(7);
  const Response first = postRun(token, code);
  const Response again = postRun(token, code);
  EXPECT_EQ(first.status, 201);
  EXPECT_EQ(again.status, 200);
  EXPECT_EQ(json::parse(again.body)["id"], json::parse(first.body)["id"]);
  EXPECT_EQ(store.runCount(), 1);
}

TEST_F(ApiTest, ACodeThatDoesNotReplayIsRefusedWithItsReason) {
  const record::RunRecord good = server_tests::noInputRun(11);
  const std::string code = record::toCode(good);
  auto edited = [&](auto change) {
    record::RunRecord r = good;
    change(r);
    return record::toCode(r);
  };
  std::string flipped = code;
  flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == 'A' ? 'B' : 'A';
  struct Case {
    std::string what;
    std::string code;
    std::string reason;
  };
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
  EXPECT_EQ(store.runCount(), 0);
  EXPECT_EQ(postRun(token, code).status, 201);
}

TEST_F(ApiTest, NamesAreThreeToTwelveVisibleCharacters) {
  struct Case {
    std::string name;
    bool ok;
  };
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
    EXPECT_EQ(server::nameProblem(c.name).empty(), c.ok) << server::nameProblem(c.name);
  }
  // Through the API: refused before any replay.
  const Response r = postRun(token, server_tests::noInputCode(seed),
                             "ab\xe2\x80\x8b"
                             "c");
  EXPECT_EQ(r.status, 422);
  EXPECT_NE(error(r).find("name"), std::string::npos);
}

TEST_F(ApiTest, BodiesThatAreNotARunAreBadRequests) {
  const std::string token = newToken();
  for (const std::string& body :
       {std::string("not json"), std::string("[1,2]"), std::string(R"({"name":"Spud"})"),
        std::string(R"({"name":5,"code":"x"})"),
        std::string(R"({"name":"Spud","code":"x","achievements":"all"})")}) {
    SCOPED_TRACE(body);
    EXPECT_EQ(call("POST", "/v1/runs", body, token).status, 400);
  }
  EXPECT_EQ(call("POST", "/v1/runs", std::string(16 * 1024 + 1, ' '), token).status, 413);
}

TEST_F(ApiTest, TheBoardsReadsCheckWhatTheyAreAsked) {
  struct Case {
    std::string path;
    std::map<std::string, std::string> query;
    int status;
  };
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
    EXPECT_TRUE(json::accept(r.body)) << r.body;
  }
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
  EXPECT_EQ(j["time"], "2027-01-02 18:46");
  EXPECT_EQ(j["utc"], "2027-01-02T18:46:30Z");
}

TEST_F(ApiTest, AnAchievementCountsWhereTheRunCanProveIt) {
  std::string device;
  const std::string token = newToken(&device);
  // A run of no input: few coins, no save-me.
  const Response plain = postRun(
      token, server_tests::noInputCode(17), "Spud",
      json{{"achievements", {"treasure_chest", "savior", "crafting_warrior", "no_such_thing"}}});
  ASSERT_EQ(plain.status, 201) << plain.body;
  EXPECT_EQ(json::parse(plain.body)["achievements"], json({"crafting_warrior"}));

  const Response saved = postRun(token, record::toCode(server_tests::saveMeRun(17)), "Spud",
                                 json{{"achievements", {"savior"}}});
  ASSERT_EQ(saved.status, 201) << saved.body;
  EXPECT_EQ(json::parse(saved.body)["achievements"], json({"savior"}));

  const json held = json::parse(call("GET", "/v1/achievements", {}, {}, {{"device", device}}).body);
  ASSERT_EQ(held["achievements"].size(), 2u);
  EXPECT_EQ(held["achievements"][0]["name"], "crafting_warrior");
  EXPECT_EQ(held["achievements"][1]["name"], "savior");
  EXPECT_EQ(held["achievements"][1]["run"], json::parse(saved.body)["id"]);
}

class LimitedApi : public ApiTest {
 protected:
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

TEST_F(LimitedApi, EachLimitAnswers429OnceItsBurstIsSpent) {
  const std::string token = newToken();                // 1 of 6 for the address, 1 of 2 devices
  newToken();                                          // 2 of 6
  EXPECT_EQ(call("POST", "/v1/devices").status, 429);  // 3: the third device
  EXPECT_EQ(postRun(token, server_tests::noInputCode(19)).status, 201);  // 4
  const Response again = postRun(token, server_tests::noInputCode(23));  // 5: the second run
  EXPECT_EQ(again.status, 429);
  EXPECT_NE(error(again).find("device"), std::string::npos);
  EXPECT_EQ(call("GET", "/v1/time").status, 200);  // 6
  const Response over = call("GET", "/v1/time");   // 7
  EXPECT_EQ(over.status, 429);
  EXPECT_NE(error(over).find("address"), std::string::npos);
  Request other;
  other.method = "GET";
  other.path = "/v1/time";
  other.remote = "127.0.0.2";
  EXPECT_EQ(api.handle(other).status, 200);
}

TEST_F(LimitedApi, CrossOriginAnswersGoOnlyToTheGamesOrigin) {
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
  std::int64_t runCount() override { down(); }
};

TEST(ApiFailures, AStoreThatIsDownOrReplaysThatAreFullAnswer503) {
  DownStore down;
  server::Verifier verifier(1, 1000, 4);
  std::vector<std::string> logged;
  ApiOptions o = quietOptions();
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
  server::Verifier full(1, 1000, 0);
  Api busy(store, full, quietOptions());
  Request device;
  device.method = "POST";
  device.path = "/v1/devices";
  const std::string token = json::parse(busy.handle(device).body)["token"];
  Request run;
  run.method = "POST";
  run.path = "/v1/runs";
  run.authorization = "Bearer " + token;
  run.body = json{{"name", "Spud"}, {"code", server_tests::noInputCode(29)}}.dump();
  EXPECT_EQ(busy.handle(run).status, 503);
}

}  // namespace
