/*
 * Sends finished runs to the games service and reads the world board and race runs back, without
 * holding up a frame. Runs wait in a queue kept as JSON in the progress store, so they outlast the
 * program. Each frame takes the finished answers first, then starts at most one send: the device's
 * registration while no token is held, otherwise the run at the front. A run leaves the queue when
 * it is accepted or refused; other failures keep it and wait under a growing backoff. The board,
 * the device's place and a race run have request slots of their own, outside that backoff.
 */
#include "social/online.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "persistence/keys.h"
#include "persistence/progress.h"
#include "platform/services/device.h"
#include "social/player_name.h"

namespace social {

namespace k = persistence::keys;
using nlohmann::json;

namespace {

// Seconds before a failed send is tried again: doubling from the first to the last.
constexpr double kFirstWait = 2;
// The waits go 2, 4, 8, 16, 32, 64 and then stay at 120, where the next doubling would give 128.
constexpr double kLongestWait = 120;
constexpr long kRunTimeoutMs = 15000;  // the service replays the run before it answers
constexpr long kTimeoutMs = 8000;
constexpr std::size_t kMaxAnswer = 512 * 1024;  // a run's code, at most 256 KB, in JSON
constexpr int kBoardSize = 100;

// Never throws: what the network or a damaged store gives is not trusted.
json parsed(std::string_view text) {
  // The parser takes a zero byte for the end of its input, so a text cut short by one could
  // otherwise pass as whole.
  if (text.find('\0') != std::string_view::npos) return json();
  // Bad text gives a discarded value, neither object nor array, which the readers below treat as
  // an empty answer.
  return json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
}

// A missing key, a value of another type and a document that is no object all read as empty, so
// callers need only one check.
std::string textOf(const json& o, const char* key) {
  if (!o.is_object()) return {};
  const auto it = o.find(key);
  return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Only whole numbers count: 12 is read as 12, but 12.0 or "12" gives 0.
std::int64_t numberOf(const json& o, const char* key) {
  if (!o.is_object()) return 0;
  const auto it = o.find(key);
  return it != o.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
}

// The service's {"error":"…"}, or the transfer's own failure.
std::string whyFailed(const platform::HttpRequest& r) {
  const std::string said = textOf(parsed(r.text()), "error");
  return said.empty() ? r.error() : said;
}

// Damage costs only the entry it is in: one without a code is skipped, as there would be nothing
// to send, and the rest are still read.
std::vector<QueuedRun> readQueue(const std::string& text) {
  std::vector<QueuedRun> runs;
  const json list = parsed(text);
  if (!list.is_array()) return runs;
  for (const json& one : list) {
    QueuedRun r;
    r.code = textOf(one, "code");
    if (r.code.empty()) continue;
    // Clamped while still 64 bits wide, so that the cast to int cannot overflow.
    r.score = static_cast<int>(std::clamp<std::int64_t>(numberOf(one, "score"), 0, 1 << 30));
    if (const auto it = one.find("achievements"); it != one.end() && it->is_array())
      for (const json& a : *it)
        if (a.is_string()) r.achievements.push_back(a.get<std::string>());
    runs.push_back(std::move(r));
  }
  return runs;
}

std::vector<WorldRow> readLeaders(const json& doc) {
  std::vector<WorldRow> rows;
  if (!doc.is_object()) return rows;
  const auto it = doc.find("leaders");
  if (it == doc.end() || !it->is_array()) return rows;
  for (const json& one : *it) {
    WorldRow r;
    r.rank = numberOf(one, "rank");
    r.name = textOf(one, "name");
    r.score = static_cast<int>(std::clamp<std::int64_t>(numberOf(one, "score"), 0, 1 << 30));
    r.world = textOf(one, "world");
    r.date = textOf(one, "date");
    r.run = textOf(one, "run");
    // Ranks start at 1, so a row whose rank is missing or unreadable, read as 0, is left out.
    if (r.rank > 0) rows.push_back(std::move(r));
  }
  return rows;
}

}  // namespace

OnlineClient* onlineClient(platform::Engine& engine) { return engine.findSystem<OnlineClient>(); }

std::vector<QueuedRun> storedQueue(platform::Engine& engine) {
  return readQueue(persistence::progress(engine).getString(k::OnlineQueue));
}

// Trailing slashes go because the request paths begin with one, and so that the same server
// written either way compares equal to the stored one. An empty server means offline; the stored
// token is then left alone and still serves when that server is set again.
void OnlineClient::configure(std::string server) {
  while (!server.empty() && server.back() == '/') server.pop_back();
  server_ = std::move(server);
  boardState_ = online() ? BoardState::Loading : BoardState::Offline;
  backoff_ = {};
  if (!online()) return;
  // A token is the password of one service's device: pointed at another service, the game
  // makes itself known there afresh, and the first one's token is never sent elsewhere.
  auto& store = persistence::progress(engine_);
  if (store.getString(k::OnlineServer) == server_) return;
  // The queue is not among the deleted keys: runs still waiting go to the new service once the
  // device has a token there.
  for (auto key : {k::OnlineToken, k::OnlineDevice, k::OnlineBest}) store.deleteKey(key);
  store.deleteKey(k::OnlineRank);
  store.setString(k::OnlineServer, server_);
}

double OnlineClient::now() const { return engine_.time().unscaledTime(); }

platform::Http* OnlineClient::http() { return engine_.services().find<platform::Http>(); }

// --- The queue

std::vector<QueuedRun> OnlineClient::queue() const {
  return readQueue(persistence::progress(engine_).getString(k::OnlineQueue));
}

// An empty queue is stored as an empty string, which readQueue turns back into no runs.
void OnlineClient::writeQueue(const std::vector<QueuedRun>& runs) {
  json list = json::array();
  for (const QueuedRun& r : runs)
    list.push_back({{"code", r.code}, {"score", r.score}, {"achievements", r.achievements}});
  persistence::progress(engine_).setString(k::OnlineQueue, runs.empty() ? "" : list.dump());
}

// The new run joins before the size is checked, so it may itself be the one dropped. Of several
// equal lowest scores the oldest goes: with 300, 120, 120 it is the first 120. Clearing only the
// backoff's time and not its length means that another failure still doubles the wait.
void OnlineClient::submit(const std::string& code, int score,
                          std::vector<std::string> achievements) {
  if (code.empty()) return;
  std::vector<QueuedRun> runs = queue();
  runs.push_back({code, score, std::move(achievements)});
  if (runs.size() > kMaxQueuedRuns) {
    const auto lowest = std::min_element(
        runs.begin(), runs.end(), [](const auto& a, const auto& b) { return a.score < b.score; });
    engine_.log().write("online: the queue is full; a run of score " +
                        std::to_string(lowest->score) + " is not sent");
    runs.erase(lowest);
  }
  writeQueue(runs);
  // The game over's own writes were committed as its step ended, before the recorder told
  // this one: written at once too, so a program that ends now keeps the run.
  persistence::progress(engine_).save();
  // A new run is worth a try at once, even while an earlier failure waits.
  backoff_.after = 0;
}

std::int64_t OnlineClient::lastRank() const {
  return persistence::progress(engine_).getInt(k::OnlineRank);
}

// OnlineBest holds the score, a blank and the run's id: "5000 42" gives "42". Without a blank
// there is no known run.
std::string OnlineClient::ownRun() const {
  const std::string best = persistence::progress(engine_).getString(k::OnlineBest);
  const std::size_t blank = best.find(' ');
  return blank == std::string::npos ? std::string() : best.substr(blank + 1);
}

// Worked out at each send, so a changed name also goes with runs queued before the change.
std::string OnlineClient::name() const {
  const auto* device = engine_.services().find<platform::Device>();
  return nameOrSuggestion(persistence::progress(engine_).getString(k::PlayerName),
                          device ? device->uniqueIdentifier() : std::string());
}

std::vector<std::pair<std::string, std::string>> OnlineClient::headers(bool withToken) const {
  std::vector<std::pair<std::string, std::string>> h = {{"Content-Type", "application/json"}};
  if (withToken)
    h.emplace_back("Authorization",
                   "Bearer " + persistence::progress(engine_).getString(k::OnlineToken));
  return h;
}

// --- Each frame: one answer taken, one request sent

void OnlineClient::afterInput() {
  // Answers come before sending, so a slot freed in this frame can carry the next request at once.
  if (!online() || !http()) return;
  takeAnswers();
  if (!request_) sendNext();
}

void OnlineClient::takeAnswers() {
  if (request_ && request_->done()) {
    // The handlers read request_, so it is cleared only after them.
    if (sending_ == Sending::Device) deviceAnswered();
    if (sending_ == Sending::Run) runAnswered();
    request_ = nullptr;
    sending_ = Sending::None;
  }
  if (boardRequest_ && boardRequest_->done()) boardAnswered();
  if (aroundRequest_ && aroundRequest_->done()) aroundAnswered();
  if (runRequest_ && runRequest_->done()) {
    std::optional<std::string> code;
    if (runRequest_->error().empty())
      if (std::string c = textOf(parsed(runRequest_->text()), "code"); !c.empty())
        code = std::move(c);
    if (!code)
      engine_.log().write("online: the run for a race cannot be had: " + whyFailed(*runRequest_));
    runRequest_ = nullptr;
    // Taken out first: the handler may ask for another run.
    auto done = std::move(runDone_);
    runDone_ = nullptr;
    if (done) done(std::move(code));
  }
}

void OnlineClient::sendNext() {
  // One wait covers both registration and runs, since both go to the same service.
  if (now() < backoff_.after) return;
  auto& store = persistence::progress(engine_);
  if (store.getString(k::OnlineToken).empty()) {
    // A device without runs to send need not make itself known yet.
    if (queue().empty()) return;
    sending_ = Sending::Device;
    request_ = http()->send(
        {.method = "POST", .url = server_ + "/v1/devices", .headers = headers(false), .body = "{}"},
        {.timeoutMs = kTimeoutMs, .maxBytes = kMaxAnswer});
    return;
  }
  const std::vector<QueuedRun> runs = queue();
  if (runs.empty()) return;
  const QueuedRun& run = runs.front();
  const json body = {{"name", name()}, {"code", run.code}, {"achievements", run.achievements}};
  sending_ = Sending::Run;
  // Kept apart from the queue, which submit may change before the answer comes.
  sentCode_ = run.code;
  request_ = http()->send({.method = "POST",
                           .url = server_ + "/v1/runs",
                           .headers = headers(true),
                           .body = body.dump()},
                          {.timeoutMs = kRunTimeoutMs, .maxBytes = kMaxAnswer});
}

// Doubles the wait at each failure in a row; a wait of 0 marks the first one after a success.
void OnlineClient::later(const std::string& why) {
  backoff_.wait = backoff_.wait == 0 ? kFirstWait : std::min(kLongestWait, backoff_.wait * 2);
  backoff_.after = now() + backoff_.wait;
  engine_.log().write("online: " + why + "; tried again in " +
                      std::to_string(static_cast<int>(backoff_.wait)) + " s");
}

// Both the id and the token are needed; with only one, nothing is stored and the registration is
// tried again. Success clears the backoff, so the waiting run can leave in the same frame.
void OnlineClient::deviceAnswered() {
  const json doc = request_->error().empty() ? parsed(request_->text()) : json();
  const std::string device = textOf(doc, "device"), token = textOf(doc, "token");
  if (device.empty() || token.empty()) {
    later("the service gave no device token (" + whyFailed(*request_) + ")");
    return;
  }
  auto& store = persistence::progress(engine_);
  store.setString(k::OnlineDevice, device);
  store.setString(k::OnlineToken, token);
  backoff_ = {};
}

// The status decides what becomes of the run: 2xx stores the place and drops it, 401 keeps it and
// gives up the token, any other 4xx but 429 drops it, and everything else, a failed transfer
// included, keeps it for later.
void OnlineClient::runAnswered() {
  const int status = request_->status();
  auto& store = persistence::progress(engine_);
  const auto dropSent = [&] {
    std::vector<QueuedRun> runs = queue();
    // Looked up by code, since a full queue may have lost this run while it was under way; then
    // nothing is erased.
    const auto it = std::find_if(runs.begin(), runs.end(),
                                 [&](const QueuedRun& r) { return r.code == sentCode_; });
    if (it != runs.end()) runs.erase(it);
    writeQueue(runs);
  };
  if (status >= 200 && status < 300) {
    const json doc = parsed(request_->text());
    if (const std::int64_t rank = numberOf(doc, "rank"); rank > 0)
      store.setInt(k::OnlineRank, static_cast<int>(std::min<std::int64_t>(rank, 1 << 30)));
    // The device's best run is its row on the board.
    const std::int64_t score = numberOf(doc, "score");
    const std::string id = textOf(doc, "id");
    const std::string best = store.getString(k::OnlineBest);
    // atoll stops at the blank, so "5000 42" gives 5000. With nothing stored, -1 lets even a run
    // of score 0 become the best.
    const long long bestScore = best.empty() ? -1 : std::atoll(best.c_str());
    // A tie keeps the earlier run, as the board ranks the first to reach a score higher.
    if (!id.empty() && score > bestScore)
      store.setString(k::OnlineBest, std::to_string(score) + " " + id);
    dropSent();
    backoff_ = {};
    return;
  }
  if (status == 401) {
    // The service no longer knows the token (a new store): a new one, and the run again.
    store.setString(k::OnlineToken, "");
    store.setString(k::OnlineDevice, "");
    // The run stays queued; with the token empty, the next send registers the device first.
    later("the service did not know this device");
    return;
  }
  // The same run would be refused again, so it must not block those behind it. 429 means too many
  // requests and says nothing against the run, so it is retried.
  if (status >= 400 && status < 500 && status != 429) {
    engine_.log().write("online: the service refused a run (" + std::to_string(status) +
                        "): " + whyFailed(*request_));
    dropSent();
    return;
  }
  later("a run could not be sent (" + whyFailed(*request_) + ")");
}

// --- The world board

void OnlineClient::fetchBoard() {
  if (!online() || !http()) {
    boardState_ = BoardState::Offline;
    return;
  }
  boardState_ = BoardState::Loading;
  boardRequest_ = http()->get(server_ + "/v1/leaders?limit=" + std::to_string(kBoardSize),
                              {.timeoutMs = kTimeoutMs, .maxBytes = kMaxAnswer});
  const std::string device = persistence::progress(engine_).getString(k::OnlineDevice);
  // An earlier request is let go, so its late answer cannot set the place for this board. Without
  // a device id there is no place to ask for.
  aroundRequest_ = nullptr;
  if (!device.empty())
    aroundRequest_ = http()->get(server_ + "/v1/leaders/around?device=" + device,
                                 {.timeoutMs = kTimeoutMs, .maxBytes = kMaxAnswer});
  // 0 stands for an unknown place until one of the two answers gives it.
  ownRank_ = 0;
}

// This answer and the one for the device's place may come in either order, and each can set
// ownRank_. On failure the rows of the previous board stay in board_; only the state changes.
void OnlineClient::boardAnswered() {
  const platform::HttpRequest& r = *boardRequest_;
  const json doc = r.error().empty() ? parsed(r.text()) : json();
  if (!doc.is_object()) {
    boardState_ = BoardState::Failed;
    engine_.log().write("online: the world board cannot be had: " + whyFailed(r));
  } else {
    board_ = readLeaders(doc);
    boardState_ = BoardState::Shown;
    // In the top 100: its row there says the place.
    const std::string own = ownRun();
    for (const WorldRow& row : board_)
      if (!own.empty() && row.run == own) ownRank_ = row.rank;
  }
  boardRequest_ = nullptr;
}

// The answer names the device's own place; its row is also the device's best run.
void OnlineClient::aroundAnswered() {
  const platform::HttpRequest& r = *aroundRequest_;
  if (r.error().empty()) {
    const json doc = parsed(r.text());
    // The answer's own rank is taken first; a row that carries the device's best run then
    // overrides it.
    if (const std::int64_t rank = numberOf(doc, "rank"); rank > 0) ownRank_ = rank;
    const std::string own = ownRun();
    for (const WorldRow& row : readLeaders(doc))
      if (row.run == own) ownRank_ = row.rank;
  }
  aroundRequest_ = nullptr;
}

// --- A run for a race

void OnlineClient::fetchRun(const std::string& id,
                            std::function<void(std::optional<std::string>)> done) {
  // The id goes into the path as it is, so anything but digits is turned away. The handler is then
  // called at once, inside this call, with no code.
  const bool plainId =
      !id.empty() && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!online() || !http() || !plainId) {
    if (done) done(std::nullopt);
    return;
  }
  // There is one slot: a new request takes the place of one still under way, together with its
  // handler.
  runDone_ = std::move(done);
  runRequest_ =
      http()->get(server_ + "/v1/runs/" + id, {.timeoutMs = kTimeoutMs, .maxBytes = kMaxAnswer});
}

}  // namespace social
