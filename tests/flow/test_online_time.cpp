// The daily gift on the online time service: reading the answer, and the gift's paths against a
// test double and against a real HTTP server on 127.0.0.1.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "flow/date_text.h"
#include "flow/online_time.h"
#include "persistence/keys.h"
#include "platform/services/http.h"
#include "social/online.h"
#include "support/gift_scene.h"
#include "support/http_test_server.h"

using fixtures::GiftScene;
using platform::DateTime;
namespace keys = persistence::keys;

namespace {

// The answer is dated one day after the stored gift, so 10 March continues the series: day 2
// becomes day 3, which pays 1500. The sunrise value has the same form as time and stands ahead of
// it.
const char* kGood =
    R"({"sunrise":"2024-03-10 06:50","time":"2024-03-10 08:15","countryCode":"AT"})";

// The device clock says 1 January; the stored series says day 2 was paid on 9 March.
void dayTwoPaidOnNinthOfMarch(GiftScene& g) {
  g.online = true;
  g.store.setInt(keys::DaysCount, 2);
  g.store.setString(keys::LastGiftDateTime, "Saturday, March 9, 2024");
  // A total above zero tells adding from overwriting: a paid day 3 must leave 1510, not 1500.
  g.store.setInt(keys::Coins, 10);
}

// Runs frames until the gift no longer waits, at most `frames`; `between` runs after each.
bool settle(GiftScene& g, int frames, const std::function<void()>& between = {}) {
  // The wait is tested before each frame, so a gift that is not waiting costs no frame. Call this
  // after the visit, or it reports success at once.
  for (int i = 0; i < frames && g.gift->waitingForTime(); ++i) {
    g.runner.step();
    if (between) between();
  }
  // Asked again after the loop, so an answer that lands in the very last frame still counts.
  return !g.gift->waitingForTime();
}

// A loopback port that refuses connections: bound, then closed.
int closedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // sin_port is still zero from the braces above, which lets the system pick a free port.
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  // The chosen port is known only to the socket, so it is read back before the close. It comes in
  // network byte order, hence the ntohs below.
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return ntohs(addr.sin_port);
}

}  // namespace

TEST(DateText, ReadsExactlyTheForm) {
  // Each refused row breaks one rule, such as 29 February outside a leap year, hour 24, a missing
  // leading zero or text after the minutes. "+024" has the right length, so a number conversion
  // that takes a sign would wrongly let it through.
  struct Case {
    const char* text;
    char separator;
    bool ok;
  } cases[] = {
      {"2024-01-05T23:59", 'T', true},  {"2024-02-29T00:00", 'T', true},
      {"2023-02-29T10:00", 'T', false}, {"2024-13-01T10:00", 'T', false},
      {"2024-01-32T10:00", 'T', false}, {"2024-01-05T24:00", 'T', false},
      {"2024-01-05T23:60", 'T', false}, {"2024-01-05 10:00", 'T', false},
      {"2024-1-05T10:00", 'T', false},  {"2024-01-05T10:00:00", 'T', false},
      {"0000-01-05T10:00", 'T', false}, {"", 'T', false},
      {"+024-01-05T10:00", 'T', false}, {"2024-03-10 08:15", ' ', true},
  };
  for (const Case& c : cases) {
    const auto d = flow::parseDateTime(c.text, c.separator);
    EXPECT_EQ(d.has_value(), c.ok) << c.text;
  }
  // The table only checks that a value came back; this checks that each part landed in its place.
  EXPECT_EQ(*flow::parseDateTime("2024-01-05T23:59", 'T'), DateTime::fromParts(2024, 1, 5, 23, 59));
}

TEST(OnlineTime, ReadsTheTimeFieldOfAJsonObjectAndNothingElse) {
  struct Case {
    // A std::string, because the last row holds a NUL. Its length of 33 covers the 27 characters
    // of a good object, the NUL, "junk" and the literal's own terminator. A reader that stopped at
    // the first NUL would accept it.
    std::string answer;
    bool ok;
  } cases[] = {
      {kGood, true},
      {R"({"time":"2024-03-10 08:15"})", true},
      {R"({"time":"2024-03-10T08:15"})", false},
      {R"({"time":20240310})", false},
      {R"({"status":{"message":"user account not enabled"}})", false},
      {R"(["time","2024-03-10 08:15"])", false},
      {R"({"time":"2024-03-10 08:15")", false},
      {"<html>busy</html>", false},
      {"", false},
      {std::string("{\"time\":\"2024-03-10 08:15\"}\0junk", 33), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(flow::readOnlineTime(c.answer).has_value(), c.ok) << c.answer;
}

TEST(OnlineTime, GoodAnswerDecidesTheDayAndDatesTheGift) {
  GiftScene g;
  dayTwoPaidOnNinthOfMarch(g);
  // The double must be in place before the visit, which starts the request. set() returns the Http
  // base, and the cast holds because the object just handed over is a FakeHttp.
  auto& http = static_cast<platform::FakeHttp&>(
      g.engine.services().set<platform::Http>(std::make_unique<platform::FakeHttp>()));
  g.url = "http://time.test/now?username=someone";
  http.answer(g.url, 200, kGood);
  // The device says 1 January, so the date stored below can only come from the answer.
  g.visit(DateTime::fromParts(2024, 1, 1));
  ASSERT_TRUE(settle(g, 10)) << "waited for the answer";
  EXPECT_EQ(http.requested(), std::vector<std::string>{g.url});
  // Checked before the panel's seconds have run: the payment does not wait for the panel.
  EXPECT_EQ(g.store.getInt(keys::Coins), 10 + 1500);
  EXPECT_EQ(g.text(), "DAY 3: Your bonus + 1500 Golds");
  EXPECT_EQ(g.store.getInt(keys::DaysCount), 3);
  EXPECT_EQ(g.store.getString(keys::LastGiftDateTime), "Sunday, March 10, 2024");
  g.seconds(3.1);
  EXPECT_TRUE(g.panelShown());
  EXPECT_FALSE(g.engine.log().contains("someone")) << "the query stays out of the log";
}

TEST(OnlineTime, FailuresAndUnreadableAnswers) {
  struct Case {
    const char* name;
    std::function<void(platform::FakeHttp&, const std::string&)> answer;
    const char* text;
    // 2 means the series was kept, 0 that it was started again.
    int storedDays;
  } cases[] = {
      // No connection: the message, no gift, and the stored series untouched.
      {"failed", [](platform::FakeHttp& h, const std::string& u) { h.failWith(u, "refused"); },
       flow::DailyGift::kNoInternet, 2},
      {"server error", [](platform::FakeHttp& h, const std::string& u) { h.answer(u, 503, ""); },
       flow::DailyGift::kNoInternet, 2},
      // An answer without a date: no gift, and the series starts again.
      {"malformed", [](platform::FakeHttp& h, const std::string& u) { h.answer(u, 200, "{\"ti"); },
       "-", 0},
  };
  // Every row gets its own scene and store, so a series reset by one row cannot reach the next.
  for (const Case& c : cases) {
    GiftScene g;
    dayTwoPaidOnNinthOfMarch(g);
    auto& http = static_cast<platform::FakeHttp&>(
        g.engine.services().set<platform::Http>(std::make_unique<platform::FakeHttp>()));
    g.url = "http://time.test/now?username=someone";
    c.answer(http, g.url);
    // Here the device clock itself says 10 March, the day that would pay day 3. Falling back on it
    // would show up as 1510 coins.
    g.visit(DateTime::fromParts(2024, 3, 10));
    ASSERT_TRUE(settle(g, 10)) << c.name;
    // Long enough for a late payment, panel or push to appear before the checks that there is
    // none.
    g.seconds(8);
    EXPECT_EQ(g.store.getInt(keys::Coins), 10) << c.name;
    EXPECT_EQ(g.text(), c.text) << c.name;
    EXPECT_EQ(g.store.getInt(keys::DaysCount), c.storedDays) << c.name;
    EXPECT_FALSE(g.panelShown()) << c.name;
    EXPECT_EQ(g.pushes(), 0) << c.name;
    EXPECT_FALSE(g.engine.log().contains("someone")) << c.name;
  }
}

TEST(OnlineTime, WaitsFiveSecondsOfEngineTimeAndNeverBlocksAFrame) {
  GiftScene g;
  dayTwoPaidOnNinthOfMarch(g);
  auto& http = static_cast<platform::FakeHttp&>(
      g.engine.services().set<platform::Http>(std::make_unique<platform::FakeHttp>()));
  // With the answer held back, only the gift's own time limit can end the wait.
  http.hold(true);
  g.url = "http://time.test/now";
  g.visit(DateTime::fromParts(2024, 3, 10));
  g.seconds(4.9);
  EXPECT_TRUE(g.gift->waitingForTime());
  EXPECT_EQ(g.text(), "-");
  // Twelve frames are 0.2 s, so together with the 4.9 s above the limit must fall before about 5.1
  // s.
  ASSERT_TRUE(settle(g, 12)) << "gave up by 5 s";
  EXPECT_EQ(g.text(), flow::DailyGift::kNoInternet);
  EXPECT_EQ(g.store.getInt(keys::Coins), 10);
}

TEST(OnlineTime, AgainstALoopbackServer) {
  // Declared ahead of the scenes, so the server outlives every request made to it.
  testing_support::HttpTestServer server;
  server.route("/good", kGood);
  server.route("/bad", "<html>rate limited</html>");
  server.route("/slow", kGood, std::chrono::seconds(30));
  struct Case {
    std::string url;
    bool wait;  // let real time pass between frames for the network
    int coins;
    const char* text;
  } cases[] = {
      {server.url("/good"), true, 10 + 1500, "DAY 3: Your bonus + 1500 Golds"},
      {server.url("/bad"), true, 10, "-"},
      {server.url("/slow"), false, 10, flow::DailyGift::kNoInternet},
      {"http://127.0.0.1:" + std::to_string(closedPort()) + "/now?username=someone", true, 10,
       flow::DailyGift::kNoInternet},
  };
  for (const Case& c : cases) {
    GiftScene g;
    dayTwoPaidOnNinthOfMarch(g);
    auto& http = static_cast<platform::CurlHttp&>(g.engine.services().set<platform::Http>(
        std::make_unique<platform::CurlHttp>(g.engine.log())));
    g.url = c.url;
    // The clock is wrong on purpose: the row that pays can do so only by the server's date.
    g.visit(DateTime::fromParts(2024, 1, 1));
    // 5 s of engine time is 300 frames; the slow answer comes 30 s of real time later.
    ASSERT_TRUE(settle(g, 400, [&] {
      // Frames run faster than real time, so 400 of them could pass before even a loopback answer
      // arrives. The slow row skips this pause, and its 300 frames go by without 30 real seconds.
      if (c.wait) http.wait(20);
    })) << c.url;
    EXPECT_EQ(g.store.getInt(keys::Coins), c.coins) << c.url;
    EXPECT_EQ(g.text(), c.text) << c.url;
    EXPECT_FALSE(g.engine.log().contains("someone")) << "the account name stays out of the log";
  }
}

// With a games service the gift takes the service's day when it answers, and the device's day
// (as without a service, no message) when it does not, says nothing readable, or is late.
TEST(ServerTime, TheServicesDayDecidesWhenItAnswersAndTheDevicesOtherwise) {
  const std::string kTimeUrl = "http://svc.test/v1/time";
  struct Case {
    const char* name;
    std::function<void(platform::FakeHttp&)> answer;
    double wait;  // seconds before the gift is looked at
    int coins;
    const char* lastGift;
  } cases[] = {
      // The service says 10 March, the day after the stored day 2: day 3 is paid.
      {"answered",
       [&](platform::FakeHttp& h) {
         h.answer(kTimeUrl, 200, R"({"time":"2024-03-10 08:15","timezoneId":"UTC"})");
       },
       0.2, 10 + 1500, "Sunday, March 10, 2024"},
      // The device says 1 January: a first day's gift, dated by the device.
      {"down", [&](platform::FakeHttp& h) { h.failWith(kTimeUrl, "Connection refused"); }, 0.2,
       10 + 300, "Monday, January 1, 2024"},
      {"unreadable", [&](platform::FakeHttp& h) { h.answer(kTimeUrl, 200, "<html>"); }, 0.2,
       10 + 300, "Monday, January 1, 2024"},
      {"late", [](platform::FakeHttp& h) { h.hold(true); }, 3.1, 10 + 300,
       "Monday, January 1, 2024"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GiftScene g;
    dayTwoPaidOnNinthOfMarch(g);
    g.online = false;
    auto& http = static_cast<platform::FakeHttp&>(
        g.engine.services().set<platform::Http>(std::make_unique<platform::FakeHttp>()));
    g.engine.system<social::OnlineClient>().configure("http://svc.test");
    c.answer(http);
    g.visit(DateTime::fromParts(2024, 1, 1));
    EXPECT_EQ(g.store.getInt(keys::Coins), 10) << "nothing is paid before the day is known";
    g.seconds(c.wait);
    EXPECT_FALSE(g.gift->waitingForTime());
    EXPECT_EQ(g.store.getInt(keys::Coins), c.coins);
    EXPECT_EQ(g.store.getString(keys::LastGiftDateTime), c.lastGift);
    EXPECT_NE(g.text(), flow::DailyGift::kNoInternet);
    EXPECT_EQ(http.requested(), std::vector<std::string>{kTimeUrl});
  }
}
