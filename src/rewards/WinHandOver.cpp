/*
 * Links the win popup's bars and buttons to the popups held by DontDestroyManager. The popup
 * pointers are looked up at the moment of the call, so one that is set after the win popup was
 * built is still found. Only the claim-chest hand-over passes the win popup itself along.
 */
#include "rewards/WinHandOver.h"

#include "platform/services/Log.h"
#include "state/screens/PanelManager.h"
#include "rewards/UIChallengePanel.h"
#include "rewards/UIChestPopup.h"
#include "rewards/UIClaimChestPopup.h"
#include "rewards/UINewSkinPopup.h"
#include "state/DontDestroyManager.h"
#include "state/screens/UICoinPopup.h"

void OpenNewSkinOffer() {
  DontDestroyManager& manager = DontDestroyManager::Instance();
  if (manager.NewSkinPopup) {
    manager.NewSkinPopup->ShowPopup();
    return;
  }
  Log::Info("UIWinPopup: no new-skin offer set");
}

void OpenClaimChestPopup(UIWinPopup& winPopup) {
  DontDestroyManager& manager = DontDestroyManager::Instance();
  if (!manager.ClaimChestPopup) {
    // LoadProgressChest has already run RecordAndPayChest by now, so only the presentation is
    // skipped.
    Log::Info("UIWinPopup: no claim-chest popup set; the chest is recorded and paid");
    return;
  }
  // Registered before showing, so the claim-chest popup already knows whose chest bar to reset
  // once it is up.
  manager.ClaimChestPopup->RegisterWinPopup(winPopup);
  manager.ClaimChestPopup->ShowPopup();
}

void OpenChestPopup() {
  DontDestroyManager& manager = DontDestroyManager::Instance();
  if (manager.ChestPopup) {
    manager.ChestPopup->ShowPopup();
    return;
  }
  Log::Info("UIWinPopup: no chest popup set");
}

void OpenChallengePanel() {
  DontDestroyManager* manager = &DontDestroyManager::Instance();
  if (manager && manager->ChallengePanel) {
    manager->ChallengePanel->ShowPopup();
    return;
  }
  Log::Info("UIWinPopup: no challenge panel set");
}

void OpenCoinPopup() {
  if (UICoinPopup* popup = DontDestroyManager::Instance().CoinPopup) {
    popup->ShowPopup();
    return;
  }
  Log::Info("UIWinPopup: no coin popup set");
}

void OpenLevelList() {
  DontDestroyManager::LoadScene("MainMenu");
  if (!PanelManager::ShowLevels()) Log::Info("UIWinPopup: no level list set");
}
