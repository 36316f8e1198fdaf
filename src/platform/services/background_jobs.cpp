/*
 * Jobs pass from post() through queue_ to one worker thread, and their `done` callbacks return
 * through finished_ to the thread that calls collect(). One mutex guards both containers and
 * stopping_, and no callback runs while it is held. runOffFrame() runs both callbacks before it
 * returns when no job service is registered.
 */
#include "platform/services/background_jobs.h"

#include "platform/core/registry.h"

namespace platform {

ThreadJobs::~ThreadJobs() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void ThreadJobs::post(std::function<void()> work, std::function<void()> done) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back({std::move(work), std::move(done)});
    if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
  }
  wake_.notify_one();
}

void ThreadJobs::collect() {
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(mutex_);
    due.swap(finished_);
  }
  // Outside the lock: a `done` may post more work.
  for (auto& done : due)
    if (done) done();
}

void ThreadJobs::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // Stopping also ends the wait, but the loop returns only on an empty queue, so posted work is
    // finished first.
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, and nothing left to do
    Job job = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    if (job.work) job.work();
    lock.lock();
    finished_.push_back(std::move(job.done));
  }
}

void runOffFrame(Registry& services, std::function<void()> work, std::function<void()> done) {
  if (auto* jobs = services.find<BackgroundJobs>()) {
    jobs->post(std::move(work), std::move(done));
    return;
  }
  if (work) work();
  if (done) done();
}

}  // namespace platform
