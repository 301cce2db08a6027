// The pause panel: the panel manager's pause entry opens it over a level in play and
// pauses the board, so no tap reaches the tubes; its close button (or Escape again)
// gives the board its state back; it never pauses a board that is not being played, and
// a level won by a pour in flight stays won. The menu button leaves the level for the
// menu.
#include "gameplay_fixture.h"
#include "platform/engine/Input.h"
#include "platform/services/Log.h"
#include "puzzle/screens/PausePanel.h"
#include "state/screens/FrameworkPanel.h"
#include "state/screens/PanelManager.h"

namespace {

const BoardTest::Columns kBoard = {{0, 0, 1}, {1, 1}, {0}, {}};

}  // namespace

class PausePanelTest : public GamePlayTest {
 protected:
  PausePanel& pause() const {
    return *GameObject::Find("GamePlayCanvas")->FindChild("PausePanel")->GetComponent<PausePanel>();
  }
  PausePanel& Open() {
    StartLevel(kBoard);
    EXPECT_TRUE(PanelManager::Pause());
    Seconds(0.3);
    return pause();
  }
  // A pointer tap on the centre of tube `index`, as the window or the driver sends it.
  void TapTube(int index) {
    const Vector2 point = *board().TubeScreenPoint(index);
    Input::PushMouseMove(point);
    Input::PushMouseDown(point);
    Frames(1);
    Input::PushMouseUp(point);
    Frames(1);
  }
};

TEST_F(PausePanelTest, PauseEntryPausesTheBoardAndNoTapReachesIt) {
  PausePanel& panel = Open();
  EXPECT_TRUE(panel.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(panel.scalePanel->localScale().x, 1.0f);
  EXPECT_EQ(board().CurrentState, LevelManager::State::Pause);
  EXPECT_FALSE(PanelManager::Pause()) << "a second pause entry changes nothing";
  TapTube(0);
  TapTube(3);
  EXPECT_EQ(board().PendingHolder(), nullptr);
  EXPECT_EQ(LayersOf(0), (std::vector<int32_t>{0, 0, 1}));
}

TEST_F(PausePanelTest, CloseRestoresTheBoardScalesOutThenHides) {
  PausePanel& panel = Open();
  ASSERT_TRUE(Press("PausePanel._closeBtn"));
  EXPECT_EQ(board().CurrentState, LevelManager::State::Playing);
  Seconds(0.1);
  EXPECT_TRUE(panel.gameObject().activeSelf()) << "still scaling out";
  Seconds(0.15);
  EXPECT_FALSE(panel.gameObject().activeSelf());
  EXPECT_EQ(SceneManager::activeSceneName(), "Main");
  TapTube(0);
  EXPECT_EQ(board().PendingHolder(), &Tube(0)) << "taps reach the board again";
}

TEST_F(PausePanelTest, EscapeOpensThenCloses) {
  StartLevel(kBoard);
  PanelManager::Escape();
  Seconds(0.3);
  EXPECT_TRUE(pause().IsOpen());
  EXPECT_EQ(board().CurrentState, LevelManager::State::Pause);
  PanelManager::Escape();
  Seconds(0.3);
  EXPECT_FALSE(pause().gameObject().activeSelf());
  EXPECT_EQ(board().CurrentState, LevelManager::State::Playing);
}

TEST_F(PausePanelTest, NeverPausesABoardThatIsNotBeingPlayed) {
  StartLevel(kBoard);
  board().CurrentState = LevelManager::State::Over;
  EXPECT_FALSE(PanelManager::Pause());
  EXPECT_FALSE(pause().gameObject().activeSelf());
  EXPECT_EQ(board().CurrentState, LevelManager::State::Over);
}

TEST_F(PausePanelTest, ALevelWonWhilePausedStaysWon) {
  Open();
  board().CurrentState = LevelManager::State::Over;  // a pour in flight completed the board
  ASSERT_TRUE(Press("PausePanel._closeBtn"));
  EXPECT_EQ(board().CurrentState, LevelManager::State::Over);
}

TEST_F(PausePanelTest, NoPanelManagerEntryOutsideALevel) {
  StartLevel(kBoard);
  SceneManager::LoadScene("MainMenu");
  Frames(2);
  EXPECT_FALSE(PanelManager::Pause()) << "the panel went with its scene";
  PanelManager::Escape();
}

TEST_F(PausePanelTest, MenuButtonLeavesForTheMenu) {
  Open();
  LogCapture log;
  ASSERT_TRUE(Press("PausePanel._menuBtn"));
  Frames(2);
  EXPECT_EQ(SceneManager::activeSceneName(), "MainMenu");
  EXPECT_EQ(LevelManager::Instance(), nullptr);
  ASSERT_FALSE(log.Texts().empty());
  EXPECT_EQ(log.Texts().front(), "Go to menu");
}

TEST_F(PausePanelTest, MenuButtonInAChallengeKeepsTheBoard) {
  data().playerData.isChallengeMode = true;
  data().levelChallenges = {{.level = 5, .unlockCost = 100, .reward = 50}};
  Open();
  ASSERT_TRUE(Press("PausePanel._menuBtn"));
  Frames(2);
  ASSERT_EQ(data().playerData.saveSessions.size(), 1u);
  EXPECT_EQ(data().playerData.saveSessions[0].level, 5);
}

TEST_F(PausePanelTest, HelpButtonOpensTheHowToPlayPanelOverThePause) {
  Open();
  ASSERT_TRUE(Press("PausePanel._helpBtn"));
  Seconds(0.3);
  ASSERT_NE(PanelManager::tutorialPanel, nullptr);
  EXPECT_TRUE(PanelManager::tutorialPanel->IsOpen());
  ASSERT_TRUE(Press("TutorialPanel._closeBtn"));
  Seconds(0.3);
  EXPECT_FALSE(PanelManager::tutorialPanel->IsOpen());
  EXPECT_EQ(board().CurrentState, LevelManager::State::Pause) << "the pause stays until its own close";
}
