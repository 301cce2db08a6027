#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/services/BackgroundWorker.h"

namespace {

TEST(BackgroundWorker, DeliversOnlyInPumpOnTheMainThreadInPostingOrder) {
  BackgroundWorker worker;
  std::vector<int> delivered;
  std::vector<std::thread::id> jobThreads(3);
  const std::thread::id main = std::this_thread::get_id();
  for (int i = 0; i < 3; ++i) {
    worker.Post([&, i] {
      jobThreads[static_cast<size_t>(i)] = std::this_thread::get_id();
      return [&delivered, main, i] {
        EXPECT_EQ(std::this_thread::get_id(), main);
        delivered.push_back(i);
      };
    });
  }
  EXPECT_EQ(worker.Undelivered(), 3u);
  worker.WaitIdle();
  EXPECT_TRUE(delivered.empty()) << "finished jobs wait for Pump";
  for (const std::thread::id id : jobThreads) EXPECT_NE(id, main) << "jobs run on the worker";
  worker.Pump();
  EXPECT_EQ(delivered, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(worker.Undelivered(), 0u);
}

TEST(BackgroundWorker, LockstepPumpWaitsForThePostedJobs) {
  BackgroundWorker worker;
  worker.SetLockstep(true);
  bool delivered = false;
  worker.Post([] {
    std::this_thread::yield();
    return [] {};
  });
  worker.Post([&delivered] { return [&delivered] { delivered = true; }; });
  worker.Pump();
  EXPECT_TRUE(delivered) << "in lockstep the answer lands in the next Pump, however slow the job";
  EXPECT_EQ(worker.Undelivered(), 0u);
}

TEST(BackgroundWorker, AnEmptyDeliveryIsCountedAndAStoppedWorkerDeliversNothing) {
  bool delivered = false;
  {
    BackgroundWorker worker;
    worker.Post([] { return BackgroundWorker::Delivery{}; });
    worker.Post([&delivered] { return [&delivered] { delivered = true; }; });
    worker.WaitIdle();
    worker.Pump();
    EXPECT_TRUE(delivered);
    EXPECT_EQ(worker.Undelivered(), 0u);
    delivered = false;
    worker.Post([&delivered] { return [&delivered] { delivered = true; }; });
    worker.WaitIdle();
  }
  EXPECT_FALSE(delivered) << "a worker that stops runs no delivery left in it";
}

}  // namespace
