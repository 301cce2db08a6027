/*
 * Builds the level list's frame, page bar and close button, and gives the panel a factory for its
 * tiles instead of the tiles themselves. LevelsPanel calls that factory when it first opens, and
 * MakeTile then places each tile by its position in the grid. The finished panel is registered
 * with PanelManager, through which it is opened.
 */
#include "puzzle/screens/LevelsPanelBuilder.h"

#include <string>

#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "puzzle/screens/LevelsPanel.h"
#include "state/screens/PanelManager.h"
#include "state/screens/ShellParts.h"

namespace {

using namespace shell;

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kPanelSize{1000, 1500};
constexpr Vector2 kPanelPosition{0, -40};
constexpr int kColumns = 4;
constexpr Vector2 kTileSize{200, 200};
constexpr Vector2 kTileStep{230, 228};
// Centre of the top row. Twenty tiles make five rows, the last centred at 460 - 4 * 228 = -452 and
// ending at -552, clear of the page bar at -650.
constexpr float kFirstRowY = 460;

LevelTileUI* MakeTile(Transform& parent, int place) {
  const std::string prefix = "LevelTileUI[" + std::to_string(place) + "].";
  const int column = (place - 1) % kColumns;
  const int row = (place - 1) / kColumns;
  // 1.5 is the middle of columns 0 to 3, so the grid is centred at x -345, -115, 115 and 345.
  // Place 6 is column 1, row 1, which gives (-115, 232).
  const Vector2 at{(column - 1.5f) * kTileStep.x, kFirstRowY - row * kTileStep.y};
  Button* button = MakeButton(parent, prefix + "_button", "ui/button_green", "", kCentre, at, kTileSize);
  auto* tile = button->gameObject().AddComponent<LevelTileUI>();
  tile->_button = button;
  Transform& t = button->transform();
  tile->_levelText = MakeLabel(t, prefix + "_levelText", "1", 76, Color::white(), {0, 28}, {190, 96});
  tile->_bestText = MakeLabel(t, prefix + "_bestText", "", 36, Color::white(), {0, -55}, {190, 60});
  // Shares its spot with the pour count. They do not collide, because LevelTileFor never makes a
  // level both locked and won.
  GameObject* lock = MakeRect(t, prefix + "_lockIcon", kCentre, {0, -52}, {64, 64});
  AddImage(*lock, "icon/lock")->raycastTarget = false;
  tile->_lockIcon = lock;
  GameObject* won = MakeRect(t, prefix + "_wonIcon", {1, 1}, {-8, -8}, {64, 64});
  AddImage(*won, "ui/circle_yellow")->raycastTarget = false;
  GameObject* check = MakeRect(won->transform(), "Check", kCentre, {}, {48, 48});
  AddImage(*check, "icon/check")->raycastTarget = false;
  // The check mark is a child of this circle, so switching the one object shows or hides both.
  tile->_wonIcon = won;
  return tile;
}

void MakePageBar(Transform& panel, LevelsPanel& list) {
  // The `shell::` prefix is needed: inside this namespace the function's own name hides the
  // shell's, despite the using directive.
  const PageBar bar = shell::MakePageBar(panel, "LevelsPanel", -kPanelSize.y / 2 + 100);
  list._prevPageBtn = bar.prev;
  list._nextPageBtn = bar.next;
  list._pageText = bar.text;
}

}  // namespace

LevelsPanel* BuildLevelsPanel(Transform& canvas) {
  const PopupFrame frame = MakePopupFrame(canvas, "LevelsPanel", "panel", "Levels", kPanelSize);
  frame.panel->GetComponent<RectTransform>()->anchoredPosition = kPanelPosition;
  auto* list = frame.root->AddComponent<LevelsPanel>();
  list->scalePanel = &frame.panel->transform();
  GameObject* content = MakeStretched(frame.panel->transform(), "LevelsPanel._content");
  list->_content = &content->transform();
  MakePageBar(frame.panel->transform(), *list);
  list->_closeBtn = MakeCloseButton(frame.panel->transform(), "LevelsPanel._closeBtn");
  // Capturing the raw pointer is fine because the factory is stored in the very panel it points
  // to. The tile count is read at each call, so the first tile gets place 1 and the next 2 once
  // the first is in `_tiles`.
  list->_tilePrefab = [list](Transform& parent) {
    return MakeTile(parent, static_cast<int>(list->_tiles.size()) + 1);
  };
  PanelManager::levelsPanel = list;
  return list;
}
