#include <gtest/gtest.h>

#include <memory>
#include <optional>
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

class DeadEndWatchTest : public ::testing::Test {
 protected:
  // Every search posted so far answers, as the main loop's next Pump would deliver it.
  void Answer() {
    _worker.WaitIdle();
    _worker.Pump();
  }
  // The searches have run; their answers are not delivered yet.
  void Searched() { _worker.WaitIdle(); }

  BackgroundWorker _worker;
  DeadEndWatch _watch{_worker};
};

TEST_F(DeadEndWatchTest, OnlyAProofOfNoWinMakesTheBoardDead) {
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

TEST_F(DeadEndWatchTest, AnAnswerForABoardThatHasChangedIsDropped) {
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

TEST_F(DeadEndWatchTest, AnswerForAWatchThatIsGoneFallsHarmlessly) {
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

}  // namespace
