#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "platform/services/BackgroundWorker.h"
#include "puzzle/DeadEndWatch.h"

namespace {

using Board = std::vector<PourRules::Tube>;

Board MakeBoard(const std::vector<std::vector<int32_t>>& columns) {
  Board board(columns.size());
  for (size_t i = 0; i < columns.size(); ++i) {
    for (int32_t id : columns[i]) board[i].slots[board[i].count++] = id;
  }
  return board;
}

const Board kDead = MakeBoard({{3, 4, 2, 4}, {3, 3, 3}, {2, 4, 4, 2}, {2}});
const Board kWinnable = MakeBoard({{3, 4, 2, 4}, {3, 3, 3}, {2, 4, 4, 2}, {2}, {}});

// Every case runs with the worker on its own thread (the desktop) and with the jobs in
// slices on the main thread (the browser).
class DeadEndWatchTest : public ::testing::TestWithParam<BackgroundWorker::EMode> {
 protected:
  // Every search posted so far answers, as the main loop's next Pump would deliver it.
  void Answer() {
    _worker.WaitIdle();
    _worker.Pump();
  }
  // The searches have run; their answers are not delivered yet.
  void Searched() { _worker.WaitIdle(); }

  // In slices, each Pump runs one slice, as short as slices go.
  BackgroundWorker _worker{GetParam(), BackgroundWorker::Clock::duration::zero()};
  DeadEndWatch _watch{_worker};
};

TEST_P(DeadEndWatchTest, OnlyAProofOfNoWinMakesTheBoardDead) {
  _watch.Search(kDead, 4);
  EXPECT_TRUE(_watch.IsSearching());
  EXPECT_FALSE(_watch.IsDead()) << "nothing is known before the answer";
  Answer();
  EXPECT_FALSE(_watch.IsSearching());
  EXPECT_TRUE(_watch.IsDead());
  EXPECT_EQ(_watch.Verdict(), EDeadEnd::Dead);

  _watch.Search(kWinnable, 4);
  EXPECT_FALSE(_watch.IsDead()) << "a new board takes the warning down at once";
  Answer();
  EXPECT_FALSE(_watch.IsDead());
  EXPECT_EQ(_watch.Verdict(), EDeadEnd::Winnable);
}

TEST_P(DeadEndWatchTest, AnAnswerForABoardThatHasChangedIsDropped) {
  _watch.Search(kDead, 4);
  Searched();  // the dead answer waits for delivery while the board changes
  _watch.Search(kWinnable, 4);
  Answer();
  EXPECT_FALSE(_watch.IsDead());
  EXPECT_EQ(_watch.Verdict(), EDeadEnd::Winnable);

  _watch.Search(kDead, 4);
  Searched();
  _watch.Forget();  // the board was won or left
  Answer();
  EXPECT_FALSE(_watch.IsDead());
  EXPECT_FALSE(_watch.IsSearching());
  EXPECT_EQ(_watch.Verdict(), std::nullopt);

  _watch.Search(kWinnable, 4);
  Searched();
  _watch.Search(kDead, 4);  // the later board is the one that counts
  Answer();
  EXPECT_TRUE(_watch.IsDead());
}

TEST_P(DeadEndWatchTest, AnswerForAWatchThatIsGoneFallsHarmlessly) {
  {
    DeadEndWatch gone(_worker);
    gone.Search(kDead, 4);
    Searched();
  }
  auto later = std::make_unique<DeadEndWatch>(_worker);
  later->Search(kDead, 4);
  later.reset();  // gone before its search ran
  Answer();
  EXPECT_EQ(_worker.Undelivered(), 0u);
  EXPECT_FALSE(_watch.IsDead()) << "answers of other watches never reach this one";
}

// A dead board whose proof takes a few thousand positions.
const Board kDeepDeadEnd = MakeBoard({{2, 7, 3, 4}, {8, 7, 5}, {0, 1, 9, 9}, {7, 6, 0, 1}, {7, 10}, {3, 6, 3, 3},
                                      {2, 6, 5, 4}, {0, 8, 0}, {1, 10, 4, 1}, {2, 4}, {5, 2, 9}, {8, 8, 5},
                                      {10, 10, 6, 9}});

// Pumps as frames would until the watch has its answer; the number of Pumps it took.
int PumpsUntilAnswered(BackgroundWorker& worker, const DeadEndWatch& watch) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  int pumps = 0;
  while (watch.IsSearching() && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::microseconds(100));  // the rest of a frame
    worker.Pump();
    ++pumps;
  }
  return pumps;
}

TEST_P(DeadEndWatchTest, FramesAloneBringTheAnswer) {
  _watch.Search(kDeepDeadEnd, 4);
  PumpsUntilAnswered(_worker, _watch);
  EXPECT_FALSE(_watch.IsSearching());
  EXPECT_EQ(_watch.Verdict(), EDeadEnd::Dead);
  EXPECT_EQ(_worker.Undelivered(), 0u);
}

// A search stopped because its board changed while it ran leaves nothing behind: a fresh
// search, of the same board or another, gives its own verdict.
TEST_P(DeadEndWatchTest, AFreshSearchAfterAStoppedOneGivesItsVerdict) {
  _watch.Search(kDeepDeadEnd, 4);
  _worker.Pump();  // in slices its first slice runs; on a thread it may be under way
  _watch.Search(kDeepDeadEnd, 4);  // the same board again: the first search is stale
  PumpsUntilAnswered(_worker, _watch);
  EXPECT_EQ(_watch.Verdict(), EDeadEnd::Dead);

  _watch.Search(kDeepDeadEnd, 4);
  _worker.Pump();  // in slices its first slice runs; on a thread it may be under way
  _watch.Forget();
  _watch.Search(kWinnable, 4);
  PumpsUntilAnswered(_worker, _watch);
  EXPECT_EQ(_watch.Verdict(), EDeadEnd::Winnable);
  EXPECT_EQ(_worker.Undelivered(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Workers, DeadEndWatchTest,
                         ::testing::Values(BackgroundWorker::EMode::OwnThread, BackgroundWorker::EMode::MainThreadSlices));

// In slices, a search whose board changes before it ends goes no further: the next
// board's answer does not wait for it.
TEST(DeadEndWatchSlices, ASearchOverrunByANewBoardStopsAtItsNextSlice) {
  BackgroundWorker worker(BackgroundWorker::EMode::MainThreadSlices, BackgroundWorker::Clock::duration::zero());
  DeadEndWatch watch(worker);
  watch.Search(kDeepDeadEnd, 4);
  const int alone = PumpsUntilAnswered(worker, watch);
  ASSERT_GT(alone, 20) << "one slice per Pump: the deep dead end takes many";
  EXPECT_TRUE(watch.IsDead());

  watch.Search(kDeepDeadEnd, 4);
  worker.Pump();
  watch.Search(kWinnable, 4);
  EXPECT_EQ(PumpsUntilAnswered(worker, watch), 2) << "the stale search ends in one Pump, the new one answers in the next";
  EXPECT_EQ(watch.Verdict(), EDeadEnd::Winnable);
  EXPECT_EQ(worker.Undelivered(), 0u);
}

}  // namespace
