// The dead-end warning on a real board and screen: shown once a pour into a dead end has
// played out, with undo and extra tube pulsing; taken down by undo, an extra tube and a
// restart; never shown on an answer that came after the board changed.
#include <future>
#include <optional>

#include "gameplay_fixture.h"
#include "platform/engine/Transform.h"

namespace {

// Level 3's start: pouring tube 1 into the empty tube 3 leaves no way to win.
const BoardTest::Columns kBoard = {{3, 4, 2, 4}, {3, 3, 3, 2}, {2, 4, 4, 2}, {}};
constexpr const char* kBanner = "UIGamePlay._deadEndBanner";

class DeadEndTest : public GamePlayTest {
 protected:
  // The searches posted so far answer, as the main loop's next frame delivers them.
  void Answer() {
    Services::Worker().WaitIdle();
    Services::Worker().Pump();
  }
  // Pours into the dead end and lets it play out and answer.
  void PourIntoTheDeadEnd() {
    Pour(1, 3);
    SettleBoard();
    Answer();
    Frames(1);
  }
  float ScaleOf(const char* button) const { return GameObject::Find(button)->transform().localScale().x; }
  bool Pulsing() const { return ScaleOf("UIGamePlay._undoBtn") > 1.001f && ScaleOf("UIGamePlay._addTubeBtn") > 1.001f; }
};

TEST_F(DeadEndTest, ShownOncePlayedOutWithTheWayOutPulsingAndUndoTakesItDown) {
  DontDestroyManager::SetUndos(2);
  StartLevel(kBoard);
  Answer();
  Frames(1);
  EXPECT_FALSE(Visible(kBanner)) << "the level's start can be won";

  Pour(1, 3);
  Answer();
  Frames(1);
  ASSERT_TRUE(board().LockActionButton());
  EXPECT_TRUE(board().DeadEnd().IsDead()) << "the model changed in one step and was searched";
  EXPECT_FALSE(Visible(kBanner)) << "not while the liquid is in flight";

  SettleBoard();
  Frames(1);
  ASSERT_TRUE(Visible(kBanner));
  EXPECT_EQ(GameObject::Find(kBanner)->GetComponentInChildren<Text>(true)->text,
            "No way to win from here: undo or add a tube");
  Frames(20);
  EXPECT_TRUE(Pulsing());

  ASSERT_TRUE(Press("UIGamePlay._undoBtn"));
  Frames(1);
  EXPECT_FALSE(Visible(kBanner)) << "undo takes the warning down at once";
  EXPECT_EQ(ScaleOf("UIGamePlay._undoBtn"), 1.0f);
  EXPECT_EQ(ScaleOf("UIGamePlay._addTubeBtn"), 1.0f);
  Answer();
  Frames(1);
  EXPECT_EQ(board().DeadEnd().Verdict(), EDeadEnd::Winnable);
  EXPECT_FALSE(Visible(kBanner));
}

TEST_F(DeadEndTest, AnExtraTubeTakesItDownAndTheWiderBoardIsSearchedAgain) {
  DontDestroyManager::SetAddTubes(1);
  StartLevel(kBoard);
  PourIntoTheDeadEnd();
  ASSERT_TRUE(Visible(kBanner));
  ASSERT_TRUE(Press("UIGamePlay._addTubeBtn"));
  Frames(1);
  EXPECT_FALSE(Visible(kBanner));
  Answer();
  Frames(1);
  EXPECT_EQ(board().DeadEnd().Verdict(), EDeadEnd::Winnable) << "with an empty tube more the board can be won";
  EXPECT_FALSE(Visible(kBanner));
}

TEST_F(DeadEndTest, AnAnswerThatArrivesAfterTheBoardChangedIsDropped) {
  DontDestroyManager::SetUndos(1);
  StartLevel(kBoard);
  Pour(1, 3);
  SettleBoard();
  Services::Worker().WaitIdle();  // the dead answer is ready but not yet delivered
  // The worker is held busy, so the search of the board after the undo stays behind the
  // stale answer, as on a slow machine.
  std::promise<void> release;
  Services::Worker().Post([held = release.get_future().share()](BackgroundWorker::Clock::time_point) {
    held.wait();
    return std::optional(BackgroundWorker::Delivery{});
  });
  ASSERT_TRUE(Press("UIGamePlay._undoBtn"));
  Services::Worker().Pump();
  Frames(1);
  EXPECT_FALSE(board().DeadEnd().IsDead()) << "the answer was for the board before the undo";
  EXPECT_TRUE(board().DeadEnd().IsSearching());
  EXPECT_FALSE(Visible(kBanner));
  release.set_value();
  Answer();
  EXPECT_EQ(board().DeadEnd().Verdict(), EDeadEnd::Winnable);
}

TEST_F(DeadEndTest, RestartStartsWithoutTheWarning) {
  StartLevel(kBoard);
  PourIntoTheDeadEnd();
  ASSERT_TRUE(Visible(kBanner));
  ASSERT_TRUE(Press("UIGamePlay._restartBtn"));
  Frames(2);
  Answer();
  Frames(1);
  EXPECT_TRUE(board().sessionGameModels.empty()) << "a new board";
  EXPECT_FALSE(Visible(kBanner));
}

}  // namespace
