/*
 * Keeps devices, runs, the ranked board, tallies and achievements in Redis, under keys that share
 * one prefix. A store method takes a Lease, which borrows a connection from a bounded pool or
 * opens one, sends commands through it and reads the answers as Reply objects; the end of the
 * lease returns or closes the connection. mutex_ guards idle_ and open_ but is not held while
 * connecting or waiting for a reply. Storing a run goes through one Lua script, while reads of
 * several rows queue their commands and then take one reply for each, in the order sent.
 */
#include "server/redis_store.h"

#include <hiredis/hiredis.h>

#include <charconv>

namespace server {

namespace {

// A run, its entry under its play, the board and the device's leader row in one step: two
// servers that take runs at once cannot interleave them. The board's score is the run's score above
// the inverse of its id, so that of two equal scores the earlier run ranks first, as in SQLite.
// Scores stay below 2^20 (the step cap sees to it) and ids below 2^33, inside a double's 53 bits.
// The device's tally: its items in a hash, its runs of the last day in a sorted set by arrival
// (older ones dropped as a run comes, so it stays small).
constexpr const char* kAddRun = R"lua(
local p, device, hash = ARGV[1], ARGV[2], ARGV[3]
local held = redis.call('HGET', p .. 'plays', hash)
local dup, id
if held then
  local space = string.find(held, ' ', 1, true)
  if string.sub(held, space + 1) ~= device then return {'', 2, 0} end
  dup = string.sub(held, 1, space - 1)
  id = dup
else
  id = redis.call('INCR', p .. 'seq')
  redis.call('HSET', p .. 'run:' .. id, 'device', device, 'name', ARGV[4], 'score', ARGV[5],
    'coins', ARGV[6], 'distance', ARGV[7], 'world', ARGV[8], 'date', ARGV[9], 'code', ARGV[10])
  redis.call('HSET', p .. 'plays', hash, id .. ' ' .. device)
  local placed = tonumber(ARGV[5]) * 8589934592 + (8589934591 - id)
  local current = redis.call('ZSCORE', p .. 'board', device)
  if (not current) or placed > tonumber(current) then
    redis.call('ZADD', p .. 'board', placed, device)
    redis.call('HSET', p .. 'lead:' .. device, 'score', ARGV[5], 'world', ARGV[8],
      'date', ARGV[9], 'run', id)
  end
  redis.call('HSET', p .. 'lead:' .. device, 'name', ARGV[4])
  for i = 13, #ARGV, 2 do
    redis.call('HINCRBY', p .. 'items:' .. device, ARGV[i], ARGV[i + 1])
  end
  local at = tonumber(ARGV[11])
  redis.call('ZADD', p .. 'at:' .. device, at, id)
  redis.call('ZREMRANGEBYSCORE', p .. 'at:' .. device, '-inf', '(' .. (at - tonumber(ARGV[12])))
end
return {tostring(id), dup and 0 or 1, redis.call('ZREVRANK', p .. 'board', device)}
)lua";

// The order is a contract with page(), which reads the reply by position: text(0) is the name,
// text(1) the score, up to text(4), the run. A field added here also needs page()'s check for five
// elements changed.
constexpr const char* kLeaderFields[] = {"name", "score", "world", "date", "run"};

std::int64_t toInt(const std::string& s) {
  std::int64_t v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

}  // namespace

struct RedisStore::Reply {
  redisReply* r = nullptr;
  explicit Reply(void* p) : r(static_cast<redisReply*>(p)) {}
  ~Reply() {
    if (r) freeReplyObject(r);
  }
  Reply(const Reply&) = delete;
  Reply& operator=(const Reply&) = delete;
  // Needs an array reply and an i below its element count. Nil becomes an empty string, so a
  // leader row without a score reads as 0 through toInt.
  std::string text(std::size_t i) const {
    const redisReply* e = r->element[i];
    if (e->type == REDIS_REPLY_STRING) return std::string(e->str, e->len);
    if (e->type == REDIS_REPLY_INTEGER) return std::to_string(e->integer);
    return {};
  }
};

// A connection taken from the pool for one request: commands go as argument vectors (never a
// formatted string), so nothing from a client can become part of a command.
class RedisStore::Lease {
 public:
  // Waits with no time limit until a connection is idle or the pool may grow. A method must not
  // take a second lease while it holds one: in a pool of one it would wait forever.
  explicit Lease(RedisStore& s) : s_(s) {
    std::unique_lock lock(s.mutex_);
    s.free_.wait(lock, [&] { return !s.idle_.empty() || s.open_ < s.max_; });
    if (!s.idle_.empty()) {
      c_ = s.idle_.back();
      s.idle_.pop_back();
      return;
    }
    // The slot is claimed before the mutex is released, so that other threads cannot pass max_
    // while this one is connecting.
    ++s.open_;
    lock.unlock();
    c_ = s.connect();
    if (!c_) {
      // A constructor that throws gets no destructor call, so the slot is given back here and one
      // waiter is woken to try it.
      lock.lock();
      --s.open_;
      s.free_.notify_one();
      throw StoreError("redis: cannot connect to " + s.host_ + ":" + std::to_string(s.port_));
    }
  }
  ~Lease() {
    std::lock_guard lock(s_.mutex_);
    // A connection with replies still unread (a command of a pipeline failed) would hand them
    // to the next request as its own: only a clean one goes back.
    if (c_ && !c_->err && pending_ == 0) {
      s_.idle_.push_back(c_);
    } else {
      // A broken connection is dropped; the next lease opens a fresh one.
      if (c_) redisFree(c_);
      --s_.open_;
    }
    s_.free_.notify_one();
  }
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;

  std::unique_ptr<Reply> run(const std::vector<std::string>& args) {
    append(args);
    return reply();
  }
  // Queues the command in hiredis's output buffer, which copies the arguments; it is sent when a
  // reply is next read. The lengths go along, so values may hold spaces or NUL bytes.
  void append(const std::vector<std::string>& args) {
    std::vector<const char*> argv;
    std::vector<std::size_t> lens;
    for (const std::string& a : args) {
      argv.push_back(a.data());
      lens.push_back(a.size());
    }
    if (redisAppendCommandArgv(c_, static_cast<int>(args.size()), argv.data(), lens.data()) !=
        REDIS_OK)
      throw StoreError("redis: out of memory");
    ++pending_;
  }
  std::unique_ptr<Reply> reply() {
    void* raw = nullptr;
    const int got = redisGetReply(c_, &raw);
    // Counted down before the checks: an error reply has been consumed too, and a failed read sets
    // c_->err, which makes the destructor close the connection.
    --pending_;
    if (got != REDIS_OK || !raw)
      throw StoreError(std::string("redis: ") + (c_->err ? c_->errstr : "no reply"));
    auto r = std::make_unique<Reply>(raw);
    if (r->r->type == REDIS_REPLY_ERROR)
      throw StoreError("redis: " + std::string(r->r->str, r->r->len));
    return r;
  }

 private:
  RedisStore& s_;
  redisContext* c_ = nullptr;
  std::size_t pending_ = 0;  // commands sent whose replies are not read yet
};

bool parseRedisUrl(const std::string& url, std::string& host, int& port) {
  constexpr std::string_view kScheme = "redis://";
  if (url.rfind(kScheme, 0) != 0) return false;
  std::string rest = url.substr(kScheme.size());
  if (!rest.empty() && rest.back() == '/') rest.pop_back();
  port = 6379;
  const auto colon = rest.rfind(':');
  if (colon != std::string::npos) {
    const std::string digits = rest.substr(colon + 1);
    int p = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), p);
    if (ec != std::errc() || end != digits.data() + digits.size() || p < 1 || p > 65535)
      return false;
    port = p;
    rest.resize(colon);
  }
  if (rest.empty() || rest.find_first_of("/@?# ") != std::string::npos) return false;
  host = rest;
  return true;
}

// connections must be at least 1, or the probe would wait forever. The probe makes an unreachable
// server fail here, not at the first request, and its connection then starts the pool.
RedisStore::RedisStore(const std::string& url, std::string prefix, std::size_t connections)
    : prefix_(std::move(prefix)), max_(connections) {
  if (!parseRedisUrl(url, host_, port_))
    throw StoreError("redis: the address must read redis://HOST:PORT");
  Lease probe(*this);
  probe.run({"PING"});
}

// Frees the idle connections alone, so no lease may outlive the store.
RedisStore::~RedisStore() {
  for (redisContext* c : idle_) redisFree(c);
}

redisContext* RedisStore::connect() {
  const timeval timeout{2, 0};
  redisContext* c = redisConnectWithTimeout(host_.c_str(), port_, timeout);
  if (!c) return nullptr;
  if (c->err) {
    redisFree(c);
    return nullptr;
  }
  // A command that gets no answer in five seconds sets the context's err, so its lease throws and
  // drops the connection.
  redisSetTimeout(c, timeval{5, 0});
  return c;
}

void RedisStore::addDevice(const std::string& device, const std::string& tokenHash) {
  Lease c(*this);
  c.run({"SET", prefix_ + "tok:" + tokenHash, device});
}

std::optional<std::string> RedisStore::deviceOfToken(const std::string& tokenHash) {
  Lease c(*this);
  auto r = c.run({"GET", prefix_ + "tok:" + tokenHash});
  if (r->r->type != REDIS_REPLY_STRING) return std::nullopt;
  return std::string(r->r->str, r->r->len);
}

// args fill ARGV from the prefix on: ARGV[1] is the prefix, ARGV[11] the arrival time, ARGV[12]
// the window and, from 13, the items as pairs of key and count; the order must match the script's.
// On the board, score 10 from run 3 becomes 10 * 2^33 + 8589934588 and from run 8 10 * 2^33 +
// 8589934583, so run 3 stays ahead.
Stored RedisStore::addRun(const RunEntry& run) {
  Lease c(*this);
  char distance[32];
  const auto [end, ec] = std::to_chars(distance, distance + sizeof distance, run.distance);
  std::vector<std::string> args{"EVAL",
                                kAddRun,
                                "0",
                                prefix_,
                                run.device,
                                run.playHash,
                                run.name,
                                std::to_string(run.score),
                                std::to_string(run.coins),
                                std::string(distance, ec == std::errc() ? end : distance),
                                run.world,
                                run.date,
                                run.code,
                                std::to_string(run.at),
                                std::to_string(kTallyWindow)};
  for (const auto& [key, n] : run.items) {
    args.push_back(key);
    args.push_back(std::to_string(n));
  }
  auto r = c.run(args);
  if (r->r->type != REDIS_REPLY_ARRAY || r->r->elements != 3)
    throw StoreError("redis: the run script answered out of form");
  Stored out;
  out.id = r->text(0);
  // The script's second value is 1 for a new run, 0 for a play this device already sent and 2 for
  // one held by another device, which gets no id or rank. ZREVRANK counts from 0, hence the + 1.
  out.fresh = r->r->element[1]->integer == 1;
  out.copied = r->r->element[1]->integer == 2;
  if (!out.copied) out.rank = r->r->element[2]->integer + 1;
  return out;
}

std::vector<Leader> RedisStore::page(Lease& c, std::int64_t first, std::int64_t last) {
  auto devices =
      c.run({"ZREVRANGE", prefix_ + "board", std::to_string(first), std::to_string(last)});
  std::vector<Leader> out;
  if (devices->r->type != REDIS_REPLY_ARRAY) return out;
  // One round trip for the rows of the whole page.
  for (std::size_t i = 0; i < devices->r->elements; ++i) {
    std::vector<std::string> args{"HMGET", prefix_ + "lead:" + devices->text(i)};
    for (const char* f : kLeaderFields) args.emplace_back(f);
    c.append(args);
  }
  for (std::size_t i = 0; i < devices->r->elements; ++i) {
    auto row = c.reply();
    // A row of the wrong form is skipped after its reply has been read, so later replies still
    // match their devices. Ranks come from i: with first 4, the row at i = 2 gets rank 7.
    if (row->r->type != REDIS_REPLY_ARRAY || row->r->elements != 5) continue;
    out.push_back({first + static_cast<std::int64_t>(i) + 1, row->text(0),
                   static_cast<int>(toInt(row->text(1))), row->text(2), row->text(3), row->text(4),
                   devices->text(i)});
  }
  return out;
}

std::vector<Leader> RedisStore::leaders(int limit) {
  Lease c(*this);
  return page(c, 0, limit - 1);
}

std::vector<Leader> RedisStore::around(const std::string& device, int span) {
  Lease c(*this);
  auto rank = c.run({"ZREVRANK", prefix_ + "board", device});
  if (rank->r->type != REDIS_REPLY_INTEGER) return {};
  const std::int64_t at = rank->r->integer;
  // With index 2 and span 5 the page is 0 to 7. The floor at 0 matters because Redis counts a
  // negative start from the other end.
  return page(c, std::max<std::int64_t>(0, at - span), at + span);
}

std::optional<std::string> RedisStore::runCode(const std::string& id) {
  Lease c(*this);
  auto r = c.run({"HGET", prefix_ + "run:" + id, "code"});
  if (r->r->type != REDIS_REPLY_STRING) return std::nullopt;
  return std::string(r->r->str, r->r->len);
}

// HSETNX keeps the first run that earned an achievement, so sending it again changes nothing. Run
// and date share one value, split again at its first space, so a run id must not hold one.
void RedisStore::addAchievements(const std::string& device, const std::vector<Achievement>& list) {
  if (list.empty()) return;
  Lease c(*this);
  for (const Achievement& a : list)
    c.append({"HSETNX", prefix_ + "ach:" + device, a.name, a.run + " " + a.date});
  for (std::size_t i = 0; i < list.size(); ++i) c.reply();
}

std::vector<Achievement> RedisStore::achievements(const std::string& device) {
  Lease c(*this);
  auto r = c.run({"HGETALL", prefix_ + "ach:" + device});
  std::vector<Achievement> out;
  if (r->r->type != REDIS_REPLY_ARRAY) return out;
  for (std::size_t i = 0; i + 1 < r->r->elements; i += 2) {
    const std::string value = r->text(i + 1);
    const auto space = value.find(' ');
    out.push_back({r->text(i), value.substr(0, space),
                   space == std::string::npos ? std::string() : value.substr(space + 1)});
  }
  // HGETALL promises no order, so the sort gives the order by name that the SQLite store gets from
  // its query.
  std::sort(out.begin(), out.end(),
            [](const Achievement& a, const Achievement& b) { return a.name < b.name; });
  return out;
}

Tally RedisStore::tally(const std::string& device, std::int64_t since) {
  Lease c(*this);
  c.append({"HGETALL", prefix_ + "items:" + device});
  // The "(" makes since exclusive, as in the SQLite store's at > ?2. addRun drops arrivals older
  // than kTallyWindow before the run it adds, so a since further back finds no more.
  c.append({"ZCOUNT", prefix_ + "at:" + device, "(" + std::to_string(since), "+inf"});
  auto items = c.reply();
  auto recent = c.reply();
  Tally out;
  if (items->r->type == REDIS_REPLY_ARRAY)
    for (std::size_t i = 0; i + 1 < items->r->elements; i += 2)
      out.items[items->text(i)] = toInt(items->text(i + 1));
  if (recent->r->type == REDIS_REPLY_INTEGER) out.recentRuns = recent->r->integer;
  return out;
}

std::int64_t RedisStore::runCount() {
  Lease c(*this);
  auto r = c.run({"GET", prefix_ + "seq"});
  return r->r->type == REDIS_REPLY_STRING ? toInt(std::string(r->r->str, r->r->len)) : 0;
}

void RedisStore::clear() {
  Lease c(*this);
  std::string cursor = "0";
  do {
    auto r = c.run({"SCAN", cursor, "MATCH", prefix_ + "*", "COUNT", "1000"});
    cursor = std::string(r->r->element[0]->str, r->r->element[0]->len);
    const redisReply* keys = r->r->element[1];
    // An empty batch does not end a scan, only cursor "0" does; continue jumps to that test, and
    // DEL without keys would be an error.
    if (keys->elements == 0) continue;
    std::vector<std::string> del{"DEL"};
    for (std::size_t i = 0; i < keys->elements; ++i)
      del.emplace_back(keys->element[i]->str, keys->element[i]->len);
    c.run(del);
  } while (cursor != "0");
}

}  // namespace server
