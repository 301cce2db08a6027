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
#include "state/AudioManager.h"
#include "state/DataManager.h"
#include "state/DontDestroyManager.h"
#include "state/GameSettingScriptable.h"
#include "state/screens/ChestProgress.h"
#include "state/screens/UICoinPopup.h"
#include "state/screens/UISettingPopup.h"

// The collection, challenge and chest screens are built elsewhere; until their headers
// are part of the tree their buttons only log.
#if __has_include("rewards/UIChallengePanel.h")
#include "rewards/UIChallengePanel.h"
#define DECANT_HAS_CHALLENGE_PANEL 1
#endif
#if __has_include("rewards/UICollectionPanel.h")
#include "rewards/UICollectionPanel.h"
#define DECANT_HAS_COLLECTION_PANEL 1
#endif
#if __has_include("rewards/UIChestPopup.h")
#include "rewards/UIChestPopup.h"
#define DECANT_HAS_CHEST_POPUP 1
#endif

namespace {

void PlayClick() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfx("ws_Btn", true);
}

// Shows the game manager's popup `field`, or logs one line when the game has none.
template <class Popup>
void ShowShared(Popup* DontDestroyManager::*field, const char* name) {
  DontDestroyManager* manager = DontDestroyManager::Instance();
  Popup* popup = manager ? manager->*field : nullptr;
  if (!popup) {
    Log::Info("%s is not part of the game yet", name);
    return;
  }
  popup->ShowPopup();
}

bool EveryLevelWon() { return DontDestroyManager::LevelUnlock() >= GameSettingScriptable::Instance().MaxLevelGame; }

void SetChallengeMode(bool on) {
  if (DataManager* data = DataManager::Instance()) data->playerData.isChallengeMode = on;
}

}  // namespace

void UIMenuPanel::Start() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic("ws_BGM", true, true);
  if (canvasScaler) canvasScaler->matchWidthOrHeight = LayoutMatchForScreen(Screen::width(), Screen::height());
  if (DontDestroyManager::LevelUnlock() >= GameSettingScriptable::Instance().LevelUnlockChallnge) {
    if (_challengeBtn) _challengeBtn->interactable = true;
    if (unlockLevelChallenge) unlockLevelChallenge->SetActive(false);
  }
  ConnectButtons();
  const bool everyLevelWon = EveryLevelWon();
  if (playTxt) playTxt->text = everyLevelWon ? "Play again" : "Level " + std::to_string(DontDestroyManager::LevelUnlock() + 1);
  if (_allLevelsDoneText) _allLevelsDoneText->gameObject().SetActive(everyLevelWon);
  ShowLoadingChest();
}

void UIMenuPanel::ConnectButtons() {
  const auto connect = [this](Button* button, void (UIMenuPanel::*handler)()) {
    if (button) button->onClick.Add(this, [this, handler] { (this->*handler)(); });
  };
  connect(_playBtn, &UIMenuPanel::HandlePlayBtn_Click);
  connect(_challengeBtn, &UIMenuPanel::HandleChallenge_Click);
  connect(_coinBtn, &UIMenuPanel::HandleCoinBtn_Click);
  connect(_settingBtn, &UIMenuPanel::HandleSettingBtn_Click);
  connect(_shopBtn, &UIMenuPanel::HandleShopBtn_Click);
  connect(_chestBtn, &UIMenuPanel::HandleChestBtn_Click);
}

void UIMenuPanel::ShowLoadingChest() {
  const DataManager* data = DataManager::Instance();
  if (!data) return;
  const int32_t won = DontDestroyManager::LevelUnlock();
  const ChestProgress progress =
      ChestProgressFor(won, data->chestItems, data->GetChestRewardLevel(won), data->playerData.tempChest);
  if (_chestProgressBar) _chestProgressBar->SetActive(progress.visible);
  if (!progress.visible) return;
  if (_chestProgressFill) _chestProgressFill->SetFillAmount(progress.fill);
  if (_chestProgressText) _chestProgressText->text = progress.text;
}

void UIMenuPanel::HandlePlayBtn_Click() {
  SetChallengeMode(false);
  if (AdsController* ads = AdsController::Instance()) ads->ShowInterstitial();
  PlayClick();
  if (EveryLevelWon()) {
    PlayAfterTheLastLevel();
    return;
  }
  DontDestroyManager::LoadGame(DontDestroyManager::GetLevel(DontDestroyManager::LevelUnlock() + 1));
}

void UIMenuPanel::PlayAfterTheLastLevel() {
  DontDestroyManager::LoadGame(DontDestroyManager::GetLevel(GameSettingScriptable::Instance().MaxLevelGame));
}

void UIMenuPanel::HandleChallenge_Click() {
  SetChallengeMode(true);
  PlayClick();
#ifdef DECANT_HAS_CHALLENGE_PANEL
  ShowShared(&DontDestroyManager::ChallengePanel, "ChallengePanel");
#else
  Log::Info("ChallengePanel is not part of the game yet");
#endif
}

void UIMenuPanel::HandleCoinBtn_Click() {
  PlayClick();
  ShowShared(&DontDestroyManager::CoinPopup, "CoinPopup");
}

void UIMenuPanel::HandleSettingBtn_Click() {
  PlayClick();
  ShowShared(&DontDestroyManager::SettingPopup, "SettingPopup");
}

void UIMenuPanel::HandleShopBtn_Click() {
  PlayClick();
#ifdef DECANT_HAS_COLLECTION_PANEL
  ShowShared(&DontDestroyManager::CollectionPanel, "CollectionPanel");
#else
  Log::Info("CollectionPanel is not part of the game yet");
#endif
}

void UIMenuPanel::HandleChestBtn_Click() {
  PlayClick();
#ifdef DECANT_HAS_CHEST_POPUP
  ShowShared(&DontDestroyManager::ChestPopup, "ChestPopup");
#else
  Log::Info("ChestPopup is not part of the game yet");
#endif
}
