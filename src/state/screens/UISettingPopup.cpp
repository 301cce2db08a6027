#include "state/screens/UISettingPopup.h"

#include "ads/AdsController.h"
#include "platform/engine/Button.h"
#include "state/screens/PopupScale.h"
#include "state/AudioManager.h"

void UISettingPopup::ShowPopup(std::function<void()> onOK, std::function<void()> onClose, const std::any& data) {
  ScalePanelIn(uiSettingTransform);
  UIBasicPopup::ShowPopup(std::move(onOK), std::move(onClose), data);
}

void UISettingPopup::HidePopup() {
  ScalePanelOut(uiSettingTransform, [this] { UIBasicPopup::HidePopup(); });
}

void UISettingPopup::Start() {
  UIBasicPopup::Start();
  if (_privacyBtn) _privacyBtn->onClick.Add(this, [this] { HandlePrivacyBtn_Click(); });
}

void UISettingPopup::HandlePrivacyBtn_Click() {
  AudioManager::Instance().PlaySfx("ws_Btn", true);
  if (AdsController* ads = AdsController::Instance()) ads->ShowPrivacyOptions();
}
