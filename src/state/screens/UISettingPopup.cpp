/*
 * Connects the advert privacy button on top of the base popup's close button; the switches work on
 * their own through UIToggleButton.
 */
#include "state/screens/UISettingPopup.h"

#include "ads/AdsController.h"
#include "platform/engine/Button.h"
#include "state/AudioManager.h"

void UISettingPopup::Start() {
  UIBasicPopup::Start();
  if (_privacyBtn) _privacyBtn->onClick.Add(this, [this] { HandlePrivacyBtn_Click(); });
}

void UISettingPopup::HandlePrivacyBtn_Click() {
  AudioManager::Instance().PlaySfx("ws_Btn", true);
  if (AdsController* ads = AdsController::Instance()) ads->ShowPrivacyOptions();
}
