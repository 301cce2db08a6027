#include "state/screens/UISettingPopup.h"

#include "state/screens/PopupScale.h"

void UISettingPopup::ShowPopup(std::function<void()> onOK, std::function<void()> onClose, const std::any& data) {
  ScalePanelIn(uiSettingTransform);
  UIBasicPopup::ShowPopup(std::move(onOK), std::move(onClose), data);
}

void UISettingPopup::HidePopup() {
  ScalePanelOut(uiSettingTransform, [this] { UIBasicPopup::HidePopup(); });
}
