/*
 * Builds the cells of both lists once, then refreshes and reorders them whenever the panel opens
 * or a cell asks for it. A refresh is a round trip: Init has each cell read its record, and the
 * cells answer by adding themselves to `unlocked` or by calling MoveToEnd. Init then brings the
 * unlocked ones to the front, and LayOut turns the resulting order into positions and names. Only
 * the two shown lists are reordered; tubeItems and themeItems keep the table order that each
 * refresh walks in.
 */
#include "rewards/UICollectionPanel.h"

#include <algorithm>
#include <string>

#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "platform/engine/Tweens.h"
#include "rewards/UIItemPrefab.h"
#include "state/AudioManager.h"
#include "state/DataManager.h"
#include "state/DontDestroyManager.h"
#include "state/screens/UICoinPopup.h"

namespace {

// LayOut centres the grid by subtracting 1 from the column, which fits three columns; change both
// together.
constexpr int kColumns = 3;
constexpr float kColumnStep = 320;  // canvas units
constexpr float kRowStep = 425;

// Gives a cell and its named parts the names of its place in the list ("[3]").
void NameCell(UIItemPrefab& cell, const char* cellClass, size_t position) {
  const std::string prefix = std::string(cellClass) + "[" + std::to_string(position) + "].";
  const auto name = [&](GameObject* object, const char* field) {
    if (object) object->SetName(prefix + field);
  };
  name(&cell.gameObject(), "btn");
  name(cell.lockIcon, "lockIcon");
  name(cell.selectOutLine, "selectOutLine");
  if (cell.picture) name(&cell.picture->gameObject(), cell.Kind() == ESkinKind::Tube ? "tube" : "theme");
  if (cell.priceTxt) name(&cell.priceTxt->gameObject(), "priceTxt");
  if (cell.adsTxt) name(&cell.adsTxt->gameObject(), "adsTxt");
  if (cell.needCoin) name(&cell.needCoin->gameObject(), "needCoin");
  if (cell.levelUnlock) name(&cell.levelUnlock->gameObject(), "levelUnlock");
}

}  // namespace

void UICollectionPanel::Start() {
  UIBasicPopup::Start();
  if (tubeBtn) tubeBtn->onClick.Add(this, [this] { OnBtnTubeClicked(); });
  if (themeBtn) themeBtn->onClick.Add(this, [this] { OnBtnThemeClicked(); });
  if (coinBar) coinBar->onClick.Add(this, [this] { HandleCoinBtn_Click(); });
}

void UICollectionPanel::ShowPopup(std::function<void()> onOK, std::function<void()> onClose, const std::any& data) {
  // An open panel is refreshed in place, without sliding in again, and the callbacks passed are
  // ignored.
  if (IsShown()) {
    Init();
    return;
  }
  UIBasicPopup::ShowPopup(std::move(onOK), std::move(onClose), data);
  Init();  // the cells ride in with the halves
  AnimationShow([this] { Init(); });
}

void UICollectionPanel::HidePopup() { UIBasicPopup::HidePopup(); }

void UICollectionPanel::AnimationShow(std::function<void()> callback) {
  // Without all four transforms there is no slide, but the callback still runs, so the caller's
  // next step is not lost.
  if (!topHalf || !bottomHalf || !topShow || !bottomShow) {
    if (callback) callback();
    return;
  }
  if (auto* top = topHalf->gameObject().GetComponent<RectTransform>()) top->anchoredPosition = {0, 0};
  // Starts one full height of its own below its anchor: a half 900 units high starts at y = -900.
  if (auto* bottom = bottomHalf->gameObject().GetComponent<RectTransform>()) bottom->anchoredPosition = {0, -bottom->size().y};
  DOMove(*topHalf, topShow->position(), {.duration_s = animationTime, .clock = ETimeKind::Real});
  // Both tweens last equally long and only this one carries the callback, so it runs once for the
  // pair.
  DOMove(*bottomHalf, bottomShow->position(),
         {.duration_s = animationTime, .clock = ETimeKind::Real, .onComplete = std::move(callback)});
}

void UICollectionPanel::Init() {
  unlocked.clear();
  if (isFirstTimeInit) {
    isFirstTimeInit = false;
    BuildCells();
    // Runs with the first build only, so later openings keep the tab that was last chosen.
    OnBtnTubeClicked();
  }
  // On the first call the cells have already reported once from BuildCells, so unlocked ones are
  // listed twice. That does no harm, as repeating the moves in the same order gives the same list.
  for (UIItemPrefab* cell : themeItems) cell->Init();
  for (UIItemPrefab* cell : tubeItems) cell->Init();
  // Goes backwards because each move puts a cell in front of the earlier ones. With 1 and 4
  // unlocked in 1, 2, 3, 4, moving 4 and then 1 gives 1, 4, 2, 3.
  for (auto it = unlocked.rbegin(); it != unlocked.rend(); ++it) MoveToFront(**it);
  LayOut(_shownTubes, "UITubeItemPrefab");
  LayOut(_shownThemes, "UIThemeItemPrefab");
}

void UICollectionPanel::BuildCells() {
  const DataManager& data = DataManager::Instance();
  const auto build = [this](const std::vector<BaseItem>& items, const CellMaker& make, Transform* under,
                            std::vector<UIItemPrefab*>& cells, std::vector<UIItemPrefab*>& shown) {
    if (!make || !under) return;
    for (const BaseItem& item : items) {
      UIItemPrefab* cell = make(*under);
      cells.push_back(cell);
      // The cell must be in the shown list before its Init, which may call MoveToEnd and look for
      // it there.
      shown.push_back(cell);
      cell->Init(item, *this);
    }
  };
  build(data.themeItems, themeItemPrefab, themeParent, themeItems, _shownThemes);
  build(data.tubeItems, tubeItemPrefab, tubeParent, tubeItems, _shownTubes);
}

std::vector<UIItemPrefab*>& UICollectionPanel::ShownList(const UIItemPrefab& cell) {
  return cell.Kind() == ESkinKind::Tube ? _shownTubes : _shownThemes;
}

void UICollectionPanel::MoveToEnd(UIItemPrefab& cell) {
  std::vector<UIItemPrefab*>& shown = ShownList(cell);
  const auto at = std::find(shown.begin(), shown.end(), &cell);
  // Rotating keeps the order of the others: moving B in A, B, C, D gives A, C, D, B. A cell that
  // is not in the list changes nothing.
  if (at != shown.end()) std::rotate(at, at + 1, shown.end());
}

void UICollectionPanel::MoveToFront(UIItemPrefab& cell) {
  std::vector<UIItemPrefab*>& shown = ShownList(cell);
  const auto at = std::find(shown.begin(), shown.end(), &cell);
  if (at != shown.end()) std::rotate(shown.begin(), at, at + 1);
}

// Places the cells on the grid in the order shown and names them by their place.
void UICollectionPanel::LayOut(std::vector<UIItemPrefab*>& shown, const char* cellClass) {
  for (size_t i = 0; i < shown.size(); ++i) {
    UIItemPrefab& cell = *shown[i];
    // Renamed at every layout, since a cell's place can change with each refresh.
    NameCell(cell, cellClass, i + 1);
    // The fifth cell has i = 4, so column 1 and row 1, which puts it at x = 0, y = -425.
    const int column = static_cast<int>(i) % kColumns;
    const int row = static_cast<int>(i) / kColumns;
    if (auto* rect = cell.gameObject().GetComponent<RectTransform>())
      rect->anchoredPosition = {(static_cast<float>(column) - 1) * kColumnStep, -static_cast<float>(row) * kRowStep};
    cell.transform().SetSiblingIndex(static_cast<int>(i));
  }
}

void UICollectionPanel::OnBtnTubeClicked() { ShowTab(true); }

void UICollectionPanel::OnBtnThemeClicked() { ShowTab(false); }

void UICollectionPanel::ShowTab(bool tubes) {
  if (tubeScrv) tubeScrv->SetActive(tubes);
  if (themeScrv) themeScrv->SetActive(!tubes);
  if (tubeBtn && tubeBtn->targetGraphic) tubeBtn->targetGraphic->sprite = tubes ? selectTab : baseTab;
  if (themeBtn && themeBtn->targetGraphic) themeBtn->targetGraphic->sprite = tubes ? baseTab : selectTab;
}

void UICollectionPanel::HandleCoinBtn_Click() {
  AudioManager::Instance().PlaySfx("ws_Btn", true);
  DontDestroyManager& manager = DontDestroyManager::Instance();
  if (manager.CoinPopup) manager.CoinPopup->ShowPopup();
}
