// spudrun-server itself, over HTTP on loopback ports: two processes on one Redis serve one
// board, the SQLite file keeps it across a restart, the log holds no token and no code, and
// what the HTTP layer answers by itself is in the API's form.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/log.h"
#include "platform/services/http.h"
#include "server_support.h"
#include "support/scratch_dir.h"

namespace {

using nlohmann::json;
using server_tests::Background;
using server_tests::Clock;

// The folder comes from SPUDRUN_BINARY_DIR. When that is unset the path is relative, so the tests
// must then run from the directory that holds build/release.
std::string serverProgram() {
  const char* dir = std::getenv("SPUDRUN_BINARY_DIR");
  return std::string(dir ? dir : "build/release") + "/spudrun-server";
}

// One finished exchange. The text is kept beside the parsed body so that a failed assertion can
// print what came back even when it was not JSON.
struct Answer {
  int status = 0;
  json body;
  std::string text;
};

// Turns the polled HTTP service into blocking calls, one request at a time, so a test can read its
// answers in order.
class Client {
 public:
  Client() { log_.setEcho(false); }
  // Nothing moves unless poll() is called, so this loop drives the transfer itself, waiting up to
  // 20 ms between rounds. The 15 s deadline is longer than the request's own 10 s timeout, so a
  // slow server normally ends as a finished call with a failed status rather than as a call still
  // open.
  Answer send(platform::HttpCall call) {
    const platform::HttpHandle h = http_.send(call, {.timeoutMs = 10000, .maxBytes = 1 << 20});
    const auto deadline = Clock::now() + std::chrono::seconds(15);
    while (!h->done() && Clock::now() < deadline) {
      http_.poll();
      http_.wait(20);
    }
    Answer a;
    // A non-fatal check, because gtest's fatal assertions need a function that returns void.
    EXPECT_TRUE(h->done()) << "no answer in 15 s from " << call.url;
    a.status = h->status();
    a.text = h->text();
    // With exceptions turned off, text that is not JSON gives a discarded value instead of a
    // throw. The start-up probes depend on this, since a server not yet listening sends no body at
    // all.
    a.body = json::parse(a.text, nullptr, false);
    return a;
  }
  Answer get(const std::string& url) {
    return send({.method = "GET", .url = url, .headers = {}, .body = {}});
  }
  Answer post(const std::string& url, const std::string& body, const std::string& token = {}) {
    platform::HttpCall c{.method = "POST", .url = url, .headers = {}, .body = body};
    c.headers.emplace_back("Content-Type", "application/json");
    // An empty token leaves the header out altogether, which is how a device is first registered.
    if (!token.empty()) c.headers.emplace_back("Authorization", "Bearer " + token);
    return send(c);
  }

 private:
  // Must stay declared before http_, which is built with a reference to it and is destroyed first.
  platform::Log log_;
  platform::CurlHttp http_{log_};
};

// spudrun-server on a port of its own; ready once it tells the time.
class ServerProcess {
 public:
  // Starts the process and blocks until it answers. A server that never does is recorded as a
  // failure with its log, but the constructor still returns, so the test body goes on and its own
  // assertions fail too. The name also names the log file, so two servers in one folder need
  // different names.
  ServerProcess(const std::filesystem::path& folder, const std::string& name,
                std::vector<std::string> store)
      : port_(server_tests::freePort()), errors_(folder / (name + ".err")) {
    std::vector<std::string> argv = {serverProgram(), "--port", std::to_string(port_), "--workers",
                                     "2"};
    argv.insert(argv.end(), store.begin(), store.end());
    process_ = std::make_unique<Background>(argv, errors_);
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    Client probe;
    // The deadline is looked at only between probes, so a single slow probe can carry the wait
    // past 10 s.
    while (Clock::now() < deadline)
      if (probe.get(url("/v1/time")).status == 200) return;
    ADD_FAILURE() << name << " did not answer within 10 s:\n" << log();
  }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Reads the file afresh on each call, so the result holds only what the process has written by
  // then. Call stop() first when the whole log matters.
  std::string log() const {
    std::ifstream in(errors_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  int stop() { return process_->stop(); }

 private:
  int port_;
  std::filesystem::path errors_;
  std::unique_ptr<Background> process_;
};

// Built through the JSON library so that quotes or backslashes in a name or code are escaped.
std::string runBody(const std::string& name, const std::string& code) {
  return json{{"name", name}, {"code", code}}.dump();
}

TEST(ServerProcess, TwoServersOnOneRedisServeOneBoard) {
  testing_support::ScratchDir dir;
  server_tests::RedisProcess redis(dir.path());
  ASSERT_TRUE(redis.ready());
  ServerProcess a(dir.path(), "a", {"--redis", redis.url()});
  ServerProcess b(dir.path(), "b", {"--redis", redis.url()});
  Client client;

  // A device made on one server posts on the other.
  const Answer device = client.post(a.url("/v1/devices"), "");
  // Fatal, because the token is read from the body next and an error answer would not have one.
  ASSERT_EQ(device.status, 201) << device.text;
  const std::string token = device.body["token"];
  const Answer one =
      client.post(b.url("/v1/runs"), runBody("Ann", server_tests::noInputCode(41)), token);
  ASSERT_EQ(one.status, 201) << one.text;
  const std::string other = client.post(b.url("/v1/devices"), "").body["token"];
  const Answer two =
      client.post(a.url("/v1/runs"), runBody("Bob", server_tests::noInputCode(43)), other);
  ASSERT_EQ(two.status, 201) << two.text;

  const Answer fromA = client.get(a.url("/v1/leaders?limit=10"));
  const Answer fromB = client.get(b.url("/v1/leaders?limit=10"));
  ASSERT_EQ(fromA.status, 200);
  // The whole bodies are compared, so a difference in order, rank or any other field between the
  // two servers fails here.
  EXPECT_EQ(fromA.body, fromB.body);
  ASSERT_EQ(fromA.body["leaders"].size(), 2u);
  // The id was given out by b and is looked up through a, so ids have to be shared as well as the
  // ranking.
  EXPECT_EQ(client.get(a.url("/v1/runs/" + one.body["id"].get<std::string>())).body["code"],
            server_tests::noInputCode(41));
  EXPECT_EQ(a.stop(), 0);
  EXPECT_EQ(b.stop(), 0);
}

TEST(ServerProcess, TheSqliteFileKeepsTheBoardAndTheLogKeepsNoTokenNorCode) {
  testing_support::ScratchDir dir;
  const std::string db = (dir.path() / "board.sqlite3").string();
  const std::string code = server_tests::noInputCode(47);
  std::string token;
  std::string log;
  {
    ServerProcess s(dir.path(), "first", {"--db", db});
    Client client;
    token = client.post(s.url("/v1/devices"), "").body["token"];
    ASSERT_EQ(client.post(s.url("/v1/runs"), runBody("Ann", code), token).status, 201);
    // A refused run and a bad token are logged as well, without what they carried.
    EXPECT_EQ(client.post(s.url("/v1/runs"), runBody("Ann", code + "x"), token).status, 422);
    EXPECT_EQ(client.post(s.url("/v1/runs"), runBody("Ann", code), std::string(64, 'f')).status,
              401);
    EXPECT_EQ(s.stop(), 0);
    // Read after stop(), when the process can write no more, and before the scope ends, because
    // the database is opened again by a second process below.
    log = s.log();
  }
  // Shows that requests do reach the log. Without it the three absence checks below would pass on
  // an empty file.
  EXPECT_NE(log.find("POST /v1/runs 201"), std::string::npos) << log;
  EXPECT_EQ(log.find(token), std::string::npos);
  // A prefix is enough to look for: it catches a code that was logged whole and one that was cut
  // short.
  EXPECT_EQ(log.find(code.substr(0, 24)), std::string::npos);
  EXPECT_EQ(log.find(std::string(64, 'f')), std::string::npos);

  ServerProcess again(dir.path(), "second", {"--db", db});
  Client client;
  const Answer board = client.get(again.url("/v1/leaders"));
  ASSERT_EQ(board.body["leaders"].size(), 1u);
  EXPECT_EQ(board.body["leaders"][0]["name"], "Ann");
}

// The body is 17 * 1024 = 17408 bytes against a limit of 16384. It carries no token and is not
// JSON, yet 413 is expected, so the size has to be judged before either of those.
TEST(ServerProcess, WhatTheHttpLayerRefusesIsAnsweredAsTheApiAnswers) {
  testing_support::ScratchDir dir;
  ServerProcess s(dir.path(), "s", {"--db", (dir.path() / "b.sqlite3").string()});
  Client client;
  const Answer big = client.post(s.url("/v1/runs"), std::string(17 * 1024, 'x'));
  EXPECT_EQ(big.status, 413);
  EXPECT_EQ(big.body["error"], "the body is larger than 16 KB");
  const Answer none = client.get(s.url("/v2/leaders"));
  EXPECT_EQ(none.status, 404);
  EXPECT_TRUE(none.body.contains("error"));
}

TEST(ServerProcess, BadArgumentsAndAStoreThatCannotOpenStopIt) {
  testing_support::ScratchDir dir;
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  // Exit status 2 means the arguments were refused, 1 that they were accepted but the store could
  // not be opened. Naming both stores must give 2, so that choice is rejected before any
  // connection is tried.
  const std::vector<Case> cases = {
      {{"--port", "http"}, 2},
      {{"--db", "x.sqlite3", "--redis", "redis://127.0.0.1:1"}, 2},
      {{"--bogus"}, 2},
      {{"--redis", "redis://127.0.0.1:" + std::to_string(server_tests::freePort())}, 1},
      {{"--db", (dir.path() / "no" / "such" / "folder.sqlite3").string()}, 1},
  };
  for (const Case& c : cases) {
    // The remainder keeps the index in range: a lone "--bogus" gives 1 % 1 = 0 and is printed
    // twice, while longer cases give 1 and show their value.
    SCOPED_TRACE(c.args[0] + " " + c.args[1 % c.args.size()]);
    std::vector<std::string> argv = {serverProgram(), "--port", "0"};
    // The case's arguments come after the default port, so in the first case "--port" appears
    // twice and the later, malformed value must still be refused.
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    Background p(argv, dir.path() / "bad.err");
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    // The process has to end by itself. Waiting first means the status collected by stop() is the
    // program's own and not the result of being stopped.
    while (p.running() && Clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(p.running()) << "still running after 10 s";
    EXPECT_EQ(p.stop(), c.status);
  }
}

}  // namespace
