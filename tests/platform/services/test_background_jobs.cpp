// Background jobs: the work off the calling thread in the order it came, each `done` back on the
// calling thread when it collects, none before its work has finished; the end waits for the
// work already posted; without the service the work and its `done` run at once.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/core/registry.h"
#include "platform/services/background_jobs.h"

namespace {

// Collects until `count` dones have run; fails after two seconds.
bool collectUntil(platform::BackgroundJobs& jobs, const std::vector<int>& done, std::size_t count) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (done.size() < count && std::chrono::steady_clock::now() < until) {
    jobs.collect();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done.size() == count;
}

}  // namespace

TEST(BackgroundJobs, WorkRunsElsewhereInOrderAndEachDoneComesBackOnTheCollectingThread) {
  platform::ThreadJobs jobs;
  const auto caller = std::this_thread::get_id();
  std::vector<int> worked, done;
  std::atomic<bool> offThread{true};
  for (int i = 0; i < 5; ++i)
    jobs.post(
        [&, i] {
          offThread = offThread && std::this_thread::get_id() != caller;
          worked.push_back(i);
        },
        [&, i] {
          EXPECT_EQ(std::this_thread::get_id(), caller);
          // Its own work is over by then, and so is all the work before it.
          EXPECT_GT(worked.size(), static_cast<std::size_t>(i));
          done.push_back(i);
        });
  ASSERT_TRUE(collectUntil(jobs, done, 5)) << "the dones of five jobs";
  EXPECT_TRUE(offThread);
  EXPECT_EQ(done, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(BackgroundJobs, NoDoneRunsBeforeItsWorkHasFinished) {
  platform::ThreadJobs jobs;
  std::atomic<bool> release{false};
  std::vector<int> done;
  jobs.post(
      [&] {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      },
      [&] { done.push_back(1); });
  for (int i = 0; i < 20; ++i) {
    jobs.collect();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(done.empty()) << "a done ran while its work was still going";
  release = true;
  EXPECT_TRUE(collectUntil(jobs, done, 1)) << "the done once the work is over";
}

TEST(BackgroundJobs, TheEndWaitsForThePostedWorkAndDropsItsDone) {
  std::atomic<int> worked{0};
  int done = 0;
  {
    platform::ThreadJobs jobs;
    for (int i = 0; i < 3; ++i)
      jobs.post(
          [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            ++worked;
          },
          [&] { ++done; });
  }
  EXPECT_EQ(worked, 3);
  EXPECT_EQ(done, 0);
}

TEST(BackgroundJobs, WithoutTheServiceTheWorkAndItsDoneRunAtOnce) {
  platform::Registry services;
  std::vector<const char*> order;
  platform::runOffFrame(
      services, [&] { order.push_back("work"); }, [&] { order.push_back("done"); });
  EXPECT_EQ(order, (std::vector<const char*>{"work", "done"}));

  auto& jobs = services.set<platform::BackgroundJobs>(std::make_unique<platform::ThreadJobs>());
  std::vector<int> done;
  platform::runOffFrame(
      services, [] {}, [&] { done.push_back(1); });
  EXPECT_TRUE(done.empty()) << "with the service the done waits for a collect";
  EXPECT_TRUE(collectUntil(jobs, done, 1));
}
