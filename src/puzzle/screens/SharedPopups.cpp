// The settings and coin popups are built by the shell screens; until their headers are
// part of the tree these calls only log, so the gameplay screen builds either way.
#include "puzzle/screens/SharedPopups.h"

#include "platform/services/Log.h"
#include "state/DontDestroyManager.h"

#if __has_include("state/screens/UISettingPopup.h")
#include "state/screens/UISettingPopup.h"
#define DECANT_HAS_SETTING_POPUP 1
#endif
#if __has_include("state/screens/UICoinPopup.h")
#include "state/screens/UICoinPopup.h"
#define DECANT_HAS_COIN_POPUP 1
#endif

namespace {

// Shows `popup`, or logs that the game has none.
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

void ShowSettingPopup() {
#ifdef DECANT_HAS_SETTING_POPUP
  Show(&DontDestroyManager::SettingPopup, "SettingPopup");
#else
  Log::Info("SettingPopup is not part of the game yet");
#endif
}

void ShowCoinPopup() {
#ifdef DECANT_HAS_COIN_POPUP
  Show(&DontDestroyManager::CoinPopup, "CoinPopup");
#else
  Log::Info("CoinPopup is not part of the game yet");
#endif
}

void ShowChallengePanel() {
  // The challenge screens are not built yet; their panel has no header to call through.
  Log::Info("ChallengePanel is not part of the game yet");
}
