// Work that would hold a frame up (a phone screen's PNG takes longer to encode than a frame
// lasts), done off the frame thread where the platform has threads. The desktop front end sets
// the service; without it (headless runs and tests, which must repeat exactly, and the browser,
// which has no threads) runOffFrame() does the work in the frame that asks for it.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class Registry;

class BackgroundJobs {
 public:
  virtual ~BackgroundJobs() = default;
  // Runs `work` off the frame thread, then `done` on it in the input phase of a frame after the
  // work has finished. Work runs in the order it was posted, one job at a time.
  virtual void post(std::function<void()> work, std::function<void()> done) = 0;
  // Runs the `done` of the finished work; the service pump calls it each frame.
  virtual void collect() = 0;
};

// One worker thread, started with the first job. Its end waits for the work already posted (a
// screenshot taken as the game closes is still written); the `done` of that work is dropped.
class ThreadJobs final : public BackgroundJobs {
 public:
  ThreadJobs() = default;
  ~ThreadJobs() override;
  ThreadJobs(const ThreadJobs&) = delete;
  ThreadJobs& operator=(const ThreadJobs&) = delete;

  void post(std::function<void()> work, std::function<void()> done) override;
  void collect() override;

 private:
  struct Job {
    std::function<void()> work, done;
  };
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> queue_;
  std::vector<std::function<void()>> finished_;
  bool stopping_ = false;
  std::thread worker_;
};

// Through the services' BackgroundJobs when there is one; otherwise `work`, then `done`, now.
void runOffFrame(Registry& services, std::function<void()> work, std::function<void()> done);

}  // namespace platform
