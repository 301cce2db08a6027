// Winning, undo, the extra tube and saved challenge boards on a real board.
#include <algorithm>

#include "board_fixture.h"
#include "platform/engine/GameObject.h"
#include "platform/services/Log.h"
#include "puzzle/BoardLayout.h"
#include "state/DataManager.h"
#include "state/DontDestroyManager.h"

namespace {

// Compares whole boards before and after a help, and finds the win's line in the log.
class BoardHelpsTest : public BoardTest {
 protected:
  // One list per tube in index order, bottom layer first, with an empty list for an empty tube.
  // Comparing two results therefore checks the number of tubes as well.
  std::vector<std::vector<int32_t>> AllLayers() const {
    std::vector<std::vector<int32_t>> all;
    for (int i = 0; i < static_cast<int>(board().Holders().size()); ++i) all.push_back(LayersOf(i));
    return all;
  }
  bool WinLogged(const LogCapture& log) const {
    const std::vector<std::string> lines = log.Texts();
    return std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find(" won, win popup") != std::string::npos; });
  }
};

TEST_F(BoardHelpsTest, LastPourDecidesTheWinAndTheCelebrationStartsWhenItsTubeLocks) {
  StartBoard({{1, 1, 1, 1}, {2, 2, 2}, {2}, {}});
  // StartBoard's default level number is 5, so the win has to raise this 4 to 5.
  DontDestroyManager::SetLevelUnlock(4);
  std::vector<EWinKind> shown;
  board()._winPopup = [&](EWinKind kind) { shown.push_back(kind); };
  Pour(2, 1);
  EXPECT_TRUE(board().IsWinDecided()) << "a complete column of the level counts as the solver counts it";
  EXPECT_EQ(DontDestroyManager::LevelUnlock(), 5) << "the win is kept the moment it is decided";
  TubeController& source = Tube(2);
  FramesUntil([&] { return source.PourPhase() == EPourPhase::EndPour; });  // the liquid has landed
  const int toLock = FramesUntil([&] { return Tube(1).StateTube() == EStateTube::Lock; });
  // 2.25 s is 135 frames of 1/60 s; two frames of slack either way are allowed.
  EXPECT_NEAR(toLock * kFrame_s, 2.25, 2 * kFrame_s);
  EXPECT_TRUE(board().fantas->activeSelf());
  EXPECT_TRUE(shown.empty()) << "the popup follows the celebration";
  FramesUntil([&] { return board().CurrentState == LevelManager::State::Over; });
  // Comparing the whole list also fails if the popup is asked for twice.
  EXPECT_EQ(shown, std::vector<EWinKind>{EWinKind::Normal});
  EXPECT_EQ(DontDestroyManager::LevelUnlock(), 5);
}

TEST_F(BoardHelpsTest, WinHandsOverToTheWinPopupAfterTheCelebration) {
  StartBoard({{1, 1, 1}, {1}, {}});
  DontDestroyManager::SetLevelUnlock(4);
  std::vector<EWinKind> shown;
  board()._winPopup = [&](EWinKind kind) { shown.push_back(kind); };
  // The capture has to exist before the pour, since the win's line is looked up in it afterwards.
  LogCapture log;
  Pour(1, 0);
  FramesUntil([&] { return Tube(0).StateTube() == EStateTube::Lock; });
  EXPECT_TRUE(board().fantas->activeSelf());
  // Holds every effect since StartBoard, so the win sound is searched for among those of the pour.
  const std::vector<std::string> sfx = TakeSfx();
  EXPECT_NE(std::find(sfx.begin(), sfx.end(), "ws_Win"), sfx.end());
  EXPECT_TRUE(_audio.Music().Clip().empty() || !_audio.Music().IsPlaying());
  FramesUntil([&] { return board().CurrentState == LevelManager::State::Over; });
  EXPECT_FALSE(board().fantas->activeSelf());
  EXPECT_EQ(shown, std::vector<EWinKind>{EWinKind::Normal});
  EXPECT_EQ(DontDestroyManager::LevelUnlock(), 5);
  EXPECT_TRUE(WinLogged(log));
  // The board has already reached Over by itself; this repeats the hand-over by hand, and the
  // unlocked level must stay 5 instead of moving on.
  board().OverTheGame();
  EXPECT_EQ(DontDestroyManager::LevelUnlock(), 5) << "a second hand-over does nothing";
}

// The win is decided by the pour that leaves every filled tube complete.
TEST_F(BoardHelpsTest, WinIsDecidedByThePourThatCompletesTheLastTube) {
  struct Case {
    const char* name;
    BoardTest::Columns columns;
    int from, to;
    bool won;
  };
  // A win needs each tube to be either empty or full of one colour. In the first case the 2 fills
  // tube 1 and leaves tube 3 empty. In the second the lone 4 remains. The third only moves a 1 to
  // another tube, leaving 1,1,1 and 1. The last completes the 2s but leaves colour 1 as 1,1,1 and
  // 1.
  for (const Case& c : {Case{"ThreeCompleteTwoEmpty", {{1, 1, 1, 1}, {2, 2, 2}, {3, 3, 3, 3}, {2}, {}}, 3, 1, true},
                        Case{"OneTubeWithASingleLayerLeft", {{1, 1, 1, 1}, {2, 2, 2}, {3, 3, 3, 3}, {2}, {4}}, 3, 1, false},
                        Case{"PourIntoAnEmptyTubeSplitsAColour", {{1, 1, 1}, {1}, {}}, 1, 2, false},
                        Case{"OneColourLeftInTwoTubes", {{1, 1, 1, 2}, {2, 2, 2}, {1}}, 0, 1, false}}) {
    SCOPED_TRACE(c.name);
    StartBoard(c.columns);
    Pour(c.from, c.to);
    // Asked before any frame has run: the second tap decides the win, not the animation.
    EXPECT_EQ(board().IsWinDecided(), c.won);
    SettleBoard();
    Frames(5);
    // The celebration waits for the pour to play out, so it is checked only after the board has
    // settled.
    EXPECT_EQ(board().fantas->activeSelf(), c.won);
  }
}

// From the winning pour to the win popup, nothing the player does changes the board or
// spends a help, and no way out loses the win.
TEST_F(BoardHelpsTest, DecidedWinRefusesHelpsAndTapsDuringTheCelebration) {
  StartBoard({{1, 1, 1}, {2, 2, 2, 2}, {1}, {}});
  DontDestroyManager::SetLevelUnlock(4);
  Pour(2, 0);
  ASSERT_TRUE(board().IsWinDecided());
  // The layers already stand as the pour will leave them, although its animation has not run yet,
  // so this can serve as the final board.
  const auto won = AllLayers();
  const size_t snapshots = board().sessionGameModels.size();
  FramesUntil([&] { return board().fantas->activeSelf(); });
  // CurrentState does not change when the win is decided, so it cannot be what refuses the calls
  // below; IsWinDecided is what tells the two situations apart.
  ASSERT_EQ(board().CurrentState, LevelManager::State::Playing) << "still celebrating";
  EXPECT_FALSE(board().LoadLastSession());
  EXPECT_FALSE(board().AddTubeEmpty());
  // Tube 1 holds layers, so the refusal does not come from tapping an empty tube.
  board().OnClickHolder(Tube(1));
  EXPECT_EQ(board().PendingHolder(), nullptr);
  // Saving also works outside challenge mode, as the test of the exact bytes shows, so the list
  // stays empty because of the win.
  board().SaveDataChallenge();
  EXPECT_TRUE(data().playerData.saveSessions.empty()) << "a won board is never kept to be played again";
  EXPECT_EQ(AllLayers(), won);
  EXPECT_EQ(board().Holders().size(), 4u);
  EXPECT_EQ(board().sessionGameModels.size(), snapshots);
  EXPECT_EQ(DontDestroyManager::LevelUnlock(), 5);
  FramesUntil([&] { return board().CurrentState == LevelManager::State::Over; });
  EXPECT_EQ(DontDestroyManager::LevelUnlock(), 5);
}

// The first pour gives {0},{2,1},{1},{} and the second {0},{2},{1,1},{}. Each leaves one snapshot,
// and each undo takes the newest, so two undos walk back through the middle board to the start.
TEST_F(BoardHelpsTest, UndoChainsBackToTheStartAndThenRefuses) {
  StartBoard({{0, 1}, {2, 1}, {}, {}});
  const auto start = AllLayers();
  Pour(0, 2);
  EXPECT_FALSE(board().LoadLastSession()) << "refused while a pour runs";
  SettleBoard();
  const auto afterFirst = AllLayers();
  Pour(1, 2);
  SettleBoard();
  // Two snapshots for two pours also show that the undo refused during the first pour used none
  // up.
  ASSERT_EQ(board().sessionGameModels.size(), 2u);
  EXPECT_TRUE(board().LoadLastSession());
  EXPECT_EQ(AllLayers(), afterFirst);
  EXPECT_TRUE(board().LoadLastSession());
  EXPECT_EQ(AllLayers(), start);
  EXPECT_FALSE(board().LoadLastSession());
  // Tube 1 poured last, so it is the one that could have been left away from its place.
  EXPECT_EQ(Tube(1).transform().position(), Tube(1).OriginalPoint());
}

TEST_F(BoardHelpsTest, UndoCutsALiftShortAndPutsThePickedTubeDown) {
  StartBoard({{0, 1}, {1}, {}});
  Pour(0, 2);
  SettleBoard();
  // The first pour left {0},{1},{1}; tube 1 is picked up but pours nowhere, so the snapshot to
  // undo is still that of the first pour.
  board().OnClickHolder(Tube(1));
  Frames(3);
  EXPECT_TRUE(board().LoadLastSession());
  // Twenty frames, a third of a second, let the tube travel back before its position is compared
  // exactly.
  Frames(20);
  EXPECT_EQ(board().PendingHolder(), nullptr);
  EXPECT_EQ(Tube(1).StateTube(), EStateTube::None);
  EXPECT_EQ(Tube(1).transform().position(), Tube(1).OriginalPoint());
}

TEST_F(BoardHelpsTest, UndoUnlocksARestoredIncompleteTubeAndHidesItsCork) {
  // Tube 2 with its two colours keeps the board from being won when tube 0 fills up; a decided win
  // would refuse the undo.
  StartBoard({{3, 3, 3}, {3}, {1, 2}, {}});
  Pour(1, 0);
  // Undo is open as soon as the tube has locked.
  FramesUntil([&] { return Tube(0).StateTube() == EStateTube::Lock; });
  ASSERT_TRUE(Tube(0).parts.button->activeSelf());
  EXPECT_TRUE(board().LoadLastSession());
  EXPECT_EQ(Tube(0).StateTube(), EStateTube::None);
  EXPECT_FALSE(Tube(0).parts.button->activeSelf());
  EXPECT_EQ(LayersOf(0), (std::vector<int32_t>{3, 3, 3}));
}

// Tube 0 is full of one colour from the start, yet unlocked, since no pour completed it. The
// snapshot keeps that state, but undo locks the tube all the same: on restoring, the layers decide
// and not the stored state.
TEST_F(BoardHelpsTest, RestoringACompleteUnlockedSnapshotLocksIt) {
  StartBoard({{2, 2, 2, 2}, {1}, {}});
  Pour(1, 2);
  SettleBoard();
  ASSERT_EQ(Tube(0).StateTube(), EStateTube::None);
  EXPECT_EQ(board().sessionGameModels.front().TubeModels[0].StateTube, EStateTube::None);
  EXPECT_TRUE(board().LoadLastSession());
  EXPECT_EQ(Tube(0).StateTube(), EStateTube::Lock);
}

// The snapshot knows four tubes while the board has five. Undo restores the four from
// {0},{2,1},{1},{} to {0,1},{2,1},{},{} and leaves the fifth in place, empty.
TEST_F(BoardHelpsTest, ExtraTubeThenUndoKeepsTheAddedTube) {
  StartBoard({{0, 1}, {2, 1}, {}, {}});
  const auto start = AllLayers();
  Pour(0, 2);
  SettleBoard();
  const auto afterPour = AllLayers();
  const size_t snapshots = board().sessionGameModels.size();
  ASSERT_TRUE(board().AddTubeEmpty());
  EXPECT_EQ(board().sessionGameModels.size(), snapshots) << "adding a tube is not a step to undo";
  ASSERT_EQ(board().Holders().size(), 5u);
  EXPECT_EQ(Tube(4).gameObject().name(), "Holder 4");
  auto expected = afterPour;
  expected.push_back({});
  EXPECT_EQ(AllLayers(), expected);
  // All five tubes must stand where the layout for five puts them, not only the new one.
  const HolderLayout layout = ComputeHolderLayout(5, 0.5f, 540.0f / 960.0f);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Tube(i).transform().position(), Vector3(layout.positions[i])) << i;
    // The resting point has to move along with the tube, because undo and putting down bring a
    // tube back to it.
    EXPECT_EQ(Tube(i).OriginalPoint(), Vector3(layout.positions[i])) << "rests in its new place " << i;
  }
  ASSERT_TRUE(board().LoadLastSession());
  expected = start;
  expected.push_back({});
  EXPECT_EQ(AllLayers(), expected);
  EXPECT_EQ(board().Holders().size(), 5u);
}

// A refused extra tube changes nothing: no tube, no snapshot, hint mode and selection kept.
TEST_F(BoardHelpsTest, ExtraTubeIsRefusedAt21AndWhileAPourRuns) {
  // Makes 21 columns, each with a single layer of colour 1.
  StartBoard(BoardTest::Columns(21, std::vector<int32_t>{1}));
  board().SetIsHintActive(true);
  EXPECT_FALSE(board().AddTubeEmpty());
  EXPECT_EQ(board().Holders().size(), 21u);
  EXPECT_TRUE(board().sessionGameModels.empty());
  EXPECT_TRUE(board().IsHintActive());

  StartBoard({{0, 1}, {1}, {}, {2}});
  Pour(0, 1);
  // Tube 3 takes no part in the pour, so it can be picked up meanwhile, which gives the refusals a
  // selection to keep.
  board().OnClickHolder(Tube(3));
  ASSERT_EQ(board().sessionGameModels.size(), 1u);
  // Asks again in every frame of the pour, so that no phase of it lets a tube in.
  for (int frame = 0; board().LockActionButton(); ++frame) {
    EXPECT_FALSE(board().AddTubeEmpty()) << "frame " << frame;
    Frames(1);
  }
  EXPECT_EQ(board().Holders().size(), 4u);
  EXPECT_EQ(board().sessionGameModels.size(), 1u);
  // A picked tube does not hold LockActionButton, so the loop ended with tube 3 still up and the
  // next call is accepted.
  EXPECT_EQ(board().PendingHolder(), &Tube(3));
  EXPECT_TRUE(board().AddTubeEmpty());
  EXPECT_EQ(board().PendingHolder(), nullptr) << "the picked tube is put down in its new place";
  EXPECT_EQ(Tube(3).StateTube(), EStateTube::None);
}

TEST_F(BoardHelpsTest, ExtraTubeClearsHintAndSelection) {
  StartBoard({{1, 2}, {3}});
  board().SetIsHintActive(true);
  board().OnClickHolder(Tube(0));
  // No frame runs after this call: hint mode and selection are cleared within it. The new tube has
  // index 2, behind the two of the level.
  EXPECT_TRUE(board().AddTubeEmpty());
  EXPECT_FALSE(board().IsHintActive());
  EXPECT_EQ(board().PendingHolder(), nullptr);
  EXPECT_EQ(Tube(2).StateTube(), EStateTube::None);
  EXPECT_TRUE(Tube(2).IsEmpty());
}

// One saved board per level: saving again replaces it, and other levels' boards stay.
TEST_F(BoardHelpsTest, SavedChallengeBoardHasExactBytesAndReplacesTheLevelsOlderOne) {
  // Challenge mode is off here, so StartBoard leaves both saved boards in the list.
  data().playerData.saveSessions = {{.level = 12, .levelData = R"({"no":"12","map":[{"values":[5]}]})"},
                                    {.level = 9, .levelData = R"({"no":"9","map":[{"values":[1]}]})"}};
  StartBoard({{3, 3, 1}, {1}, {2}}, 12);
  Pour(1, 0);
  SettleBoard();
  // The board is now {3,3,1,1},{},{2}. This save replaces the older board of level 12; the next
  // one replaces this.
  board().SaveDataChallenge();
  Pour(2, 1);
  SettleBoard();
  board().SaveDataChallenge();
  const auto& sessions = data().playerData.saveSessions;
  ASSERT_EQ(sessions.size(), 2u);
  // A saved board goes to the end of the list, so level 9 has moved to the front.
  EXPECT_EQ(sessions[0].level, 9);
  EXPECT_EQ(sessions[1].level, 12);
  // The number is written as text, the values run from the bottom up, and the emptied third tube
  // stays as an empty list, so the count of tubes survives.
  EXPECT_EQ(sessions[1].levelData, R"({"no":"12","map":[{"values":[3,3,1,1]},{"values":[2]},{"values":[]}]})");
}

TEST_F(BoardHelpsTest, LeftChallengeComesBackAsItWasLeftAndThenFromTheTable) {
  data().playerData.isChallengeMode = true;
  data().levelTable.levels[12] = MakeLevel(12, {{0, 1, 1}, {1}, {0, 0, 0}, {1}});
  StartBoard(data().levelTable.levels[12]);
  // Moves both 1s: the board is left as {0},{1,1,1},{0,0,0},{1}.
  Pour(0, 1);
  SettleBoard();
  const auto left = AllLayers();
  board().SaveDataChallenge();
  // This start takes the saved board out of the list, so the same call below begins with the
  // table's columns again.
  StartBoard(data().levelTable.levels[12]);
  EXPECT_EQ(AllLayers(), left);
  EXPECT_TRUE(data().playerData.saveSessions.empty());
  StartBoard(data().levelTable.levels[12]);
  EXPECT_EQ(AllLayers(), (std::vector<std::vector<int32_t>>{{0, 1, 1}, {1}, {0, 0, 0}, {1}}));
}

TEST_F(BoardHelpsTest, ChallengeStartsFromTheOlderSavedBoardAndConsumesIt) {
  data().playerData.isChallengeMode = true;
  // Two boards are saved for level 12. The earlier in the list is used and removed; the later one
  // stays for another start.
  data().playerData.saveSessions = {{.level = 12, .levelData = R"({"no":"12","map":[{"values":[2,2,2,2]},{"values":[]}]})"},
                                    {.level = 9, .levelData = R"({"no":"9","map":[{"values":[1]}]})"},
                                    {.level = 12, .levelData = R"({"no":"12","map":[{"values":[5]}]})"}};
  // Three tubes are handed over but two are saved, so the count alone tells which of them was
  // built.
  StartBoard({{0, 1}, {1, 0}, {}}, 12);
  EXPECT_EQ(AllLayers(), (std::vector<std::vector<int32_t>>{{2, 2, 2, 2}, {}}));
  EXPECT_EQ(Tube(0).StateTube(), EStateTube::None) << "a complete saved tube comes back unlocked";
  ASSERT_EQ(data().playerData.saveSessions.size(), 2u);
  EXPECT_EQ(data().playerData.saveSessions[0].level, 9);
  EXPECT_EQ(data().playerData.saveSessions[1].levelData, R"({"no":"12","map":[{"values":[5]}]})");
}

TEST_F(BoardHelpsTest, SavedBoardOutsideChallengeModeIsNeitherUsedNorRemoved) {
  // The level number matches, so only challenge mode being off keeps this board from being used.
  data().playerData.saveSessions = {{.level = 12, .levelData = R"({"no":"12","map":[{"values":[5]}]})"}};
  StartBoard({{0, 1}, {}}, 12);
  EXPECT_EQ(AllLayers(), (std::vector<std::vector<int32_t>>{{0, 1}, {}}));
  EXPECT_EQ(data().playerData.saveSessions.size(), 1u);
}

TEST_F(BoardHelpsTest, RefusedSavedBoardIsDroppedAndTheLevelStartsFromTheTable) {
  struct Case {
    const char* name;
    const char* text;
  };
  // Each text breaks one condition: cut-off JSON, five layers where a tube holds four, colours
  // just outside 0 to 7, a map without tubes, and a number that is not numeric.
  for (const Case& c : {Case{"NotJson", R"({"no":"12","map":[)"}, Case{"FiveValues", R"({"no":"12","map":[{"values":[1,1,1,1,1]}]})"},
                        Case{"ColourOutsidePalette", R"({"no":"12","map":[{"values":[8]}]})"},
                        Case{"NegativeColour", R"({"no":"12","map":[{"values":[-1]}]})"},
                        Case{"EmptyMap", R"({"no":"12","map":[]})"}, Case{"NoIsText", R"({"no":"twelve","map":[{"values":[1]}]})"}}) {
    SCOPED_TRACE(c.name);
    data().playerData.isChallengeMode = true;
    data().playerData.saveSessions = {{.level = 12, .levelData = c.text}};
    // The table's columns differ from those handed to StartBoard below, so the layers show that
    // the board falls back to the table and not to the level it was given.
    data().levelTable.levels[12] = MakeLevel(12, {{4, 4}, {4}, {}});
    // A fresh capture for each case keeps the line of an earlier one from passing the check.
    LogCapture log;
    StartBoard({{0, 1}, {}}, 12);
    EXPECT_EQ(AllLayers(), (std::vector<std::vector<int32_t>>{{4, 4}, {4}, {}}));
    EXPECT_TRUE(data().playerData.saveSessions.empty());
    const std::vector<std::string> lines = log.Texts();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
      // Only the start of the line is compared; the reason after the colon varies with the case.
      return l.starts_with("LevelManager: saved challenge board of level 12 dropped: ");
    }));
  }
}

TEST_F(BoardHelpsTest, ChallengeWinRemovesItsSavedBoard) {
  data().playerData.isChallengeMode = true;
  StartBoard({{1, 1, 1}, {1}}, 12);
  // Put in after the start, which in challenge mode would have consumed it.
  data().playerData.saveSessions = {{.level = 12, .levelData = R"({"no":"12","map":[{"values":[5]}]})"}};
  DontDestroyManager::SetLevelUnlock(3);
  std::vector<EWinKind> shown;
  board()._winPopup = [&](EWinKind kind) { shown.push_back(kind); };
  Pour(1, 0);
  EXPECT_TRUE(data().playerData.saveSessions.empty()) << "removed when the win is decided";
  FramesUntil([&] { return board().CurrentState == LevelManager::State::Over; });
  EXPECT_EQ(shown, std::vector<EWinKind>{EWinKind::Challenge});
  EXPECT_TRUE(data().playerData.saveSessions.empty());
  // Unlike a normal win, a challenge win leaves the unlocked level alone, though its board is
  // number 12.
  EXPECT_EQ(DontDestroyManager::LevelUnlock(), 3);
}

}  // namespace
