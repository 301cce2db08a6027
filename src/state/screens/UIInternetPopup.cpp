/*
 * Adds a retry button to the base popup. When the network is still away, showing again leaves the
 * popup's stored callbacks untouched.
 */
#include "state/screens/UIInternetPopup.h"

#include "platform/engine/Button.h"
#include "state/AudioManager.h"
#include "state/OrvMobileUtils.h"

void UIInternetPopup::Start() {
  UIBasicPopup::Start();
  if (checkConnectBtn) checkConnectBtn->onClick.Add(this, [this] { CheckConnect(); });
}

void UIInternetPopup::CheckConnect() {
  AudioManager::Instance().PlaySfx("ws_Btn", true);
  if (OrvMobileUtils::IsInternetAvailable())
    HidePopup();
  else
    ShowPopup();
}
