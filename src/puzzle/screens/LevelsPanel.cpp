/*
 * Shows the levels a page at a time and starts the one that is tapped. LevelsPanel reuses one
 * fixed set of tiles: ShowPage works out which level each tile stands for, LevelTileFor turns the
 * saved progress into a view model, and the tile draws that model and keeps it. A tap travels back
 * from the tile to the panel, which reads the kept model to choose between ignoring it, a first
 * play and a replay.
 */
#include "puzzle/screens/LevelsPanel.h"

#include <algorithm>
#include <string>

#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "platform/services/Log.h"
#include "state/AudioManager.h"
#include "state/DataManager.h"
#include "state/DontDestroyManager.h"
#include "state/GameSettingScriptable.h"
#include "state/screens/PopupScale.h"

namespace {

void PlayClick() {
  AudioManager::Instance().PlaySfx("ws_Btn", true);
}

}  // namespace

// With 5 levels won, level 5 is won, level 6 is open and level 7 is locked, so one unwon level is
// playable at a time. A zero in `bestPours` or `par` means unknown and never earns the star; 12
// pours at par 12 do.
LevelTileViewModel LevelTileFor(int32_t level, int32_t won, int32_t bestPours, int32_t par) {
  const bool isWon = level <= won;
  const int32_t best = isWon ? bestPours : 0;
  return {.level = level, .locked = level > won + 1, .won = isWon, .bestPours = best,
          .atPar = best > 0 && par > 0 && best <= par};
}

void LevelTileUI::Start() {
  // The panel is looked up at the time of the click, so it may be assigned after the tile is
  // created, as LevelsPanel::Show does.
  if (_button) _button->onClick.Add(this, [this] {
    if (panel) panel->LevelTileUIOnClicked(*this);
  });
}

void LevelTileUI::Show(const LevelTileViewModel& model) {
  viewModel = model;
  if (_levelText) _levelText->text = std::to_string(model.level);
  if (_lockIcon) _lockIcon->SetActive(model.locked);
  if (_wonIcon) _wonIcon->SetActive(model.won);
  if (_bestText) {
    _bestText->gameObject().SetActive(model.won);
    // A won level without a kept count still says "won" instead of "0 pours".
    _bestText->text = model.bestPours == 0   ? "won"
                      : model.bestPours == 1 ? "1 pour"
                                             : std::to_string(model.bestPours) + " pours";
    if (model.atPar) _bestText->text += " \u2605";
  }
  if (_button && _button->targetGraphic)
    _button->targetGraphic->sprite = model.locked ? "ui/button_grey" : model.won ? "ui/button_blue" : "ui/button_green";
}

void LevelsPanel::Start() {
  if (_closeBtn) _closeBtn->onClick.Add(this, [this] {
    PlayClick();
    Hide();
  });
  if (_prevPageBtn) _prevPageBtn->onClick.Add(this, [this] {
    PlayClick();
    ShowPage(_page - 1);
  });
  if (_nextPageBtn) _nextPageBtn->onClick.Add(this, [this] {
    PlayClick();
    ShowPage(_page + 1);
  });
}

bool LevelsPanel::Show() {
  // Tiles are made on the first opening and reused afterwards. Each must be pushed before the next
  // is created, because the builder's factory derives a tile's place from the size of `_tiles`.
  if (_tiles.empty() && _tilePrefab && _content) {
    for (int i = 0; i < kTilesPerPage; ++i) {
      LevelTileUI* tile = _tilePrefab(*_content);
      tile->panel = this;
      _tiles.push_back(tile);
    }
  }
  gameObject().SetActive(true);
  // The count of won levels is also the zero-based index of the next level. With 19 won, 19 / 20
  // opens page 0, which ends with level 20; with 20 won, page 1 starts at level 21. When
  // everything is won the result may be one page too far, and ShowPage clamps it.
  ShowPage(DontDestroyManager::LevelUnlock() / kTilesPerPage);
  ScalePanelIn(scalePanel);
  return true;
}

void LevelsPanel::Hide() {
  ScalePanelOut(scalePanel, [this] { gameObject().SetActive(false); });
}

// Stays true during the closing animation, since the object is switched off only in the callback
// passed to ScalePanelOut.
bool LevelsPanel::IsOpen() const { return gameObject().activeSelf(); }

int LevelsPanel::PageCount() const {
  const int32_t levels = std::max(1, GameSettingScriptable::Instance().MaxLevelGame);
  // Rounds up: 40 levels give 2 pages and 45 give 3. The minimum of one level above keeps the
  // count at 1 or more, which the clamp in ShowPage needs for a valid range.
  return (levels + kTilesPerPage - 1) / kTilesPerPage;
}

void LevelsPanel::ShowPage(int page) {
  _page = std::clamp(page, 0, PageCount() - 1);
  const int32_t won = DontDestroyManager::LevelUnlock();
  const int32_t last = GameSettingScriptable::Instance().MaxLevelGame;
  const DataManager* store = &DataManager::Instance();
  for (size_t i = 0; i < _tiles.size(); ++i) {
    // Levels count from 1: on page 2 the first tile is 2 * 20 + 0 + 1 = 41.
    const int32_t level = _page * kTilesPerPage + static_cast<int32_t>(i) + 1;
    // On the last page the tiles past the final level are hidden, and no level data is looked up
    // for them.
    _tiles[i]->gameObject().SetActive(level <= last);
    const int32_t best = store ? store->playerData.BestPours(level) : 0;
    const ::Level* data = level <= last ? DontDestroyManager::GetLevel(level) : nullptr;
    _tiles[i]->Show(LevelTileFor(level, won, best, data ? data->par : 0));
  }
  if (_prevPageBtn) _prevPageBtn->interactable = _page > 0;
  if (_nextPageBtn) _nextPageBtn->interactable = _page + 1 < PageCount();
  if (_pageText) _pageText->text = std::to_string(_page + 1) + " / " + std::to_string(PageCount());
}

void LevelsPanel::LevelTileUIOnClicked(LevelTileUI& tile) {
  if (tile.viewModel.locked) return;
  Log::Info("LevelsPanel LevelTileUIOnClicked");
  PlayClick();
  // Cleared before loading, so a challenge played earlier does not mark this level as one.
  DataManager::Instance().playerData.isChallengeMode = false;
  const ::Level* level = DontDestroyManager::GetLevel(tile.viewModel.level);
  if (tile.viewModel.won)
    DontDestroyManager::LoadReplay(level);
  else
    DontDestroyManager::LoadGame(level);
  Hide();
}
