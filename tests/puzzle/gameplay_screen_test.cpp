// The gameplay screen's buttons on a real board: counters shown and followed, the help
// buttons spending only what the board accepted, empty counters opening the help offer,
// hint mode locking the other buttons until the next pour, restart and back.
#include <algorithm>
#include <functional>

#include "gameplay_fixture.h"
#include "platform/engine/SpriteRenderer.h"

namespace {

// A small level: two colours, one free tube.
const BoardTest::Columns kBoard = {{0, 0, 1}, {1, 1}, {0}, {}};

// The two tests that use this list check opposite things: with a hint active each of these must
// refuse a press, and when an empty counter opens the offer each must stay interactable. The hint
// button is left out because it stays interactable during a hint, which the hint test checks
// separately.
const char* const kLockedByHint[] = {"UIGamePlay._backBtn", "UIGamePlay._restartBtn", "UIGamePlay._settingBtn",
                                     "UIGamePlay._undoBtn", "UIGamePlay._addTubeBtn"};

}  // namespace

// The first three checks cover the texts filled in when the level starts, so the counters are set
// before StartLevel. The loop then changes each counter on the running screen.
TEST_F(GamePlayTest, CounterTextsShowTheCountersAndFollowTheirEvents) {
  DontDestroyManager::SetUndos(3);
  DontDestroyManager::SetHints(1);
  DontDestroyManager::SetAddTubes(2);
  StartLevel(kBoard);
  EXPECT_EQ(TextOf("UIGamePlay._undoText"), "3");
  EXPECT_EQ(TextOf("UIGamePlay._hintText"), "1");
  EXPECT_EQ(TextOf("UIGamePlay._tipAddTubeText"), "2");

  struct Case {
    void (*set)(int32_t);
    const char* text;
  };
  // No frame runs between the setter and the read, so the text has to change within the setter's
  // own call. The value 17 differs from the starting 3, 1 and 2, so a stale text cannot pass.
  for (const Case& c : {Case{DontDestroyManager::SetUndos, "UIGamePlay._undoText"},
                        Case{DontDestroyManager::SetHints, "UIGamePlay._hintText"},
                        Case{DontDestroyManager::SetAddTubes, "UIGamePlay._tipAddTubeText"}}) {
    c.set(17);
    EXPECT_EQ(TextOf(c.text), "17") << c.text;
  }
}

TEST_F(GamePlayTest, LevelLabelAndHelpGroupFollowTheLevel) {
  struct Case {
    int32_t level;
    bool helpsShown;
  };
  // Levels 2 and 3 are the two sides of the limit: undo and hint are hidden up to 2 and shown from
  // 3. The board is the same in each pass, so the level number alone decides.
  for (const Case& c : {Case{1, false}, Case{2, false}, Case{3, true}, Case{40, true}}) {
    StartLevel(kBoard, c.level);
    EXPECT_EQ(TextOf("UIGamePlay._levelText"), "Level " + std::to_string(c.level));
    EXPECT_EQ(Visible("UIGamePlay._undoBtn"), c.helpsShown) << c.level;
    EXPECT_EQ(Visible("UIGamePlay._hintBtn"), c.helpsShown) << c.level;
    EXPECT_TRUE(Visible("UIGamePlay._addTubeBtn")) << c.level;
  }
}

TEST_F(GamePlayTest, ChallengeModeHidesTheLevelLabel) {
  // The flag has to be set before StartLevel, because the screen is checked straight after the
  // start with no further event to refresh it.
  data().playerData.isChallengeMode = true;
  StartLevel(kBoard, 15);
  EXPECT_FALSE(Visible("UIGamePlay._levelText"));
  EXPECT_TRUE(Visible("UIGamePlay._backBtn"));
}

TEST_F(GamePlayTest, UndoSpendsOnlyWhenTheBoardUndid) {
  DontDestroyManager::SetUndos(3);
  StartLevel(kBoard);
  // Press is true here although nothing is undone: it tells that the button took the click, not
  // that the board accepted the action. The counter shows whether the help was spent.
  ASSERT_TRUE(Press("UIGamePlay._undoBtn"));
  EXPECT_EQ(DontDestroyManager::Undos(), 3) << "no move yet: nothing to undo";

  Pour(1, 3);  // two layers of colour 1 into the empty tube
  // Makes sure the pour is still running, since the next press is meant to be refused in mid-pour.
  // On a settled board the same press would undo the move and spend one.
  ASSERT_TRUE(board().LockActionButton());
  ASSERT_TRUE(Press("UIGamePlay._undoBtn"));
  EXPECT_EQ(DontDestroyManager::Undos(), 3) << "refused while pouring";

  SettleBoard();
  // The board is at rest now, so the two layers go back from tube 3 to tube 1 and the counter
  // drops from 3 to 2. With undos left, the help offer must stay closed.
  ASSERT_TRUE(Press("UIGamePlay._undoBtn"));
  EXPECT_EQ(DontDestroyManager::Undos(), 2);
  EXPECT_EQ(LayersOf(1), (std::vector<int32_t>{1, 1}));
  EXPECT_TRUE(LayersOf(3).empty());
  EXPECT_EQ(TextOf("UIGamePlay._undoText"), "2");
  EXPECT_FALSE(Visible("UIMoreHelp"));
}

// No counter is set in this test, so it relies on all three being zero when the level starts. Each
// pass starts a new board, presses one help button and closes the offer again.
TEST_F(GamePlayTest, EmptyCounterOpensTheHelpOfferForItsKind) {
  struct Case {
    const char* button;
    const char* icon;
    const char* amount;
  };
  for (const Case& c : {Case{"UIGamePlay._undoBtn", "UIMoreHelp.iconUndo", "x3"},
                        Case{"UIGamePlay._hintBtn", "UIMoreHelp.iconHint", "x2"},
                        Case{"UIGamePlay._addTubeBtn", "UIMoreHelp.iconAddTube", "x1"}}) {
    StartLevel(kBoard);
    const size_t tubes = board().Holders().size();
    ASSERT_TRUE(Press(c.button)) << c.button;
    Seconds(0.3);
    EXPECT_TRUE(Visible(c.icon)) << c.button;
    EXPECT_EQ(TextOf("UIMoreHelp.helpText"), c.amount) << c.button;
    // The case's own icon was just found visible, so a sum of 1 means that the other two are
    // hidden.
    EXPECT_EQ(static_cast<int>(Visible("UIMoreHelp.iconUndo")) + Visible("UIMoreHelp.iconHint") +
                  Visible("UIMoreHelp.iconAddTube"),
              1);
    // Opening the offer must not also perform the help: no tube is added and hint mode does not
    // start.
    EXPECT_EQ(board().Holders().size(), tubes);
    EXPECT_FALSE(board().IsHintActive());
    // Matters most for the hint button, whose normal action would lock these five.
    for (const char* name : kLockedByHint) EXPECT_TRUE(GameObject::Find(name)->GetComponent<Button>()->interactable);
    // The popup needs time to close. If it were still open, the next pass could find an icon left
    // over from this one.
    moreHelp().HidePopup();
    Seconds(0.3);
    EXPECT_FALSE(Visible("UIMoreHelp")) << c.button;
  }
}

TEST_F(GamePlayTest, AddTubeAddsOneTubeAndSpendsOne) {
  DontDestroyManager::SetAddTubes(1);
  StartLevel(kBoard);
  // The pour leaves one snapshot behind, which is the baseline for the count after the add: one
  // pour, one snapshot. The board goes from 4 tubes to 5 and the counter from 1 to 0.
  Pour(1, 3);
  SettleBoard();
  ASSERT_TRUE(Press("UIGamePlay._addTubeBtn"));
  EXPECT_EQ(board().Holders().size(), 5u);
  EXPECT_EQ(DontDestroyManager::AddTubes(), 0);
  EXPECT_EQ(board().sessionGameModels.size(), 1u) << "the add's own snapshot is consumed";
  ASSERT_TRUE(Press("UIGamePlay._undoBtn"));  // no undos: opens the offer, board unchanged
  EXPECT_EQ(board().Holders().size(), 5u);
}

// In each case one add is available, so the refusal has to come from the board and not from an
// empty counter. The tube count, the snapshots and the counter must all stay as they were.
TEST_F(GamePlayTest, AddTubeIsRefusedAtTheLimitWhilePouringAndAfterTheEnd) {
  struct Case {
    const char* what;
    Columns columns;
    std::function<void()> arrange;
    bool saysWhy;  // the board is full: a notice says so
  };
  // Builds a board already at kMaxTubes: all tubes are empty except the first, which gets two
  // layers.
  Columns full(LevelManager::kMaxTubes, std::vector<int32_t>{});
  full[0] = {0, 1};
  const Case cases[] = {
      {"21 tubes", full, [] {}, true},
      {"pouring", kBoard, [this] { Pour(1, 3); }, false},
      {"level over", kBoard, [this] { board().CurrentState = LevelManager::State::Over; }, false},
  };
  for (const Case& c : cases) {
    DontDestroyManager::SetAddTubes(1);
    StartLevel(c.columns);
    // Runs after StartLevel because the pour and the state change act on the board that was just
    // started.
    c.arrange();
    const size_t tubes = board().Holders().size();
    // Taken after arrange, so a snapshot made by the pour itself belongs to the baseline and is
    // not mistaken for one left by the refused add.
    const size_t snapshots = board().sessionGameModels.size();
    ASSERT_TRUE(Press("UIGamePlay._addTubeBtn")) << c.what;
    EXPECT_EQ(board().Holders().size(), tubes) << c.what;
    EXPECT_EQ(board().sessionGameModels.size(), snapshots) << c.what;
    EXPECT_EQ(DontDestroyManager::AddTubes(), 1) << c.what;
    EXPECT_EQ(Visible("UIGamePlay._tubeLimitNotice"), c.saysWhy) << c.what;
    if (c.saysWhy) {
      EXPECT_EQ(TextOf("GamePlayCanvas/UIGamePlay._tubeLimitNotice/Label"), "No room: a board holds at most 21 tubes");
      // Waits slightly longer than the notice's own display time, so the check does not fall on
      // the very frame where it disappears.
      Seconds(UIGamePlay::kTubeLimitNotice_s + 0.1);
      EXPECT_FALSE(Visible("UIGamePlay._tubeLimitNotice")) << "gone after a moment";
    }
    // Lets the pour of the second case finish before the next pass starts another board.
    SettleBoard();
  }
}

// Follows one hint from the press to the pour that uses it: the lock and the dimmed backdrop come
// on, a pour that the colours would forbid goes through, and everything returns to normal.
TEST_F(GamePlayTest, HintLocksTheOtherButtonsUntilThePourSpendsIt) {
  DontDestroyManager::SetHints(1);
  StartLevel(kBoard);
  UIGamePlay& gameplay = screen();
  ASSERT_TRUE(Press("UIGamePlay._hintBtn"));
  EXPECT_TRUE(board().IsHintActive());
  // A locked button makes Press itself return false. That differs from a help the board refuses,
  // where the click is taken and nothing is spent.
  for (const char* name : kLockedByHint) EXPECT_FALSE(Press(name)) << name;
  EXPECT_TRUE(GameObject::Find("UIGamePlay._hintBtn")->GetComponent<Button>()->interactable);
  EXPECT_TRUE(Visible("UIGamePlay._tipHintGO"));
  EXPECT_FLOAT_EQ(gameplay.behindBG->color.a, UIGamePlay::kHintBackdropAlpha);
  Seconds(0.3);
  // The scale must lie strictly between 0.9 and 1. Exactly 1 would mean that the tip is not
  // moving, and 0.9 or less that it shrinks too far.
  const float pulse = GameObject::Find("UIGamePlay._tipHintGO")->transform().localScale().x;
  EXPECT_LT(pulse, 1.0f);
  EXPECT_GT(pulse, 0.9f);

  Pour(2, 1);  // colour 0 onto colour 1: allowed once by the hint
  // These checks come before SettleBoard, so the hint has to be spent and the locks lifted when
  // the pour starts, not when the liquid has arrived.
  EXPECT_EQ(DontDestroyManager::Hints(), 0);
  EXPECT_EQ(TextOf("UIGamePlay._hintText"), "0");
  EXPECT_FALSE(board().IsHintActive());
  for (const char* name : kLockedByHint) {
    EXPECT_TRUE(GameObject::Find(name)->GetComponent<Button>()->interactable) << name;
  }
  EXPECT_FALSE(Visible("UIGamePlay._tipHintGO"));
  EXPECT_FLOAT_EQ(gameplay.behindBG->color.a, UIGamePlay::kBackdropAlpha);
  SettleBoard();
  // The single 0 of tube 2 ends on top of 1, 1, which shows that the unlike pour was really
  // carried out.
  EXPECT_EQ(LayersOf(1), (std::vector<int32_t>{1, 1, 0}));
}

TEST_F(GamePlayTest, ButtonsPlayTheButtonSoundButRestartDoesNot) {
  DontDestroyManager::SetHints(1);
  StartLevel(kBoard);
  const auto played = [this](const char* name) {
    // Throws away the sounds collected so far, so that the count below covers this press alone.
    TakeSfx();
    EXPECT_TRUE(Press(name)) << name;
    const std::vector<std::string> sfx = TakeSfx();
    return std::count(sfx.begin(), sfx.end(), "ws_Btn");
  };
  // No move has been made and no undo was set, so there is nothing to undo, yet the press must
  // still sound once.
  EXPECT_EQ(played("UIGamePlay._undoBtn"), 1);
  EXPECT_EQ(played("UIGamePlay._settingBtn"), 1);
  // Restart comes last because it replaces the board that the other presses rely on.
  EXPECT_EQ(played("UIGamePlay._restartBtn"), 0);
}

TEST_F(GamePlayTest, RestartDropsTheSavedBoardAndStartsTheLevelAfresh) {
  // In challenge mode the new board takes (and drops) the next saved board of its level.
  struct Case {
    bool challenge;
    size_t left;
  };
  // Of the three saved boards, restart drops "first" in both modes. In normal mode 9 and "second"
  // remain, which makes 2. In challenge mode the new board also takes "second", so just the one of
  // level 9 remains.
  for (const Case& c : {Case{false, 2}, Case{true, 1}}) {
    StartLevel(kBoard, 15);
    // The flag and the saved boards are set after StartLevel, so the first board cannot consume
    // any of them and the count shows what restart did.
    data().playerData.isChallengeMode = c.challenge;
    data().playerData.saveSessions = {{.level = 9, .levelData = "nine"}, {.level = 15, .levelData = "first"},
                                      {.level = 15, .levelData = "second"}};
    Pour(1, 3);
    SettleBoard();
    ASSERT_TRUE(Press("UIGamePlay._restartBtn"));
    Frames(2);
    ASSERT_NE(LevelManager::Instance(), nullptr);
    EXPECT_EQ(board().Level.no, 15);
    EXPECT_TRUE(board().sessionGameModels.empty()) << "a new board";
    // The pour had filled tube 3, which is empty in the level's own layout, so finding it empty
    // again shows that the move is gone.
    EXPECT_EQ(LayersOf(3), std::vector<int32_t>{});
    const auto& sessions = data().playerData.saveSessions;
    ASSERT_EQ(sessions.size(), c.left) << "challenge " << c.challenge;
    EXPECT_EQ(sessions[0].level, 9);
    if (c.left == 2) {
      EXPECT_EQ(sessions[1].levelData, "second");
    }
  }
}

// A won level played again stays a replay when restarted: its win then raises no counter.
TEST_F(GamePlayTest, RestartKeepsAReplayAReplay) {
  // The plain pass plays level 21 with 20 won, so its win raises the counter to 21. The replay
  // pass plays level 15 and must leave it at 20.
  for (const bool replay : {false, true}) {
    SCOPED_TRACE(replay);
    // Set again in each pass, because the win of the first pass raises the counter to 21.
    DontDestroyManager::SetLevelUnlock(20);
    DontDestroyManager::LoadGameData.Replay = replay;
    StartLevel(kBoard, replay ? 15 : 21);
    ASSERT_EQ(board().IsReplay, replay);
    ASSERT_TRUE(Press("UIGamePlay._restartBtn"));
    Frames(2);
    ASSERT_NE(LevelManager::Instance(), nullptr);
    EXPECT_EQ(board().IsReplay, replay);
    // Ends the level as a win directly, without pouring the board to its solution.
    board().OverTheGame();
    EXPECT_EQ(DontDestroyManager::LevelUnlock(), replay ? 20 : 21);
  }
}

// Leaves a challenge in the middle, then enters it again, to show that the board is stored on the
// way out and used up on the way in.
TEST_F(GamePlayTest, BackKeepsAnUnfinishedChallengeBoardAndGoesToTheMenu) {
  data().levelChallenges = {{.level = 15, .unlockCost = 300, .reward = 100}};
  SaveLevelChallenge state;
  state.level = 15;
  state.hasDone = true;
  data().playerData.levelChallengeUnlock = {state};
  data().playerData.isChallengeMode = true;
  // Whole colours, so the kept board reads back.
  const BoardTest::Columns board = {{0, 0, 1}, {1, 1}, {0, 0}, {1}};
  // Each of the two colours has four layers, as many as a tube holds. The pour puts the 1, 1 of
  // tube 1 onto the single 1 of tube 3.
  StartLevel(board, 15);
  Pour(1, 3);
  SettleBoard();
  ASSERT_TRUE(Press("UIGamePlay._backBtn"));
  Frames(2);
  EXPECT_EQ(SceneManager::activeSceneName(), "MainMenu");
  EXPECT_EQ(LevelManager::Instance(), nullptr);
  // The flag was set to true above, so this shows that leaving an unfinished board clears it.
  EXPECT_FALSE(data().playerData.levelChallengeUnlock[0].hasDone);
  ASSERT_EQ(data().playerData.saveSessions.size(), 1u);
  EXPECT_EQ(data().playerData.saveSessions[0].level, 15);

  // Entering the level again starts from the kept board (the poured layers moved).
  StartLevel(board, 15);
  // The columns passed in give tube 3 a single layer. Three layers can come only from the kept
  // board, which takes precedence over them.
  EXPECT_EQ(LayersOf(3), (std::vector<int32_t>{1, 1, 1}));
  EXPECT_TRUE(data().playerData.saveSessions.empty());
}

// Takes the same steps as the challenge case but without challenge mode, so the mode is what
// decides whether a board is kept.
TEST_F(GamePlayTest, BackFromANormalLevelKeepsNoBoard) {
  StartLevel(kBoard);
  Pour(1, 3);
  SettleBoard();
  ASSERT_TRUE(Press("UIGamePlay._backBtn"));
  Frames(2);
  EXPECT_EQ(SceneManager::activeSceneName(), "MainMenu");
  EXPECT_TRUE(data().playerData.saveSessions.empty());
}

// From the winning pour until the win popup, every button of the screen leaves the won
// board as it is: no help is spent, no help offer opens, and neither back nor restart
// leaves the level.
TEST_F(GamePlayTest, NoButtonChangesAWonBoardDuringTheCelebration) {
  // One pour wins this board: the single 1 of tube 1 completes the three in tube 0, and the other
  // tubes are empty.
  StartLevel({{1, 1, 1}, {1}, {}, {}});
  // All three counters are above zero, so a button that still worked would spend a help instead of
  // merely opening the offer.
  DontDestroyManager::SetUndos(2);
  DontDestroyManager::SetHints(2);
  DontDestroyManager::SetAddTubes(2);
  DontDestroyManager::SetLevelUnlock(5);
  // Kept to compare identity: a restart would put another LevelManager in its place, even if the
  // new board looked alike.
  LevelManager* const won = &board();
  Pour(1, 0);
  ASSERT_TRUE(board().IsWinDecided());
  FramesUntil([&] { return board().fantas->activeSelf(); });
  for (const char* name : {"UIGamePlay._undoBtn", "UIGamePlay._addTubeBtn", "UIGamePlay._hintBtn",
                           "UIGamePlay._backBtn", "UIGamePlay._restartBtn"}) {
    SCOPED_TRACE(name);
    // The result of Press is ignored on purpose of this check: a button may refuse the click or
    // take it without effect, as long as the board stays the same.
    Press(name);
    // Gives a scene change time to happen; the restart and back tests wait the same two frames for
    // theirs.
    Frames(2);
    ASSERT_EQ(LevelManager::Instance(), won) << "still the won level";
    EXPECT_EQ(SceneManager::activeSceneName(), "Main");
    EXPECT_EQ(board().Holders().size(), 4u);
    EXPECT_EQ(LayersOf(0), (std::vector<int32_t>{1, 1, 1, 1}));
    EXPECT_FALSE(board().IsHintActive());
    EXPECT_FALSE(Visible("UIMoreHelp"));
  }
  EXPECT_EQ(DontDestroyManager::Undos(), 2);
  EXPECT_EQ(DontDestroyManager::Hints(), 2);
  EXPECT_EQ(DontDestroyManager::AddTubes(), 2);
  FramesUntil([&] { return board().CurrentState == LevelManager::State::Over; });
  // The win raises the counter from 5 to 6, and the presses made during the celebration must not
  // raise it again.
  EXPECT_EQ(DontDestroyManager::LevelUnlock(), 6) << "counted once";
}
