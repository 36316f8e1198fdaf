// Token buckets by key (an address, a device): each holds up to `burst` requests and refills at
// `perSecond`. Kept in this process: a balancer that sends an address to one server keeps the
// limit whole; spread over N servers it is N times looser, which the limits allow for.
#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

class RateLimit {
 public:
  using Clock = std::chrono::steady_clock;
  // perSecond 0: no limit.
  RateLimit(double perSecond, double burst) : rate_(perSecond), burst_(burst) {}

  // Takes one request's token; false when the key has none left.
  bool take(const std::string& key, Clock::time_point now = Clock::now());

 private:
  struct Bucket {
    double tokens;
    Clock::time_point at;
  };
  // Past this many keys, full buckets are dropped (they hold nothing a new one would not).
  static constexpr std::size_t kPruneAt = 100000;

  double rate_;
  double burst_;
  std::size_t pruneAt_ = kPruneAt;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace server
