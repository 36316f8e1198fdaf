// The games service's client against a test double of the HTTP service: what each answer does to
// a queued run, that nothing is sent twice while a request is on its way, that a token goes only
// to the service that issued it and never into the log, the queue's bound, the world board and
// the player's place, and the names the board takes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "persistence/keys.h"
#include "persistence/progress.h"
#include "platform/core/engine.h"
#include "platform/headless/headless.h"
#include "platform/services/http.h"
#include "social/online.h"
#include "social/player_name.h"
#include "support/basics.h"

namespace {

namespace keys = persistence::keys;
using nlohmann::json;

const std::string kServer = "http://svc.test";
// One repeated letter, unlike the 'b' and 'c' tokens used below, so a search of the log or the
// headers can only match this token.
const std::string kToken(64, 'a');

// Members are built in the order declared: the store and the fake HTTP service are installed in
// the engine before the client system is created. The engine comes first because everything after
// it is built from it.
struct Client {
  platform::Engine engine{{.seed = 1, .logToStderr = false}};
  platform::HeadlessRunner runner{engine};
  persistence::ProgressStore& store = fixtures::installProgress(engine);
  platform::FakeHttp& http = static_cast<platform::FakeHttp&>(
      engine.services().set<platform::Http>(std::make_unique<platform::FakeHttp>()));
  social::OnlineClient& client = engine.system<social::OnlineClient>();

  // Registration is answered from the start, so a client with no stored token gets kToken without
  // each test arranging it. The raw string is closed and reopened to splice the token in.
  Client() {
    client.configure(kServer);
    http.answer(kServer + "/v1/devices", 201,
                R"({"device":"00112233aabbccdd","token":")" + kToken + R"("})");
  }
  void frames(int n) { runner.run(static_cast<std::uint64_t>(n)); }
  // Matches the method and the whole URL, so a GET of "/v1/runs/42" does not count as a post to
  // "/v1/runs".
  int posts(const std::string& path) const {
    int n = 0;
    for (const auto& c : http.calls()) n += c.method == "POST" && c.url == kServer + path ? 1 : 0;
    return n;
  }
};

// The rank of 3 is what lastRank must report once a run is accepted.
const char* kAccepted = R"({"id":"7","score":1230,"coins":4,"distance":123,"rank":3})";

}  // namespace

TEST(OnlineClient, EachAnswerToARunKeepsOrDropsIt) {
  // An accepted run leaves the queue, and so does one refused for good (400, 413, 422), since
  // sending it again would change nothing. 429, 503 and no answer are passing conditions, so the
  // run stays queued.
  struct Case {
    const char* name;
    int status;  // 0: no answer at all (the service is down)
    bool kept;
    const char* logged;
  } cases[] = {
      {"taken", 201, false, ""},
      {"taken before (the same code again)", 200, false, ""},
      {"does not replay", 422, false, "the service refused a run (422)"},
      {"not a run", 400, false, "the service refused a run (400)"},
      {"too large", 413, false, "the service refused a run (413)"},
      {"too many for now", 429, true, "a run could not be sent"},
      {"store down", 503, true, "a run could not be sent"},
      {"down", 0, true, "a run could not be sent"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new client for each case, so no queued run, retry wait or recorded call carries over.
    Client t;
    if (c.status == 0)
      t.http.failWith(kServer + "/v1/runs", "Connection refused");
    else
      t.http.answer(kServer + "/v1/runs", c.status,
                    c.status < 300 ? kAccepted : R"({"error":"the run does not replay: damaged"})");
    t.client.submit("CODE1", 1230, {"savior"});
    // Six frames are enough to register and then post the run, yet far short of the first 2 s
    // retry wait, so exactly one post is expected even where the run is kept.
    t.frames(6);
    EXPECT_EQ(t.client.queue().size(), c.kept ? 1u : 0u);
    EXPECT_EQ(t.posts("/v1/runs"), 1) << "tried once, then waits";
    // Without an accepted run the rank stays 0.
    EXPECT_EQ(t.client.lastRank(), c.status >= 200 && c.status < 300 ? 3 : 0);
    if (*c.logged) {
      EXPECT_TRUE(t.engine.log().contains(c.logged));
    }
    EXPECT_FALSE(t.engine.log().contains(kToken));
  }
}

TEST(OnlineClient, ARunIsSentWithItsNameTokenAndAchievementsAndOnceWhileOnItsWay) {
  Client t;
  t.store.setString(keys::PlayerName, "SPUDSTER");
  t.http.answer(kServer + "/v1/runs", 201, kAccepted);
  t.client.submit("CODE1", 1230, {"savior", "treasure_chest"});
  t.frames(2);  // the device's token first, then the run is on its way
  ASSERT_EQ(t.posts("/v1/devices"), 1);
  ASSERT_EQ(t.posts("/v1/runs"), 1);
  // Answers are held back from here, after the run was posted but before its answer has been taken
  // in, which keeps the request on its way for the ten frames below.
  t.http.hold(true);
  t.frames(10);
  EXPECT_EQ(t.posts("/v1/runs"), 1) << "not sent again while the first is on its way";
  EXPECT_TRUE(t.client.sending());
  t.http.hold(false);
  t.frames(3);
  EXPECT_TRUE(t.client.queue().empty());
  EXPECT_EQ(t.posts("/v1/runs"), 1);
  // The run is the last request made, because the device registration went before it.
  const platform::HttpCall& sent = t.http.calls().back();
  const json body = json::parse(sent.body);
  EXPECT_EQ(body["name"], "SPUDSTER");
  EXPECT_EQ(body["code"], "CODE1");
  EXPECT_EQ(body["achievements"], json({"savior", "treasure_chest"}));
  const auto auth = std::find_if(sent.headers.begin(), sent.headers.end(),
                                 [](const auto& h) { return h.first == "Authorization"; });
  ASSERT_NE(auth, sent.headers.end());
  EXPECT_EQ(auth->second, "Bearer " + kToken);
}

TEST(OnlineClient, AFailedSendWaitsLongerEachTimeAndANewRunTriesAtOnce) {
  Client t;
  t.http.failWith(kServer + "/v1/runs", "Connection refused");
  t.client.submit("CODE1", 10, {});
  t.frames(5);
  ASSERT_EQ(t.posts("/v1/runs"), 1);
  t.frames(60);  // 1 s: within the first wait of 2 s
  EXPECT_EQ(t.posts("/v1/runs"), 1);
  // 135 frames have now run, 2.25 s, so the first wait of 2 s is over and the second try has gone
  // out.
  t.frames(70);
  EXPECT_EQ(t.posts("/v1/runs"), 2);
  t.frames(200);  // 3.3 s: within the second wait of 4 s
  EXPECT_EQ(t.posts("/v1/runs"), 2);
  // Submitted while the second wait is still running, so the third post can only come from the new
  // run cutting that wait short.
  t.client.submit("CODE2", 20, {});
  t.frames(2);
  EXPECT_EQ(t.posts("/v1/runs"), 3) << "a new run is worth a try at once";
  // Failed sends drop nothing: both runs are still queued.
  EXPECT_EQ(t.client.queue().size(), 2u);
}

TEST(OnlineClient, AnUnknownTokenIsReplacedAndTheRunSentUnderTheNewOne) {
  Client t;
  // Server, token and device are stored together, so the client takes the token as issued by this
  // server and uses it instead of registering first.
  t.store.setString(keys::OnlineServer, kServer);
  t.store.setString(keys::OnlineToken, std::string(64, 'b'));
  t.store.setString(keys::OnlineDevice, "ffffffffffffffff");
  t.http.answer(kServer + "/v1/runs", 401, R"({"error":"the token belongs to no device"})");
  t.client.submit("CODE1", 10, {});
  t.frames(3);
  EXPECT_EQ(t.client.queue().size(), 1u);
  // The 401 clears the token but keeps the run, so the next try has to register again.
  EXPECT_EQ(t.store.getString(keys::OnlineToken), "");
  t.http.answer(kServer + "/v1/runs", 201, kAccepted);
  // 2.5 s, long enough to pass the first retry wait of 2 s, then register and send the run.
  t.frames(150);
  EXPECT_EQ(t.posts("/v1/devices"), 1);
  EXPECT_EQ(t.store.getString(keys::OnlineToken), kToken);
  EXPECT_TRUE(t.client.queue().empty());
}

TEST(OnlineClient, ATokenGoesOnlyToTheServiceThatIssuedIt) {
  Client t;
  t.http.answer(kServer + "/v1/runs", 201, kAccepted);
  t.client.submit("CODE1", 10, {});
  t.frames(6);
  ASSERT_EQ(t.store.getString(keys::OnlineToken), kToken);

  const std::string other = "http://other.test";
  // The stored token belongs to the first server, so the change of address must make the client
  // register afresh before it sends CODE2.
  t.client.configure(other);
  t.http.answer(other + "/v1/devices", 201,
                R"({"device":"9999999999999999","token":")" + std::string(64, 'c') + R"("})");
  t.http.answer(other + "/v1/runs", 201, kAccepted);
  t.client.submit("CODE2", 10, {});
  t.frames(6);
  for (const platform::HttpCall& c : t.http.calls()) {
    if (!c.url.starts_with(other)) continue;
    // Looks through every header, not just Authorization, so the old token would be found under
    // another name too.
    for (const auto& [name, value] : c.headers) EXPECT_EQ(value.find(kToken), std::string::npos);
  }
  EXPECT_EQ(t.store.getString(keys::OnlineToken), std::string(64, 'c'));
  EXPECT_EQ(t.store.getString(keys::OnlineServer), other);
}

TEST(OnlineClient, AFullQueueGivesUpItsLowestScore) {
  Client t;
  // With answers held and no frames run, nothing leaves the queue while it fills.
  t.http.hold(true);
  for (int i = 0; i < static_cast<int>(social::kMaxQueuedRuns); ++i)
    t.client.submit("CODE" + std::to_string(i), 100 + i, {});
  // The full queue holds scores from 100 up. LOW, at 5, is itself the lowest and finds no place;
  // HIGH, at 900, pushes out CODE0 with its 100.
  t.client.submit("LOW", 5, {});
  t.client.submit("HIGH", 900, {});
  const std::vector<social::QueuedRun> q = t.client.queue();
  ASSERT_EQ(q.size(), social::kMaxQueuedRuns);
  EXPECT_EQ(std::count_if(q.begin(), q.end(), [](const auto& r) { return r.code == "LOW"; }), 0);
  EXPECT_EQ(std::count_if(q.begin(), q.end(), [](const auto& r) { return r.code == "CODE0"; }), 0);
  // Runs stay in the order they were submitted, not sorted by score, so the newest is last.
  EXPECT_EQ(q.back().code, "HIGH");
}

TEST(OnlineClient, TheBoardAndThePlayersPlace) {
  Client t;
  t.store.setString(keys::OnlineServer, kServer);
  // The place is asked for by device id, so the id must be stored for the second URL below to be
  // requested.
  t.store.setString(keys::OnlineDevice, "00112233aabbccdd");
  t.http.answer(kServer + "/v1/leaders?limit=100", 200,
                R"({"leaders":[{"rank":1,"name":"ALICE","score":900,"world":"SnowWorld",)"
                R"("date":"2027-01-02","run":"5"},{"rank":2,"name":"BOB","score":800}]})");
  t.http.answer(kServer + "/v1/leaders/around?device=00112233aabbccdd", 200,
                R"({"rank":140,"leaders":[]})");
  t.client.fetchBoard();
  EXPECT_EQ(t.client.boardState(), social::BoardState::Loading);
  t.frames(2);
  ASSERT_EQ(t.client.boardState(), social::BoardState::Shown);
  ASSERT_EQ(t.client.board().size(), 2u);
  EXPECT_EQ(t.client.board()[0].name, "ALICE");
  EXPECT_EQ(t.client.board()[0].world, "SnowWorld");
  // The second row came without a world or date and is still listed.
  EXPECT_EQ(t.client.board()[1].score, 800);
  // The rank comes from the answer about the device, so it can lie beyond the hundred rows asked
  // for.
  EXPECT_EQ(t.client.ownRank(), 140);

  t.http.answer(kServer + "/v1/leaders?limit=100", 503, R"({"error":"the store is unavailable"})");
  t.client.fetchBoard();
  t.frames(2);
  // A failed refresh shows as Failed even though an earlier board had loaded.
  EXPECT_EQ(t.client.boardState(), social::BoardState::Failed);

  // An empty address means no service: the state is Offline at once, with no frame run.
  t.client.configure("");
  t.client.fetchBoard();
  EXPECT_EQ(t.client.boardState(), social::BoardState::Offline);
}

TEST(OnlineClient, ARunForARaceIsFetchedByItsIdOnly) {
  Client t;
  t.http.answer(kServer + "/v1/runs/42", 200, R"({"code":"RUNCODE"})");
  std::optional<std::string> got;
  bool called = false;
  t.client.fetchRun("42", [&](std::optional<std::string> c) {
    called = true;
    got = std::move(c);
  });
  t.frames(2);
  ASSERT_TRUE(called);
  EXPECT_EQ(got, "RUNCODE");
  // Not an id the service makes: nothing is asked for.
  called = false;
  // The callback runs inside the call, before any frame, and its empty result replaces the RUNCODE
  // left in got. The request count below stays at the one made for run 42.
  t.client.fetchRun("../devices", [&](std::optional<std::string> c) {
    called = true;
    got = std::move(c);
  });
  EXPECT_TRUE(called);
  EXPECT_FALSE(got);
  EXPECT_EQ(t.http.requested().size(), 1u);
}

// Three to twelve characters are taken: "ab" is one short, "SPUD RUNNER1" is exactly twelve and
// "abcdefghijklm" is thirteen. A space may stand inside a name but not at either end, and tabs and
// bytes outside ASCII are refused.
TEST(PlayerName, TheNamesTheBoardTakes) {
  struct Case {
    const char* name;
    bool valid;
  } cases[] = {{"Bob", true},
               {"SPUD RUNNER1", true},
               {"a-b_c.d", true},
               {"ab", false},
               {"abcdefghijklm", false},
               {" Bob", false},
               {"Bob ", false},
               {"B\tb", false},
               {"Bo\xc3\xa9", false},
               {"Bo\xe2\x80\x8b", false}};
  for (const Case& c : cases) EXPECT_EQ(social::validName(c.name), c.valid) << c.name;
  // Typing keeps name characters only, up to twelve.
  EXPECT_EQ(social::typedInto("RUN", "n\xc3\xa9r!2"), "RUNnr2");
  // Ten characters are there already, so only K and L of the four typed still fit.
  EXPECT_EQ(social::typedInto("ABCDEFGHIJ", "KLMN"), "ABCDEFGHIJKL");
  // The suggestion is a name, the same for a device every time.
  EXPECT_TRUE(social::validName(social::suggestedName("device-1")));
  EXPECT_EQ(social::suggestedName("device-1"), social::suggestedName("device-1"));
  // " x" is not a valid name, so the device's suggestion is used in its place.
  EXPECT_EQ(social::nameOrSuggestion(" x", "device-1"), social::suggestedName("device-1"));
}
