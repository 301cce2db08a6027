// The pause panel: it scales in when shown, its close button scales it out and hides it,
// and its menu button leaves the level for the menu.
#include "gameplay_fixture.h"
#include "platform/services/Log.h"
#include "puzzle/screens/PausePanel.h"

namespace {

const BoardTest::Columns kBoard = {{0, 0, 1}, {1, 1}, {0}, {}};

}  // namespace

class PausePanelTest : public GamePlayTest {
 protected:
  PausePanel& Open() {
    StartLevel(kBoard);
    auto* pause = GameObject::Find("GamePlayCanvas")->FindChild("PausePanel")->GetComponent<PausePanel>();
    pause->Show();
    Seconds(0.3);
    return *pause;
  }
};

TEST_F(PausePanelTest, CloseScalesThePanelOutThenHidesIt) {
  PausePanel& pause = Open();
  EXPECT_FLOAT_EQ(pause.panel->localScale().x, 1.0f);
  ASSERT_TRUE(Press("PausePanel._closeBtn"));
  Seconds(0.1);
  EXPECT_TRUE(pause.gameObject().activeSelf()) << "still scaling out";
  Seconds(0.15);
  EXPECT_FALSE(pause.gameObject().activeSelf());
  EXPECT_EQ(SceneManager::activeSceneName(), "Main");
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
