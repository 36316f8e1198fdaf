// HTTP GET against a local server: answers, errors, limits, and never a blocked frame.
#include <gtest/gtest.h>

#include "platform/services/http.h"
#include "support/http_test_server.h"
#include "support/quiet_log.h"
#include "support/run_until.h"

using namespace platform;
using testing_support::HttpTestServer;
using testing_support::QuietLog;

namespace {

// Starts from a default HttpLimits, so a test that passes only a timeout in milliseconds keeps the
// service's own byte cap.
HttpLimits limits(long timeoutMs, std::size_t maxBytes = HttpLimits().maxBytes) {
  HttpLimits l;
  l.timeoutMs = timeoutMs;
  l.maxBytes = maxBytes;
  return l;
}

// Polls as the frame loop would, letting the network wake the loop instead of a sleep.
void pollUntilDone(CurlHttp& http, const HttpHandle& r) {
  // A failed ASSERT_TRUE leaves only this helper. The calling test then goes on and checks a
  // request that may be unfinished.
  ASSERT_TRUE(testing_support::runUntil(
      [&] {
        http.poll();
        // The second look at done() skips the wait when this very poll finished the request and no
        // more network events need come.
        if (!r->done()) http.wait(50);
      },
      [&] { return r->done(); }, 400, "the answer from " + r->url()));
}

class HttpTest : public ::testing::Test {
 protected:
  HttpTestServer server;
  QuietLog log;
  // Declared last so that it is destroyed first, while the log it refers to and the server its
  // requests go to still exist.
  CurlHttp http{log};
};

}  // namespace

TEST_F(HttpTest, ASuccessfulGetIsDoneInALaterPollWithTheText) {
  HttpHandle r = http.get(server.url("/ok"));
  EXPECT_FALSE(r->done()) << "get() must return before the transfer";
  pollUntilDone(http, r);
  EXPECT_EQ(r->error(), "");
  EXPECT_EQ(r->status(), 200);
  EXPECT_EQ(r->text(), "hello");
  // A finished request stops counting as active even while the test still holds its handle.
  EXPECT_EQ(http.active(), 0u);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(HttpTest, AnErrorStatusIsAnErrorWithTheBodyKept) {
  HttpHandle r = http.get(server.url("/missing"));
  pollUntilDone(http, r);
  EXPECT_EQ(r->status(), 404);
  EXPECT_EQ(r->error(), "HTTP 404");
  EXPECT_EQ(r->text(), "no such page");
  EXPECT_TRUE(log.contains("/missing"));
}

TEST_F(HttpTest, ASilentServerTimesOut) {
  HttpHandle r = http.get(server.url("/silent"), limits(200));
  pollUntilDone(http, r);
  // Status 0 means no HTTP status arrived, which tells a timeout from an error answer such as 404.
  EXPECT_EQ(r->status(), 0);
  EXPECT_NE(r->error().find("timed out"), std::string::npos) << r->error();
}

TEST_F(HttpTest, ResponsesOverTheSizeCapFailWithOrWithoutALength) {
  for (const char* path : {"/big", "/big-stream"}) {
    SCOPED_TRACE(path);
    HttpHandle r = http.get(server.url(path));
    pollUntilDone(http, r);
    // No limits are passed here, so the default cap applies: 1048576 bytes, which is 1024 * 1024.
    EXPECT_EQ(r->error(), "response larger than 1048576 bytes");
    EXPECT_EQ(r->text(), "");
  }
  // The body "hello" has 5 bytes, one more than the cap of 4. The 10000 ms timeout is long enough
  // to stay out of the way.
  HttpHandle small = http.get(server.url("/ok"), limits(10000, 4));
  pollUntilDone(http, small);
  EXPECT_EQ(small->error(), "response larger than 4 bytes");
}

TEST_F(HttpTest, OnlyHttpAndHttpsAreFetchedAlsoAfterARedirect) {
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://x", "/ok", ""}) {
    SCOPED_TRACE(url);
    HttpHandle r = http.get(url);
    // Even a URL that can be refused at sight is not finished by get(); the refusal is delivered
    // by the next poll, like any other result.
    EXPECT_FALSE(r->done());
    http.poll();
    ASSERT_TRUE(r->done());
    EXPECT_EQ(r->error(), "only http and https URLs are fetched");
  }
  // Must come before the redirect request below, which does reach the server and would be counted.
  EXPECT_EQ(server.requests(), 0);

  // The first address is plain http and passes the check on the URL, so this request has to fail
  // at the redirect. Only the presence of an error is checked, not its wording.
  HttpHandle r = http.get(server.url("/to-file"));
  pollUntilDone(http, r);
  EXPECT_NE(r->error(), "");
  EXPECT_EQ(r->text(), "");
}

TEST_F(HttpTest, SeveralRequestsRunAtOnce) {
  HttpHandle slow = http.get(server.url("/silent"), limits(300));
  HttpHandle a = http.get(server.url("/ok"));
  HttpHandle b = http.get(server.url("/missing"));
  // Each poll() drives the whole service, so waiting for one request also moves the others on; b
  // may be done before its own wait begins.
  pollUntilDone(http, a);
  pollUntilDone(http, b);
  EXPECT_EQ(a->text(), "hello");
  EXPECT_EQ(b->status(), 404);
  pollUntilDone(http, slow);
}

TEST(CurlHttpLifetime, RequestsStillRunningWhenTheServiceEndsAreCancelled) {
  HttpTestServer server;
  QuietLog log;
  // Declared outside the block so that the handle outlives the service and can still be read
  // afterwards.
  HttpHandle r;
  {
    CurlHttp http(log);
    r = http.get(server.url("/silent"));
    // One poll lets the service take up the request, so its destructor meets work in progress.
    http.poll();
  }
  EXPECT_TRUE(r->done());
  EXPECT_EQ(r->error(), "cancelled");
}

TEST(FakeHttp, AnswersFromItsTableOnThePollAfterTheRequest) {
  FakeHttp http;
  http.answer("http://time.test/now", 200, "{\"time\":\"2024-01-05 10:00\"}");
  http.failWith("http://down.test/", "could not connect");
  HttpHandle ok = http.get("http://time.test/now");
  // This URL is not in the table. It must finish with an error, since a request left open would
  // keep its caller waiting.
  HttpHandle unknown = http.get("http://other.test/");
  HttpHandle down = http.get("http://down.test/");
  EXPECT_FALSE(ok->done());
  http.poll();
  EXPECT_EQ(ok->text(), "{\"time\":\"2024-01-05 10:00\"}");
  EXPECT_TRUE(unknown->done());
  EXPECT_NE(unknown->error(), "");
  EXPECT_EQ(down->error(), "could not connect");
  // The list of requests holds all three, including the failed and the unknown one.
  EXPECT_EQ(http.requested().size(), 3u);
}

// Without libcurl the game plays on offline: requests fail with the loader's reason, said once.
TEST(CurlHttpLibrary, AMissingLibraryFailsEachRequestAndSaysWhyOnce) {
  QuietLog log;
  CurlHttp http(log, "libcurl-not-here.so.4");
  HttpHandle first = http.get("https://example.com/a");
  HttpHandle second = http.get("https://example.com/b");
  EXPECT_FALSE(first->done()) << "get() must not complete a request itself";
  pollUntilDone(http, first);
  pollUntilDone(http, second);
  for (const HttpHandle& r : {first, second})
    EXPECT_NE(r->error().find("libcurl-not-here.so.4"), std::string::npos) << r->error();
  // Asked for after the library is already known to be absent, this request must still end with an
  // error of its own.
  HttpHandle later = http.get("https://example.com/c");
  pollUntilDone(http, later);
  EXPECT_FALSE(later->error().empty());
  EXPECT_EQ(http.active(), 0u);
  int said = 0;
  for (const std::string& line : log.lines())
    said += line.find("no requests can be made") != std::string::npos;
  // Three requests failed but the log has one such line, so the notice belongs to the service and
  // not to each request.
  EXPECT_EQ(said, 1);
}
