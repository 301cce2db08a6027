/*
 * Opens the popups that the DontDestroyManager instance holds. Each public call reads its popup's
 * pointer anew and passes it to Show with a name for the log, so a popup registered or cleared
 * between two calls is noticed by the next one.
 */
#include "state/screens/SharedPopups.h"

#include "platform/services/Log.h"
#include "state/DontDestroyManager.h"
#include "state/screens/UICoinPopup.h"
#include "state/screens/UISettingPopup.h"

namespace {

// Shows `popup`, or logs that the game has none called `name`.
void Show(UIBasicPopup* popup, const char* name) {
  if (popup == nullptr) {
    Log::Info("%s is not built in this scene", name);
    return;
  }
  popup->ShowPopup();
}

DontDestroyManager& Manager() { return DontDestroyManager::Instance(); }

}  // namespace

void ShowSettingPopup() { Show(Manager().SettingPopup, "SettingPopup"); }

void ShowCoinPopup() { Show(Manager().CoinPopup, "CoinPopup"); }

void ShowChallengePanel() { Show(Manager().ChallengePanel, "ChallengePanel"); }

void ShowSpinPopup() { Show(Manager().SpinPopup, "SpinPopup"); }

void ShowCollectionPanel() { Show(Manager().CollectionPanel, "CollectionPanel"); }

void ShowChestPopup() { Show(Manager().ChestPopup, "ChestPopup"); }
