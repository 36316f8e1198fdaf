#include "server/rate_limit.h"

#include <algorithm>

namespace server {

bool RateLimit::take(const std::string& key, Clock::time_point now) {
  if (rate_ <= 0) return true;
  std::lock_guard lock(mutex_);
  if (buckets_.size() >= pruneAt_) {
    std::erase_if(buckets_, [&](const auto& entry) {
      const double seconds = std::chrono::duration<double>(now - entry.second.at).count();
      return entry.second.tokens + seconds * rate_ >= burst_;
    });
    // When most keys are still busy, the next sweep waits until there are twice as many: a
    // sweep per request would cost the whole table each time.
    pruneAt_ = std::max(kPruneAt, 2 * buckets_.size());
  }
  auto [it, fresh] = buckets_.try_emplace(key, Bucket{burst_, now});
  Bucket& b = it->second;
  if (!fresh) {
    const double seconds = std::chrono::duration<double>(now - b.at).count();
    b.tokens = std::min(burst_, b.tokens + std::max(0.0, seconds) * rate_);
    b.at = now;
  }
  if (b.tokens < 1) return false;
  b.tokens -= 1;
  return true;
}

}  // namespace server
