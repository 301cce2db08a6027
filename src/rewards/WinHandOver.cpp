#include "rewards/WinHandOver.h"

#include "platform/services/Log.h"
#include "state/DontDestroyManager.h"
#include "state/screens/UICoinPopup.h"

// The new-skin offer, the chest popups and the challenge panel are not part of the game
// yet: the game manager's references to them cannot be set, so these only log.

void OpenNewSkinOffer() { Log::Info("UIWinPopup: no new-skin offer in this build; reached skin or theme not offered"); }

void OpenClaimChestPopup(UIWinPopup&) { Log::Info("UIWinPopup: no claim-chest popup in this build; chest kept in the record"); }

void OpenChestPopup() { Log::Info("UIWinPopup: no chest popup in this build"); }

void OpenChallengePanel() { Log::Info("UIWinPopup: no challenge panel in this build"); }

void OpenCoinPopup() {
  DontDestroyManager* manager = DontDestroyManager::Instance();
  if (manager && manager->CoinPopup) {
    manager->CoinPopup->ShowPopup();
    return;
  }
  Log::Info("UIWinPopup: no coin popup set");
}
