// Taps on the board: picking up, putting down, switching, pouring, the hint's colour
// break, the receiving tube that is never picked up, taps through the real pointer and
// controls that keep taps from the board.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "board_fixture.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/Log.h"
#include "state/DontDestroyManager.h"

namespace {

class BoardInputTest : public BoardTest {
 protected:
  // Finds the picked tube by address, as the board answers a pointer and the tests speak of
  // indices; -1 means none is picked up.
  int PendingIndex() const {
    for (int i = 0; i < static_cast<int>(board().Holders().size()); ++i) {
      if (board().PendingHolder() == &Tube(i)) return i;
    }
    return -1;
  }
};

// A tap sequence on a fresh board and what it leaves.
struct TapCase {
  // Becomes part of the test's name, so it may hold only letters and digits.
  const char* name;
  BoardTest::Columns columns;
  bool hint;
  // Tube indices, tapped in this order with no frame in between.
  std::vector<int> taps;
  int pendingAfter;  // -1: nothing picked up
  std::vector<std::vector<int32_t>> layersAfter;  // once every pour has played out
};

class TapTableTest : public BoardInputTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapTableTest, LeavesTheExpectedSelectionAndLayers) {
  const TapCase& c = GetParam();
  StartBoard(c.columns);
  if (c.hint) board().SetIsHintActive(true);
  for (int tap : c.taps) board().OnClickHolder(Tube(tap));
  // Checked before any frame runs, because the taps themselves settle the selection.
  EXPECT_EQ(PendingIndex(), c.pendingAfter);
  SettleBoard();
  for (size_t i = 0; i < c.layersAfter.size(); ++i) EXPECT_EQ(LayersOf(static_cast<int>(i)), c.layersAfter[i]) << "tube " << i;
}

// A tap on a second tube pours if that tube has room and its top colour matches or it is empty;
// otherwise the selection switches to it. Hint mode lifts only the colour condition, so a full
// tube still switches. With a hint, 2,2 onto 1,1,1 finds one free place and moves one layer,
// giving {0,2} and {1,1,1,2}; onto a single 1 both move.
INSTANTIATE_TEST_SUITE_P(
    Taps, TapTableTest,
    ::testing::Values(
        TapCase{"PickUp", {{1, 2}, {2}}, false, {0}, 0, {{1, 2}, {2}}},
        TapCase{"TapPickedAgainPutsItDown", {{1, 2}, {2}}, false, {0, 0}, -1, {{1, 2}, {2}}},
        TapCase{"TapEmptyWithNothingPickedDoesNothing", {{1, 2}, {}}, false, {1}, -1, {{1, 2}, {}}},
        TapCase{"TapEmptyWithPickedPours", {{1, 2, 2}, {}}, false, {0, 1}, -1, {{1}, {2, 2}}},
        TapCase{"MatchingTopPours", {{1, 2}, {3, 2}}, false, {0, 1}, -1, {{1}, {3, 2, 2}}},
        TapCase{"OtherColourSwitchesSelection", {{1, 2}, {3, 1}}, false, {0, 1}, 1, {{1, 2}, {3, 1}}},
        TapCase{"FullTubeSwitchesSelection", {{1, 2}, {2, 2, 2, 1}}, false, {0, 1}, 1, {{1, 2}, {2, 2, 2, 1}}},
        TapCase{"FullTubeSwitchesSelectionEvenInHintMode", {{1, 2}, {3, 3, 3, 1}}, true, {0, 1}, 1, {{1, 2}, {3, 3, 3, 1}}},
        TapCase{"HintPoursOntoAnotherColourAsMuchAsFits", {{0, 2, 2}, {1, 1, 1}}, true, {0, 1}, -1, {{0, 2}, {1, 1, 1, 2}}},
        TapCase{"HintPourMovesTheWholeRunWhenThereIsRoom", {{0, 2, 2}, {1}}, true, {0, 1}, -1, {{0}, {1, 2, 2}}}),
    [](const ::testing::TestParamInfo<TapCase>& testInfo) { return testInfo.param.name; });

TEST_F(BoardInputTest, ReceivingTubeIsNeverPickedUp) {
  StartBoard({{0, 1}, {1}, {3, 2}});
  Pour(0, 1);  // tube 1 now receives
  ASSERT_EQ(Tube(1).StateTube(), EStateTube::Receive);
  board().OnClickHolder(Tube(1));
  EXPECT_EQ(PendingIndex(), -1) << "nothing picked up: a receiving tube cannot be";
  board().OnClickHolder(Tube(2));
  // A colour that does not match would normally switch the selection to the tapped tube. A
  // receiving tube cannot be picked up, so tube 2 stays selected.
  board().OnClickHolder(Tube(1));  // 2 on top of 1,1: refused, and tube 1 is busy
  EXPECT_EQ(PendingIndex(), 2) << "the picked tube stays up";
  EXPECT_EQ(Tube(2).StateTube(), EStateTube::Pending);
  EXPECT_EQ(Tube(1).StateTube(), EStateTube::Receive);
}

TEST_F(BoardInputTest, PouringAndLockedTubesIgnoreTaps) {
  StartBoard({{1, 1}, {}, {3}});
  Pour(0, 1);
  // Tube 0 is the one pouring; staying in Transfer shows that the tap does not interrupt it.
  board().OnClickHolder(Tube(0));
  EXPECT_EQ(PendingIndex(), -1);
  EXPECT_EQ(Tube(0).StateTube(), EStateTube::Transfer);
}

TEST_F(BoardInputTest, HintIsSpentByThePourItAllows) {
  StartBoard({{0, 2}, {1, 1, 1}, {}});
  DontDestroyManager::SetHints(3);
  int raised = 0;
  // The event is static and the handler refers to a local variable, so it has to be removed before
  // the test ends.
  LevelManager::OnChangeHintActive.Add(this, [&] { ++raised; });
  board().SetIsHintActive(true);
  // The 2 goes onto a 1, which only the hint allows, so this pour costs one: 3 becomes 2.
  Pour(0, 1);
  EXPECT_EQ(DontDestroyManager::Hints(), 2);
  EXPECT_FALSE(board().IsHintActive());
  EXPECT_EQ(raised, 2) << "switched on, then off by the pour";
  SettleBoard();
  // Tube 1 is now {1,1,1,2}, and its 2 goes into an empty tube, which needs no hint.
  Pour(1, 2);  // an ordinary pour spends nothing
  EXPECT_EQ(DontDestroyManager::Hints(), 2);
  LevelManager::OnChangeHintActive.RemoveOwner(this);
}

TEST_F(BoardInputTest, PointerTapsPickTubesThroughTheCamera) {
  StartBoard({{1, 2}, {3}, {}, {}, {}});
  const Vector2 point = *board().TubeScreenPoint(3);
  Input::PushMouseDown(point);
  // A pushed event is handled in the next frame, so press and release each get their own.
  Frames(1);
  Input::PushMouseUp(point);
  Frames(1);
  EXPECT_EQ(PendingIndex(), -1) << "tube 3 is empty";
  const Vector2 first = *board().TubeScreenPoint(0);
  Input::PushMouseDown(first);
  Frames(1);
  // The press alone picks the tube up, without waiting for the release.
  EXPECT_EQ(PendingIndex(), 0);
  // Five tubes end at index 4; an index past them has no point.
  EXPECT_FALSE(board().TubeScreenPoint(5).has_value());
}

TEST_F(BoardInputTest, TapOnAControlDoesNotReachTheBoard) {
  StartBoard({{1, 2}, {3}});
  GameObject* canvas = GameObject::Create("Overlay");
  canvas->AddComponent<Canvas>()->sortingOrder = 10;
  GameObject* panel = GameObject::Create("Panel", &canvas->transform());
  auto* rect = panel->AddComponent<RectTransform>();
  // Anchors from corner to corner with no extra size stretch the panel over the whole canvas, so
  // it covers every tube.
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->sizeDelta = {0, 0};
  panel->AddComponent<Image>();
  // The same press picks up tube 0 when nothing lies over it, as the test before shows.
  Input::PushMouseDown(*board().TubeScreenPoint(0));
  Frames(1);
  EXPECT_EQ(PendingIndex(), -1);
}

TEST_F(BoardInputTest, BoardWithoutALevelGoesBackToTheMenu) {
  LogCapture log;
  DontDestroyManager::LoadGameData.Level.reset();
  SceneManager::LoadScene("Main");
  // The board is built, finds no level when it starts, and the menu then replaces it, which takes
  // a frame more than StartBoard needs.
  Frames(3);
  EXPECT_EQ(SceneManager::activeSceneName(), "MainMenu");
  // board() dereferences this pointer, so it must not be called here.
  EXPECT_EQ(LevelManager::Instance(), nullptr);
  const std::vector<std::string> lines = log.Texts();
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "LevelManager: no level with tubes was handed to the board; back to the menu"),
            lines.end());
}

TEST_F(BoardInputTest, BoardLaysOutTubesAndFitsTheCamera) {
  StartBoard({{1}, {2}, {3}, {1}, {2}, {3}, {1}, {2}, {3}, {}});
  EXPECT_NEAR(board().DumpBoard()["cameraSize"].get<float>(), 3.2071f, 6e-5f);
  EXPECT_EQ(Tube(4).gameObject().name(), "Holder 4");
  // Ten tubes stand in two rows of five: index 4 ends the first at x = 1, and index 5 begins the
  // second at x = -1.
  EXPECT_FLOAT_EQ(Tube(4).transform().position().x, 1.0f);
  EXPECT_FLOAT_EQ(Tube(5).transform().position().x, -1.0f);
  EXPECT_EQ(Tube(9).SortingOrderGroup(), 9);
}

}  // namespace
