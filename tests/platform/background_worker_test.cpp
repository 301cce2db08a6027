/*
 * Exercises a job queue whose work may run on its own thread or in slices on the main thread,
 * while results are handed over only when the main thread pumps. A job returns nothing to ask for
 * another call, or a delivery, possibly empty, once it is done. The tests control timing by
 * waiting for idle, by lockstep, or with a job that uses up its whole slice.
 */
#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <vector>

#include "platform/services/BackgroundWorker.h"

namespace {

using Clock = BackgroundWorker::Clock;
using Delivery = BackgroundWorker::Delivery;
using Result = std::optional<Delivery>;

TEST(BackgroundWorker, DeliversOnlyInPumpOnTheMainThreadInPostingOrder) {
  BackgroundWorker worker;
  std::vector<int> delivered;
  // Sized before any job is posted, so each job writes its own element and the vector never
  // reallocates under the worker.
  std::vector<std::thread::id> jobThreads(3);
  const std::thread::id main = std::this_thread::get_id();
  for (int i = 0; i < 3; ++i) {
    worker.Post([&, i](Clock::time_point deadline) -> Result {
      jobThreads[static_cast<size_t>(i)] = std::this_thread::get_id();
      EXPECT_EQ(deadline, Clock::time_point::max()) << "a job on its own thread runs whole";
      return [&delivered, main, i] {
        EXPECT_EQ(std::this_thread::get_id(), main);
        delivered.push_back(i);
      };
    });
  }
  // The count runs from posting to delivery, so it is 3 here whether or not the jobs have already
  // finished.
  EXPECT_EQ(worker.Undelivered(), 3u);
  worker.WaitIdle();
  EXPECT_TRUE(delivered.empty()) << "finished jobs wait for Pump";
  for (const std::thread::id id : jobThreads) EXPECT_NE(id, main) << "jobs run on the worker";
  worker.Pump();
  EXPECT_EQ(delivered, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(worker.Undelivered(), 0u);
}

TEST(BackgroundWorker, LockstepPumpWaitsForThePostedJobs) {
  for (const auto mode : {BackgroundWorker::EMode::OwnThread, BackgroundWorker::EMode::MainThreadSlices}) {
    BackgroundWorker worker(mode);
    worker.SetLockstep(true);
    bool delivered = false;
    int slices = 0;
    worker.Post([&slices](Clock::time_point deadline) -> Result {
      std::this_thread::yield();
      // With a real deadline this job asks to be called again 49 times and finishes on the 50th
      // call. With no deadline the first test is false and it finishes at once, so one job serves
      // both modes.
      if (deadline != Clock::time_point::max() && ++slices < 50) return std::nullopt;
      return Delivery{};
    });
    worker.Post([&delivered](Clock::time_point) -> Result { return [&delivered] { delivered = true; }; });
    worker.Pump();
    EXPECT_TRUE(delivered) << "in lockstep the answer lands in the next Pump, however slow the job";
    EXPECT_EQ(worker.Undelivered(), 0u);
  }
}

TEST(BackgroundWorker, AnEmptyDeliveryIsCountedAndAStoppedWorkerDeliversNothing) {
  bool delivered = false;
  {
    BackgroundWorker worker;
    worker.Post([](Clock::time_point) -> Result { return Delivery{}; });
    worker.Post([&delivered](Clock::time_point) -> Result { return [&delivered] { delivered = true; }; });
    worker.WaitIdle();
    worker.Pump();
    EXPECT_TRUE(delivered);
    EXPECT_EQ(worker.Undelivered(), 0u);
    delivered = false;
    worker.Post([&delivered](Clock::time_point) -> Result { return [&delivered] { delivered = true; }; });
    // Waiting makes sure the job has finished and its delivery is ready, so the flag staying false
    // comes from the worker's destruction and not from a job that never ran.
    worker.WaitIdle();
  }
  EXPECT_FALSE(delivered) << "a worker that stops runs no delivery left in it";
}

// A job that needs `slices` calls, each working until its deadline, before it is done.
struct SlicedJob {
  struct Call {
    Clock::time_point at;
    Clock::time_point deadline;
  };
  // Counts down across calls, so the worker must keep calling the same job object and not a fresh
  // copy.
  int slices;
  int name;
  std::vector<int>* delivered;
  std::vector<Call>* calls;

  Result operator()(Clock::time_point deadline) {
    // The start is noted before the busy wait, so the test can compare the time granted with the
    // budget.
    calls->push_back({Clock::now(), deadline});
    // Burning the whole slice leaves no budget for the next job in the same Pump. An unlimited
    // deadline skips the wait, which would otherwise never end.
    while (deadline != Clock::time_point::max() && Clock::now() < deadline) {}
    if (--slices > 0) return std::nullopt;
    // The list pointer and the name are copied into the delivery, so it does not need the job to
    // be still alive when it runs.
    return [list = delivered, n = name] { list->push_back(n); };
  }
};

TEST(BackgroundWorker, WithoutAThreadJobsRunInSlicesOfThePumpsBudgetInPostingOrder) {
  BackgroundWorker worker(BackgroundWorker::EMode::MainThreadSlices);
  std::vector<int> delivered;
  std::vector<SlicedJob::Call> calls;
  worker.Post(SlicedJob{3, 1, &delivered, &calls});
  worker.Post(SlicedJob{1, 2, &delivered, &calls});
  EXPECT_TRUE(calls.empty()) << "posting runs nothing";

  // The first job's count goes 3, 2, 1 over these two pumps and reaches 0 on the third. Its slice
  // is then spent, so the second job takes a fourth pump, which makes the 3 + 1 = 4 recorded
  // calls.
  for (int pump = 1; pump <= 2; ++pump) {
    worker.Pump();
    EXPECT_TRUE(delivered.empty()) << "the first job needs three slices";
  }
  worker.Pump();
  EXPECT_EQ(delivered, (std::vector<int>{1})) << "the second job waits for the next Pump once the budget is spent";
  worker.Pump();
  EXPECT_EQ(delivered, (std::vector<int>{1, 2}));
  EXPECT_EQ(worker.Undelivered(), 0u);
  ASSERT_EQ(calls.size(), 4u);
  for (const SlicedJob::Call& call : calls) {
    EXPECT_GT(call.deadline, call.at);
    EXPECT_LE(call.deadline - call.at, BackgroundWorker::kSliceBudget) << "each Pump gives the jobs its budget";
  }

  calls.clear();
  worker.Post(SlicedJob{1, 3, &delivered, &calls});
  worker.Post(SlicedJob{1, 4, &delivered, &calls});
  // Even without a thread, waiting only runs the jobs; their results still need the Pump that
  // follows.
  worker.WaitIdle();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].deadline, Clock::time_point::max()) << "WaitIdle runs every job to its end";
  worker.Pump();
  EXPECT_EQ(delivered, (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
