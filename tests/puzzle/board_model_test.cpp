// A pour changes the board's layers in one step when it starts; everything read from the
// board while pours play out (the dump, undo snapshots, the challenge board kept when
// the game quits) holds whole pours and exactly four units of every colour.
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "board_fixture.h"
#include "state/Level.h"
#include "state/DataManager.h"
#include "state/DontDestroyManager.h"

namespace {

using Units = std::map<int32_t, int>;

Units CountUnits(const std::vector<std::vector<int32_t>>& tubes) {
  Units units;
  for (const auto& tube : tubes) {
    for (int32_t id : tube) ++units[id];
  }
  return units;
}

class BoardModelTest : public BoardTest {
 protected:
  std::vector<std::vector<int32_t>> AllLayers() const {
    std::vector<std::vector<int32_t>> all;
    for (int i = 0; i < static_cast<int>(board().Holders().size()); ++i) all.push_back(LayersOf(i));
    return all;
  }
  static std::vector<std::vector<int32_t>> DumpedLayers(const nlohmann::json& dump) {
    std::vector<std::vector<int32_t>> all;
    for (const nlohmann::json& tube : dump["tubes"]) all.push_back(tube["layers"].get<std::vector<int32_t>>());
    return all;
  }
  // The board a challenge level keeps when the game quits now, read back as a level.
  std::vector<std::vector<int32_t>> BoardKeptOnQuit() {
    data().playerData.saveSessions.clear();
    DontDestroyManager::OnQuit.Invoke();  // the application quits now
    EXPECT_EQ(data().playerData.saveSessions.size(), 1u);
    if (data().playerData.saveSessions.empty()) return {};
    const LevelParseResult parsed = ParseLevel(data().playerData.saveSessions.front().levelData, 8);
    EXPECT_TRUE(parsed.level) << parsed.error;
    std::vector<std::vector<int32_t>> all;
    if (parsed.level) {
      for (const auto& column : parsed.level->map) all.push_back(column.values);
    }
    return all;
  }
};

// Two pours overlap; on every frame of both, through every phase of each and the
// completion that follows, the layers, the dump and the board kept on quit agree and
// hold four units of each colour.
TEST_F(BoardModelTest, EveryFrameOfOverlappingPoursHoldsWholePours) {
  data().playerData.isChallengeMode = true;
  StartBoard({{0, 1, 1, 1}, {0, 0}, {0}, {}, {1}});
  const Units four = CountUnits(AllLayers());
  ASSERT_EQ(four, (Units{{0, 4}, {1, 4}}));
  Pour(0, 3);
  const auto afterFirst = AllLayers();
  EXPECT_EQ(afterFirst, (std::vector<std::vector<int32_t>>{{0}, {0, 0}, {0}, {1, 1, 1}, {1}}))
      << "both tubes changed the moment the pour started";
  Frames(5);
  Pour(4, 3);  // into the tube that is still receiving the first pour
  const auto afterSecond = AllLayers();
  EXPECT_EQ(afterSecond[3], (std::vector<int32_t>{1, 1, 1, 1}));
  std::set<EPourPhase> phasesSeen;
  bool completionSeen = false;
  for (int frame = 0; board().LockActionButton() && frame < 600; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    phasesSeen.insert(Tube(0).PourPhase());
    phasesSeen.insert(Tube(4).PourPhase());
    completionSeen |= Tube(3).StateTube() == EStateTube::Receive && Tube(0).StateTube() != EStateTube::Transfer &&
                      Tube(4).StateTube() != EStateTube::Transfer;
    EXPECT_EQ(AllLayers(), afterSecond);
    EXPECT_EQ(DumpedLayers(board().DumpBoard()), afterSecond);
    EXPECT_EQ(CountUnits(BoardKeptOnQuit()), four);
    EXPECT_FALSE(board().LoadLastSession()) << "undo waits for the pours";
    for (const SessionGameModel& session : board().sessionGameModels) {
      std::vector<std::vector<int32_t>> layers;
      for (const TubeModel& tube : session.TubeModels) layers.emplace_back(tube.LiquidIds.begin(), tube.LiquidIds.begin() + tube.NumberTube);
      EXPECT_EQ(CountUnits(layers), four);
    }
    Frames(1);
  }
  EXPECT_EQ(phasesSeen, (std::set<EPourPhase>{EPourPhase::None, EPourPhase::MoveToTubeReceive, EPourPhase::PourTube,
                                              EPourPhase::EndPour}));
  EXPECT_TRUE(completionSeen) << "tube 3 completes after both sources are back";
  EXPECT_EQ(Tube(3).StateTube(), EStateTube::Lock);
  EXPECT_FALSE(board().IsWinDecided());
  ASSERT_TRUE(board().LoadLastSession());
  EXPECT_EQ(AllLayers(), afterFirst);
  ASSERT_TRUE(board().LoadLastSession());
  EXPECT_EQ(CountUnits(AllLayers()), four);
  EXPECT_EQ(AllLayers()[0], (std::vector<int32_t>{0, 1, 1, 1}));
}

// A pour whose run is longer than the target's room moves only what fits; the source
// keeps the rest and shows it once the flight back ends.
TEST_F(BoardModelTest, PourIntoATubeWithLessRoomKeepsTheRestInTheSource) {
  StartBoard({{0, 2, 2, 2}, {1, 1, 2}, {0, 0, 0}, {1, 1}});
  Pour(0, 1);
  EXPECT_EQ(LayersOf(0), (std::vector<int32_t>{0, 2, 2}));
  EXPECT_EQ(LayersOf(1), (std::vector<int32_t>{1, 1, 2, 2}));
  EXPECT_EQ(Tube(0).NumberLiquidTransfer(), 1);
  EXPECT_EQ(Tube(0).TopColor(), 2) << "the top colour is read from the layers";
  SettleBoard();
  EXPECT_EQ(LayersOf(0), (std::vector<int32_t>{0, 2, 2}));
  EXPECT_EQ(Tube(0).StateTube(), EStateTube::None);
}

// Top colour and run follow the layers at once, also for a tube emptied by a pour.
TEST_F(BoardModelTest, AnEmptiedTubeHasNoTopColour) {
  StartBoard(Columns{{3}, {}, {1}});
  Pour(0, 1);
  EXPECT_TRUE(Tube(0).IsEmpty());
  EXPECT_EQ(Tube(0).TopColor(), PourRules::kNoColor);
  EXPECT_EQ(Tube(0).TopRun().length, 0);
  EXPECT_EQ(Tube(1).TopColor(), 3);
  board().OnClickHolder(Tube(2));
  board().OnClickHolder(Tube(0));
  EXPECT_EQ(board().PendingHolder(), &Tube(2)) << "the emptied tube, still pouring out, takes no tap";
  EXPECT_EQ(LayersOf(2), (std::vector<int32_t>{1}));
}

}  // namespace
