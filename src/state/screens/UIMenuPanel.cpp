/*
 * Drives the main menu: Start sets the music, layout, lock, captions and chest bar from the saved
 * progress, and the click handlers lead on to levels, popups and panels. Play and challenge also
 * set the shared challenge mode flag, which other screens read; the coin popup uses it to aim its
 * effect. Scene references are checked before use, so a menu built without some of them still
 * works with the rest.
 */
#include "state/screens/UIMenuPanel.h"

#include <string>

#include "ads/AdsController.h"
#include "platform/engine/Button.h"
#include "platform/engine/CanvasScaler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Text.h"
#include "platform/services/Log.h"
#include "state/screens/PanelManager.h"
#include "state/AudioManager.h"
#include "state/DataManager.h"
#include "state/DontDestroyManager.h"
#include "state/GameSettingScriptable.h"
#include "state/screens/ChestProgress.h"
#include "state/screens/SharedPopups.h"

namespace {

void PlayClick() {
  AudioManager::Instance().PlaySfx("ws_Btn", true);
}

// Uses "at least", so a count above the maximum still means that no new level is left.
bool EveryLevelWon() { return DontDestroyManager::LevelUnlock() >= GameSettingScriptable::Instance().MaxLevelGame; }

void SetChallengeMode(bool on) {
  DataManager::Instance().playerData.isChallengeMode = on;
}

}  // namespace

void UIMenuPanel::Start() {
  AudioManager::Instance().PlayMusic("ws_BGM", true, true);
  if (canvasScaler) canvasScaler->matchWidthOrHeight = LayoutMatchForScreen(Screen::width(), Screen::height());
  // This only ever unlocks, so the scene has to be built with the challenge button not
  // interactable and its lock showing.
  if (DontDestroyManager::LevelUnlock() >= GameSettingScriptable::Instance().LevelUnlockChallnge) {
    if (_challengeBtn) _challengeBtn->interactable = true;
    if (unlockLevelChallenge) unlockLevelChallenge->SetActive(false);
  }
  ConnectButtons();
  const bool everyLevelWon = EveryLevelWon();
  // With 12 levels won this reads "Level 13", the same level that the play button loads.
  if (playTxt) playTxt->text = everyLevelWon ? "Play again" : "Level " + std::to_string(DontDestroyManager::LevelUnlock() + 1);
  if (_allLevelsDoneText) _allLevelsDoneText->gameObject().SetActive(everyLevelWon);
  ShowLoadingChest();
}

void UIMenuPanel::ConnectButtons() {
  // Handlers are registered under this panel as owner, and a button missing from the scene is
  // skipped.
  const auto connect = [this](Button* button, void (UIMenuPanel::*handler)()) {
    if (button) button->onClick.Add(this, [this, handler] { (this->*handler)(); });
  };
  connect(_playBtn, &UIMenuPanel::HandlePlayBtn_Click);
  connect(_challengeBtn, &UIMenuPanel::HandleChallenge_Click);
  connect(_coinBtn, &UIMenuPanel::HandleCoinBtn_Click);
  connect(_settingBtn, &UIMenuPanel::HandleSettingBtn_Click);
  connect(_shopBtn, &UIMenuPanel::HandleShopBtn_Click);
  connect(_chestBtn, &UIMenuPanel::HandleChestBtn_Click);
  connect(_levelsBtn, &UIMenuPanel::HandleLevelsBtn_Click);
  connect(_spinBtn, &UIMenuPanel::HandleSpinBtn_Click);
}

void UIMenuPanel::ShowLoadingChest() {
  const DataManager& data = DataManager::Instance();
  const int32_t won = DontDestroyManager::LevelUnlock();
  const ChestProgress progress =
      ChestProgressFor(won, data.chestItems, data.GetChestRewardLevel(won), data.playerData.tempChest);
  if (_chestProgressBar) _chestProgressBar->SetActive(progress.visible);
  // With no chest to show, the fill and text keep their old values behind the hidden bar.
  if (!progress.visible) return;
  if (_chestProgressFill) _chestProgressFill->SetFillAmount(progress.fill);
  if (_chestProgressText) _chestProgressText->text = progress.text;
}

void UIMenuPanel::HandlePlayBtn_Click() {
  // Cleared here because an earlier tap on the challenge button may have left it on.
  SetChallengeMode(false);
  // No callback is passed, so the code below goes on to load the level whatever becomes of the
  // advert.
  if (AdsController* ads = AdsController::Instance()) ads->ShowInterstitial(DontDestroyManager::LevelUnlock());
  PlayClick();
  // There is no level after the last one to load: with a maximum of 100 and 100 won, the normal
  // path would ask for level 101.
  if (EveryLevelWon()) {
    PlayAfterTheLastLevel();
    return;
  }
  DontDestroyManager::LoadGame(DontDestroyManager::GetLevel(DontDestroyManager::LevelUnlock() + 1));
}

void UIMenuPanel::PlayAfterTheLastLevel() {
  DontDestroyManager::LoadReplay(DontDestroyManager::GetLevel(GameSettingScriptable::Instance().MaxLevelGame));
}

void UIMenuPanel::HandleChallenge_Click() {
  // Set before the panel opens, so whatever it shows already finds challenge mode on.
  SetChallengeMode(true);
  PlayClick();
  ShowChallengePanel();
}

void UIMenuPanel::HandleSpinBtn_Click() {
  PlayClick();
  ShowSpinPopup();
}

void UIMenuPanel::HandleCoinBtn_Click() {
  PlayClick();
  ShowCoinPopup();
}

void UIMenuPanel::HandleSettingBtn_Click() {
  PlayClick();
  ShowSettingPopup();
}

void UIMenuPanel::HandleShopBtn_Click() {
  PlayClick();
  ShowCollectionPanel();
}

void UIMenuPanel::HandleChestBtn_Click() {
  PlayClick();
  ShowChestPopup();
}

void UIMenuPanel::HandleLevelsBtn_Click() {
  PlayClick();
  // ShowLevels reports whether there was a panel to show; without one the tap leaves only its
  // sound and a log line.
  if (!PanelManager::ShowLevels()) Log::Info("LevelsPanel is not built in this scene");
}
