#include "state/screens/UIInternetPopup.h"

#include "platform/engine/Button.h"
#include "state/AudioManager.h"
#include "state/OrvMobileUtils.h"
#include "state/screens/PopupScale.h"

void UIInternetPopup::Start() {
  UIBasicPopup::Start();
  if (checkConnectBtn) checkConnectBtn->onClick.Add(this, [this] { CheckConnect(); });
}

void UIInternetPopup::ShowPopup(std::function<void()> onOK, std::function<void()> onClose, const std::any& data) {
  ScalePanelIn(UiInternetTransform);
  UIBasicPopup::ShowPopup(std::move(onOK), std::move(onClose), data);
}

void UIInternetPopup::CheckConnect() {
  AudioManager::Instance().PlaySfx("ws_Btn", true);
  if (OrvMobileUtils::IsInternetAvailable())
    HidePopup();
  else
    ShowPopup();
}
