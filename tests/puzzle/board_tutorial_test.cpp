// The tutorial marks of levels 1 and 2, and the skip button.
#include "board_fixture.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SkeletonAnimation.h"
#include "state/DontDestroyManager.h"

namespace {

class BoardTutorialTest : public BoardTest {
 protected:
  // Where a check or cross is expected to hang: 0.68 over the tube's own position.
  Vector3 Above(int tube) const { return Tube(tube).transform().position() + Vector3(0, 0.68f, 0); }
  bool Shown(GameObject* object) const { return object->activeSelf(); }
};

TEST_F(BoardTutorialTest, LevelOneGuidesThePickAndThePour) {
  // Three units and one unit of the same colour: a single pour from tube 1 into tube 0 completes
  // the board, so the hand starts at tube 1.
  StartBoard({{0, 0, 0}, {0}}, 1);
  LevelManager& b = board();
  EXPECT_TRUE(Shown(b.tutorial_click));
  EXPECT_FALSE(Shown(b.tutorial_pour));
  ASSERT_TRUE(Shown(&b.handAnim->gameObject()));
  EXPECT_EQ(b.handAnim->transform().position(), Tube(1).transform().position() + Vector3(0.02f, -0.3f, 0));

  // The pick moves the guidance from source to target: the hand goes, the check appears over tube
  // 0, and the click hint gives way to the pour hint.
  b.OnClickHolder(Tube(1));
  EXPECT_FALSE(Shown(&b.handAnim->gameObject()));
  EXPECT_TRUE(Shown(b._checkGO));
  EXPECT_EQ(b._checkGO->transform().position(), Above(0));
  EXPECT_FALSE(Shown(b.tutorial_click));
  EXPECT_TRUE(Shown(b.tutorial_pour));

  b.OnClickHolder(Tube(0));
  EXPECT_FALSE(Shown(b._checkGO));
  EXPECT_FALSE(Shown(b.tutorial_pour));
  EXPECT_FALSE(Shown(b.tutorial_click)) << "shown again, then hidden after the pour";
}

TEST_F(BoardTutorialTest, LevelTwoMarksTheRightAndWrongTarget) {
  struct Case {
    const char* name;
    BoardTest::Columns columns;
    int check;  // tube under the check mark
    int cross;  // tube under the cross, -1 for none
  };
  // The last id in a column is the top, so tube 0 offers colour 1. In the first case tube 1 has
  // two free slots and takes the check, while tube 2, topped by colour 0, takes the cross. In the
  // second case tube 1 already holds four units, so the check moves to tube 2 and no cross is
  // shown.
  for (const Case& c : {Case{"SecondTubeHasRoom", {{0, 1, 1}, {1, 1}, {0, 0, 0}}, 1, 2},
                        Case{"SecondTubeFull", {{0, 1, 1}, {1, 1, 0, 0}, {0, 0}}, 2, -1}}) {
    SCOPED_TRACE(c.name);
    StartBoard(c.columns, 2);
    LevelManager& b = board();
    EXPECT_FALSE(Shown(&b.handAnim->gameObject()));
    b.OnClickHolder(Tube(0));
    ASSERT_TRUE(Shown(b._checkGO));
    EXPECT_EQ(b._checkGO->transform().position(), Above(c.check));
    // Checked in both directions, so a cross left showing when none is expected also fails.
    EXPECT_EQ(Shown(b._uncheckGO), c.cross >= 0);
    if (c.cross >= 0) {
      EXPECT_EQ(b._uncheckGO->transform().position(), Above(c.cross));
    }
    // Tapping the picked tube again must clear both marks without any pour.
    b.OnClickHolder(Tube(0));
    EXPECT_FALSE(Shown(b._checkGO));
    EXPECT_FALSE(Shown(b._uncheckGO));
  }
}

TEST_F(BoardTutorialTest, LevelTwoMarksOnlyWhenTheFirstTubeIsPicked) {
  // The same board as the first case above, so the choice of tube alone accounts for the missing
  // marks.
  StartBoard({{0, 1, 1}, {1, 1}, {0, 0, 0}}, 2);
  board().OnClickHolder(Tube(1));
  EXPECT_FALSE(Shown(board()._checkGO));
  EXPECT_FALSE(Shown(board()._uncheckGO));
}

TEST_F(BoardTutorialTest, SkipCountsTheLevelWonOnceAndShowsTheWinPopup) {
  StartBoard({{0, 1}, {1, 0}}, 7);
  // One level below the board being played, so counting the win shows as a step from 6 to 7.
  DontDestroyManager::SetLevelUnlock(6);
  std::vector<EWinKind> shown;
  // Recording each call lets the test check both the kind of popup and that a second press adds no
  // other.
  board()._winPopup = [&](EWinKind kind) { shown.push_back(kind); };
  board().btnskip->onClick.Invoke();
  EXPECT_EQ(DontDestroyManager::LevelUnlock(), 7);
  EXPECT_EQ(shown, std::vector<EWinKind>{EWinKind::Normal});
  EXPECT_EQ(board().CurrentState, LevelManager::State::Over);
  board().btnskip->onClick.Invoke();
  EXPECT_EQ(DontDestroyManager::LevelUnlock(), 7) << "a skipped board is no longer in play";
  EXPECT_EQ(shown.size(), 1u);
}

TEST_F(BoardTutorialTest, SkipDoesNothingOnceTheWinIsDecided) {
  StartBoard({{1, 1, 1}, {1}, {}}, 7);
  DontDestroyManager::SetLevelUnlock(6);
  std::vector<EWinKind> shown;
  board()._winPopup = [&](EWinKind kind) { shown.push_back(kind); };
  // The single unit in tube 1 completes tube 0, which decides the win as soon as the pour starts.
  // No frames are run afterwards, so the celebration has not played out when skip is pressed.
  board().OnClickHolder(Tube(1));
  board().OnClickHolder(Tube(0));
  // Without this check the test could pass for the wrong reason, because a skip that counted the
  // win itself would also leave the unlocked level at 7.
  ASSERT_TRUE(board().IsWinDecided());
  board().btnskip->onClick.Invoke();
  EXPECT_EQ(DontDestroyManager::LevelUnlock(), 7) << "the win counts once";
  EXPECT_TRUE(shown.empty()) << "the popup waits for the celebration";
}

}  // namespace
