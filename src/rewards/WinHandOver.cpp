#include "rewards/WinHandOver.h"

#include "platform/services/Log.h"
#include "rewards/UIChestPopup.h"
#include "rewards/UIClaimChestPopup.h"
#include "rewards/UINewSkinPopup.h"
#include "state/DontDestroyManager.h"
#include "state/screens/UICoinPopup.h"

// The challenge panel is not part of the game yet: the game manager's reference to it
// cannot be set, so that hand-over only logs.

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
    Log::Info("UIWinPopup: no claim-chest popup set; the chest is recorded and paid");
    return;
  }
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

void OpenChallengePanel() { Log::Info("UIWinPopup: no challenge panel in this build"); }

void OpenCoinPopup() {
  if (UICoinPopup* popup = DontDestroyManager::Instance().CoinPopup) {
    popup->ShowPopup();
    return;
  }
  Log::Info("UIWinPopup: no coin popup set");
}
