/*
 * Turns a Request into a Response: handle applies the limits that hold for every path, route picks
 * a handler by path and method, and the handler works on the store and answers in JSON. Store
 * failures travel as StoreError up to handle, which makes them a 503. A sent run takes the longest
 * path: token, device limit, parsing, replay by the verifier, storing, then its claimed
 * achievements. What is stored and ranked comes from the replay's verdict.
 */
#include "server/api.h"

#include <sys/random.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/core/sha256.h"
#include "server/requests.h"
#include "social/achievements.h"

namespace server {

using nlohmann::json;

namespace {

// The board's order packs a score above a run's id (redis_store.cpp): scores stay below it.
constexpr int kScoreLimit = 1 << 20;
constexpr int kAroundSpan = 5;

Response jsonResponse(int status, const json& body) {
  Response r;
  r.status = status;
  r.body = body.dump();
  return r;
}

// getrandom may deliver fewer bytes than asked, so the loop goes on from `got` until the buffer is
// full. Each byte becomes two digits, high half first: 0xa7 gives "a7". A failure throws
// StoreError, so handle answers 503 and no weak token is made.
std::string randomHex(std::size_t bytes) {
  std::vector<unsigned char> raw(bytes);
  std::size_t got = 0;
  while (got < bytes) {
    const ssize_t n = getrandom(raw.data() + got, bytes - got, 0);
    if (n <= 0) throw StoreError("no randomness for a token");
    got += static_cast<std::size_t>(n);
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : raw) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

// The text must fit 40 bytes with its terminator; the longest format used here gives 20
// characters. gmtime_r fills a local tm, so connection threads do not share one.
std::string utcText(std::chrono::system_clock::time_point t, const char* format) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char text[40];
  std::strftime(text, sizeof text, format, &parts);
  return text;
}

json leaderJson(const std::vector<Leader>& rows) {
  // An explicit array, so that an empty board is sent as [] and not as null.
  json list = json::array();
  for (const Leader& l : rows)
    list.push_back({{"rank", l.rank},
                    {"name", l.name},
                    {"score", l.score},
                    {"world", l.world},
                    {"date", l.date},
                    {"run", l.run}});
  return json{{"leaders", list}};
}

}  // namespace

// Targets are inclusive: 100 coins meet a target of 100. Run kinds read only the verdict, the
// others only the tally, so the caller has to fill the tally before asking about those.
bool claimHolds(const social::AchievementKind& a, const Verdict& v, const Tally& tally) {
  switch (a.counts) {
    case social::Counts::RunCoins:
      return v.coins >= a.target;
    case social::Counts::RunScore:
      return v.score >= a.target;
    case social::Counts::SaveMes:
      return v.saveMes >= a.target;
    case social::Counts::Items: {
      // An item the device never collected has no entry and fails the claim.
      const auto it = tally.items.find(std::string(a.countKey));
      return it != tally.items.end() && it->second >= a.target;
    }
    case social::Counts::RunsInDay:
      // The game counts the runs of the phone's calendar day, whatever its zone: sent as they
      // end, ten such runs arrive within a day.
      return tally.recentRuns >= a.target;
  }
  return false;
}

Response errorResponse(int status, const std::string& message) {
  return jsonResponse(status, json{{"error", message}});
}

std::string tokenHash(const std::string& token) { return platform::sha256Hex(token); }

// The limits read options_, not the parameter, which has been moved from by then. This relies on
// options_ being declared before them in the class, since members are initialised in that order.
Api::Api(Store& store, Verifier& verifier, ApiOptions options)
    : store_(store),
      verifier_(verifier),
      options_(std::move(options)),
      byAddress_(options_.addressRate, options_.addressBurst),
      runsByDevice_(options_.runRate, options_.runBurst),
      newDevices_(options_.newDeviceRate, options_.newDeviceBurst) {}

// The checks go from cheap to costly, and a preflight is answered before the address limit, so it
// uses up none of the address's allowance. Only StoreError is caught here; other exceptions pass
// on to the caller.
Response Api::handle(const Request& r) {
  Response out;
  if (r.method == "OPTIONS") {
    out.status = 204;
  } else if (!byAddress_.take(r.remote)) {
    out = errorResponse(429, "too many requests from this address");
    out.headers.emplace_back("Retry-After", "1");
  } else if (r.body.size() > kMaxBody) {
    out = errorResponse(413, "the body is larger than 16 KB");
  } else {
    try {
      out = route(r);
    } catch (const StoreError& e) {
      if (options_.log) options_.log(std::string("store: ") + e.what());
      out = errorResponse(503, "the store is unavailable");
      out.headers.emplace_back("Retry-After", "5");
    }
  }
  out.headers.emplace_back("Cache-Control", "no-store");
  // Added to refusals as well, since without these headers a browser hides the status and message
  // from the game's page.
  cors(r, out);
  return out;
}

void Api::cors(const Request& r, Response& out) const {
  if (options_.origin.empty() || r.origin != options_.origin) return;
  out.headers.emplace_back("Access-Control-Allow-Origin", options_.origin);
  out.headers.emplace_back("Vary", "Origin");
  // Only the preflight needs these: the Authorization header and a JSON content type both make a
  // browser ask first. It may keep the answer for 600 seconds.
  if (r.method == "OPTIONS") {
    out.headers.emplace_back("Access-Control-Allow-Methods", "GET, POST");
    out.headers.emplace_back("Access-Control-Allow-Headers", "Authorization, Content-Type");
    out.headers.emplace_back("Access-Control-Max-Age", "600");
  }
}

Response Api::route(const Request& r) {
  const std::string& p = r.path;
  const bool get = r.method == "GET", post = r.method == "POST";
  // Tests the method after the path has matched, so a known path with the wrong method gives 405
  // and an unknown path 404.
  auto only = [&](bool method, auto&& handler) -> Response {
    if (!method) return errorResponse(405, "method not allowed");
    return handler();
  };
  if (p == "/v1/devices") return only(post, [&] { return newDevice(r); });
  if (p == "/v1/runs") return only(post, [&] { return postRun(r); });
  if (p == "/v1/leaders") return only(get, [&] { return leaders(r); });
  if (p == "/v1/leaders/around") return only(get, [&] { return around(r); });
  if (p == "/v1/time") return only(get, [&] { return time(); });
  if (p == "/v1/achievements") return only(get, [&] { return achievements(r); });
  constexpr std::string_view kRuns = "/v1/runs/";
  // The path must be longer than the prefix: "/v1/runs/abc" gives the id "abc", while a bare
  // "/v1/runs/" falls through to 404.
  if (p.size() > kRuns.size() && p.compare(0, kRuns.size(), kRuns) == 0)
    return only(get, [&] { return runCode(p.substr(kRuns.size())); });
  return errorResponse(404, "no such resource");
}

Response Api::newDevice(const Request& r) {
  if (!newDevices_.take(r.remote)) {
    Response out = errorResponse(429, "too many new devices from this address");
    out.headers.emplace_back("Retry-After", "60");
    return out;
  }
  // 8 bytes make a 16-digit id and 32 bytes a 64-digit token. The store receives only the token's
  // hash, so this answer is the one place the token appears and the device has to keep it.
  const std::string device = randomHex(8);
  const std::string token = randomHex(32);
  store_.addDevice(device, tokenHash(token));
  return jsonResponse(201, json{{"device", device}, {"token", token}});
}

// Everything that can refuse a run cheaply comes before the replay. The device's limit is taken
// before the body is parsed, so a malformed run counts against it too.
Response Api::postRun(const Request& r) {
  const std::optional<std::string> token = bearerToken(r.authorization);
  if (!token) return errorResponse(401, "a device token is needed (Authorization: Bearer …)");
  const std::optional<std::string> device = store_.deviceOfToken(tokenHash(*token));
  if (!device) return errorResponse(401, "the token belongs to no device");
  if (!runsByDevice_.take(*device)) {
    Response out = errorResponse(429, "too many runs from this device");
    out.headers.emplace_back("Retry-After", "5");
    return out;
  }
  auto parsed = parseRunRequest(r.body);
  if (auto* why = std::get_if<std::string>(&parsed)) return errorResponse(400, *why);
  const RunRequest& run = std::get<RunRequest>(parsed);
  if (const std::string why = nameProblem(run.name); !why.empty())
    return errorResponse(422, "name: " + why);

  // Gives the place back on every way out, including a refusal, a timeout or an exception from the
  // store. It lives until the function returns, so a run still counts as waiting while it is being
  // stored.
  struct Waiting {
    std::atomic<int>& n;
    ~Waiting() { --n; }
  } waiting{waiting_};
  // fetch_add returns the count before this run: with a maximum of 16, a run that finds 15 is
  // admitted and one that finds 16 is refused. The refused run has been counted as well, which the
  // guard undoes.
  const bool room = waiting_.fetch_add(1) < options_.maxWaitingRuns;
  std::optional<std::future<Verdict>> pending;
  if (room) pending = verifier_.submit(run.code);
  if (!pending || pending->wait_for(options_.verifyWait) != std::future_status::ready) {
    Response out = errorResponse(503, "the replays are busy; send the run again later");
    out.headers.emplace_back("Retry-After", "10");
    return out;
  }
  const Verdict v = pending->get();
  if (!v.ok) return errorResponse(422, "the run does not replay: " + v.reason);
  // The highest score accepted is 1048575, one below the limit.
  if (v.score < 0 || v.score >= kScoreLimit)
    return errorResponse(422, "the run does not replay: the score is out of range");

  RunEntry entry;
  entry.device = *device;
  entry.name = run.name;
  entry.world = v.world;
  // Read once, so that the date and the seconds in `at` describe the same moment even around
  // midnight.
  const auto now = options_.now();
  entry.date = utcText(now, "%Y-%m-%d");
  entry.code = run.code;
  entry.playHash = v.playHash;
  entry.score = v.score;
  entry.coins = v.coins;
  entry.distance = v.distance;
  entry.at = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
  entry.items = v.items;
  // Stored before the tally is taken, so this run counts towards its own claims. A copied run
  // leaves here, before any achievement is recorded.
  const Stored stored = store_.addRun(entry);
  if (stored.copied) return errorResponse(409, "this run was sent by another device first");

  std::vector<Achievement> proven;
  std::vector<std::string> accepted;
  const Tally tally =
      run.achievements.empty() ? Tally{} : store_.tally(*device, entry.at - kTallyWindow);
  // An unknown or unproven claim is skipped without failing the run; the sender learns from
  // "achievements" which ones held. A name sent twice is accepted once.
  for (const std::string& name : run.achievements) {
    const social::AchievementKind* kind = social::findAchievementKind(name);
    if (!kind || !claimHolds(*kind, v, tally)) continue;
    if (std::find(accepted.begin(), accepted.end(), kind->name) != accepted.end()) continue;
    proven.push_back({std::string(kind->name), stored.id, entry.date});
    accepted.emplace_back(kind->name);
  }
  store_.addAchievements(*device, proven);
  // Both statuses carry the same body, so a sender reads the id and rank alike whether or not the
  // store calls the run fresh.
  return jsonResponse(stored.fresh ? 201 : 200, json{{"id", stored.id},
                                                     {"score", v.score},
                                                     {"coins", v.coins},
                                                     {"distance", v.distance},
                                                     {"rank", stored.rank},
                                                     {"achievements", accepted}});
}

Response Api::leaders(const Request& r) {
  int limit = 10;
  // A limit outside the range is refused, not clamped; only a missing one falls back to 10.
  if (const auto it = r.query.find("limit"); it != r.query.end()) {
    const std::optional<int> n = parseCount(it->second, 1, 100);
    if (!n) return errorResponse(400, "limit: a number from 1 to 100 is needed");
    limit = *n;
  }
  return jsonResponse(200, leaderJson(store_.leaders(limit)));
}

Response Api::around(const Request& r) {
  const auto it = r.query.find("device");
  if (it == r.query.end() || !isDeviceId(it->second))
    return errorResponse(400, "device: a device id is needed");
  const std::vector<Leader> rows = store_.around(it->second, kAroundSpan);
  // The device's own row must be among those returned. Its rank is repeated at the top level
  // because leaderJson leaves device ids out, so the caller could not tell which row is its own.
  const auto own = std::find_if(rows.begin(), rows.end(),
                                [&](const Leader& l) { return l.device == it->second; });
  if (own == rows.end()) return errorResponse(404, "the device has no run on the board");
  json out = leaderJson(rows);
  out["rank"] = own->rank;
  return jsonResponse(200, out);
}

Response Api::runCode(const std::string& id) {
  // A malformed id gets the same answer as an unknown one, without asking the store.
  if (!isRunId(id)) return errorResponse(404, "no such run");
  const std::optional<std::string> code = store_.runCode(id);
  if (!code) return errorResponse(404, "no such run");
  return jsonResponse(200, json{{"code", *code}});
}

// In the form the daily gift reads: "time" as YYYY-MM-DD HH:MM. The service's day is UTC's for
// every player, so no setting of the phone moves it.
Response Api::time() {
  // One reading serves both forms, so they cannot disagree: "09:07" in the first goes with
  // "T09:07:42Z" in the second.
  const auto now = options_.now();
  return jsonResponse(200, json{{"time", utcText(now, "%Y-%m-%d %H:%M")},
                                {"utc", utcText(now, "%Y-%m-%dT%H:%M:%SZ")},
                                {"timezoneId", "UTC"}});
}

Response Api::achievements(const Request& r) {
  const auto it = r.query.find("device");
  if (it == r.query.end() || !isDeviceId(it->second))
    return errorResponse(400, "device: a device id is needed");
  // A device without achievements gets 200 with an empty list, unlike around, which answers 404
  // when there is no row.
  json list = json::array();
  for (const Achievement& a : store_.achievements(it->second))
    list.push_back({{"name", a.name}, {"run", a.run}, {"date", a.date}});
  return jsonResponse(200, json{{"achievements", list}});
}

}  // namespace server
