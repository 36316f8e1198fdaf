// The games service's figures, on loopback only, each part bounded in count and in time:
//  1. verified runs a second on one core: three-minute runs of the soak bot, decoded and replayed
//     as the replay workers do, on this thread alone (pinned to one CPU);
//  2. memory per 100,000 stored runs on each store (the codes those of three-minute runs), of
//     100,000 devices with one run each and of 1,000 devices with a hundred each: the SQLite
//     file's bytes, Redis's used memory;
//  3. GET /v1/leaders?limit=100 against spudrun-server on each store, holding that board, at
//     1,000 and 5,000 requests a second, open loop: each request has its time in the schedule and
//     its latency counts from there, so a server that falls behind is seen to.
// Every server and redis-server started here is stopped before the next part.
#include <httplib.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/sha256.h"
#include "record/run_record.h"
#include "server/redis_store.h"
#include "server/server_support.h"
#include "server/sqlite_store.h"
#include "server/verifier.h"
#include "support/scratch_dir.h"

namespace {

using Clock = std::chrono::steady_clock;
using server_tests::Background;
using server_tests::RedisProcess;

constexpr std::uint32_t kThreeMinutes = 3 * 60 * 60;
constexpr int kStoredRuns = 100000;

double secondsSince(Clock::time_point t) {
  return std::chrono::duration<double>(Clock::now() - t).count();
}

// --- 1. Replays.

std::vector<std::string> threeMinuteCodes() {
  std::vector<std::string> codes;
  const char* worlds[] = {"FarmWorld", "SnowWorld", "NigthWorld"};
  for (std::uint64_t seed = 1; seed <= 12 && codes.size() < 3; ++seed) {
    const record::RunRecord r = server_tests::botRun(seed, kThreeMinutes, worlds[codes.size()]);
    // The bot dies now and then before its three minutes; such a run is no three-minute one.
    if (r.steps >= kThreeMinutes) codes.push_back(record::toCode(r));
  }
  return codes;
}

void replays(const std::vector<std::string>& codes) {
  cpu_set_t was;
  sched_getaffinity(0, sizeof was, &was);
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(sched_getcpu(), &one);
  sched_setaffinity(0, sizeof one, &one);

  const auto start = Clock::now();
  int runs = 0;
  std::uint64_t steps = 0;
  // At most 60 replays or 30 seconds, whichever comes first.
  while (runs < 60 && secondsSince(start) < 30) {
    const server::Verdict v =
        server::verifyCode(codes[static_cast<std::size_t>(runs) % codes.size()]);
    if (!v.ok) {
      std::printf("replay refused: %s\n", v.reason.c_str());
      return;
    }
    steps += v.steps;
    ++runs;
  }
  const double seconds = secondsSince(start);
  std::size_t bytes = 0;
  for (const std::string& c : codes) bytes += c.size();
  std::printf(
      "verified three-minute runs: %.2f a second on one core (%d in %.1f s, %.0f steps a "
      "second, %.1f ms a run; codes of %zu bytes on average)\n",
      runs / seconds, runs, seconds, static_cast<double>(steps) / seconds, 1000 * seconds / runs,
      bytes / codes.size());

  sched_setaffinity(0, sizeof was, &was);
}

// --- 2. Filling a store.

// Run i of a fill over `devices` devices.
server::RunEntry entryFor(int i, const std::vector<std::string>& codes, int devices = kStoredRuns) {
  server::RunEntry e;
  char device[17];
  std::snprintf(device, sizeof device, "%016x", i % devices);
  e.device = device;
  e.name = "Runner" + std::to_string(i % 100000);
  e.world = "FarmWorld";
  e.date = "2027-01-02";
  // A code of its own for each run (a device's same code twice is one run), as long as a real
  // one: the stores keep it as text and do not read it.
  e.code = codes[static_cast<std::size_t>(i) % codes.size()];
  const std::string tag = std::to_string(i);
  e.code.replace(e.code.size() - tag.size(), tag.size(), tag);
  e.playHash = platform::sha256Hex(e.code);
  // Rising, so each run is the new best: the fill measures what is kept, not the rank count.
  e.score = 10 + i;
  e.coins = 900;
  e.distance = e.score / 10.0;
  e.at = 1798915590 + i;
  e.items = {{"Eggs", 2}, {"Kirpas", 1}};
  return e;
}

// Fills from `threads` threads (a store is shared by the HTTP threads as well); false when the
// fill went over its time.
bool fill(server::Store& store, const std::vector<std::string>& codes, int threads,
          int devices = kStoredRuns) {
  const auto start = Clock::now();
  std::atomic<int> next{0};
  std::atomic<bool> late{false};
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t)
    pool.emplace_back([&] {
      for (int i = next++; i < kStoredRuns && !late; i = next++) {
        const server::RunEntry e = entryFor(i, codes, devices);
        if (i < devices)
          store.addDevice(e.device, platform::sha256Hex("token" + std::to_string(i)));
        store.addRun(e);
        if (secondsSince(start) > 300) late = true;
      }
    });
  for (std::thread& t : pool) t.join();
  std::printf("  filled with %d runs of %d devices in %.1f s\n", kStoredRuns, devices,
              secondsSince(start));
  return !late;
}

long long infoField(int port, const std::string& field) {
  const std::string info = server_tests::redisInline(port, "INFO memory");
  const std::size_t at = info.find(field + ":");
  return at == std::string::npos ? -1 : std::stoll(info.substr(at + field.size() + 1));
}

// --- 3. Reading the board.

// The port a spudrun-server tells on its first line, waited for at most ten seconds.
int serverPort(const std::filesystem::path& errors) {
  const std::regex listening("listening on http://[0-9.]+:([0-9]+)");
  const auto start = Clock::now();
  while (secondsSince(start) < 10) {
    std::ifstream in(errors);
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
      if (std::regex_search(line, m, listening)) return std::stoi(m[1]);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return 0;
}

void leaders(int port, int rate, double seconds) {
  constexpr int kClients = 8;
  const int total = static_cast<int>(rate * seconds);
  const auto start = Clock::now() + std::chrono::milliseconds(100);
  const auto gap = std::chrono::duration<double>(1.0 / rate);
  std::vector<std::vector<double>> latencies(kClients);
  std::atomic<int> failures{0};
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c)
    clients.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", port);
      client.set_keep_alive(true);
      client.set_connection_timeout(2);
      client.set_read_timeout(5);
      for (int i = c; i < total; i += kClients) {
        const auto due = start + std::chrono::duration_cast<Clock::duration>(gap * i);
        std::this_thread::sleep_until(due);
        const auto got = client.Get("/v1/leaders?limit=100");
        if (!got || got->status != 200 || got->body.size() < 1000) ++failures;
        latencies[static_cast<std::size_t>(c)].push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - due).count());
        // The whole part ends within twice its time, however slow the answers.
        if (Clock::now() > start + std::chrono::duration<double>(2 * seconds + 5)) break;
      }
    });
  for (std::thread& t : clients) t.join();
  std::vector<double> all;
  for (const auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
  std::sort(all.begin(), all.end());
  if (all.empty()) return;
  auto at = [&](double q) {
    return all[std::min(all.size() - 1, static_cast<std::size_t>(q * all.size()))];
  };
  std::printf(
      "  GET /v1/leaders?limit=100 at %5d a second: p50 %.2f ms, p99 %.2f ms, max %.1f ms "
      "(%zu requests, %d failed)\n",
      rate, at(0.50), at(0.99), all.back(), all.size(), failures.load());
}

void serveAndRead(const std::vector<std::string>& args, const std::filesystem::path& folder) {
  const std::filesystem::path errors = folder / "server.err";
  std::vector<std::string> argv = {SPUDRUN_SERVER,     "--port",    "0",
                                   "--no-rate-limits", "--workers", "1"};
  argv.insert(argv.end(), args.begin(), args.end());
  Background server(argv, errors);
  const int port = serverPort(errors);
  if (port == 0) {
    std::printf("  spudrun-server did not start within 10 s\n");
    return;
  }
  // A second of warming (connections, caches) at the lower rate, not counted.
  {
    httplib::Client warm("127.0.0.1", port);
    for (int i = 0; i < 200; ++i) warm.Get("/v1/leaders?limit=100");
  }
  for (int rate : {1000, 5000}) leaders(port, rate, 5);
  server.stop();
}

}  // namespace

int main() {
  std::printf("making three-minute runs with the soak bot...\n");
  const std::vector<std::string> codes = threeMinuteCodes();
  if (codes.empty()) {
    std::printf("the bot made no three-minute run\n");
    return 1;
  }
  replays(codes);

  testing_support::ScratchDir folder;

  std::printf("SQLite:\n");
  {
    const std::string file = (folder.path() / "board.sqlite3").string();
    {
      server::SqliteStore store(file);
      if (!fill(store, codes, 1)) return 1;
      // The cost of a rank near the bottom of this board, as a run that scores little pays it.
      server::RunEntry low = entryFor(kStoredRuns, codes, kStoredRuns + 1);
      low.score = 5;
      const auto t = Clock::now();
      const server::Stored s = store.addRun(low);
      std::printf("  a run ranked %lld of %d: %.2f ms to keep and rank\n",
                  static_cast<long long>(s.rank), kStoredRuns + 1, 1000 * secondsSince(t));
    }
    // The file alone, its write-ahead log folded in.
    {
      server::SqliteStore store(file);
      store.leaders(1);
    }
    const double bytes = static_cast<double>(std::filesystem::file_size(file));
    std::printf("  %d stored runs: %.1f MB on disk, %.0f bytes a run\n", kStoredRuns, bytes / 1e6,
                bytes / kStoredRuns);
    serveAndRead({"--db", file}, folder.path());
    const std::string few = (folder.path() / "few.sqlite3").string();
    {
      server::SqliteStore store(few);
      if (!fill(store, codes, 1, 1000)) return 1;
    }
    {
      server::SqliteStore store(few);
      store.leaders(1);
    }
    const double fewBytes = static_cast<double>(std::filesystem::file_size(few));
    std::printf("  %d stored runs of 1,000 devices: %.1f MB on disk, %.0f bytes a run\n",
                kStoredRuns, fewBytes / 1e6, fewBytes / kStoredRuns);
  }

  std::printf("Redis:\n");
  {
    RedisProcess redis(folder.path());
    if (!redis.ready()) return 1;
    const long long before = infoField(redis.port(), "used_memory");
    {
      server::RedisStore store(redis.url(), "spudrun:", 8);
      if (!fill(store, codes, 8)) return 1;
      server::RunEntry low = entryFor(kStoredRuns, codes, kStoredRuns + 1);
      low.score = 5;
      const auto t = Clock::now();
      const server::Stored s = store.addRun(low);
      std::printf("  a run ranked %lld of %d: %.2f ms to keep and rank\n",
                  static_cast<long long>(s.rank), kStoredRuns + 1, 1000 * secondsSince(t));
    }
    const long long after = infoField(redis.port(), "used_memory");
    const long long rss = infoField(redis.port(), "used_memory_rss");
    std::printf("  %d stored runs: %.1f MB used (%.1f MB resident), %.0f bytes a run\n",
                kStoredRuns, static_cast<double>(after - before) / 1e6,
                static_cast<double>(rss) / 1e6, static_cast<double>(after - before) / kStoredRuns);
    serveAndRead({"--redis", redis.url()}, folder.path());
    const long long beforeFew = infoField(redis.port(), "used_memory");
    {
      server::RedisStore store(redis.url(), "few:", 8);
      if (!fill(store, codes, 8, 1000)) return 1;
    }
    const long long afterFew = infoField(redis.port(), "used_memory");
    std::printf("  %d stored runs of 1,000 devices: %.1f MB used, %.0f bytes a run\n", kStoredRuns,
                static_cast<double>(afterFew - beforeFew) / 1e6,
                static_cast<double>(afterFew - beforeFew) / kStoredRuns);
  }
  return 0;
}
