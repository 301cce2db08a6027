#include "puzzle/screens/SharedPopups.h"

#include "platform/services/Log.h"
#include "state/DontDestroyManager.h"
#include "state/screens/UICoinPopup.h"
#include "state/screens/UISettingPopup.h"

namespace {

// Shows the manager's popup held in `field`, or logs that the game has none.
template <class Popup>
void Show(Popup* DontDestroyManager::*field, const char* name) {
  DontDestroyManager* manager = DontDestroyManager::Instance();
  Popup* popup = manager != nullptr ? manager->*field : nullptr;
  if (popup == nullptr) {
    Log::Info("%s is not part of the game yet", name);
    return;
  }
  popup->ShowPopup();
}

}  // namespace

void ShowSettingPopup() { Show(&DontDestroyManager::SettingPopup, "SettingPopup"); }

void ShowCoinPopup() { Show(&DontDestroyManager::CoinPopup, "CoinPopup"); }

void ShowChallengePanel() {
  // The challenge screens are not built yet: there is no panel class to call.
  Log::Info("ChallengePanel is not part of the game yet");
}
