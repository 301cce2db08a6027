#pragma once
// The settings popup: three switches (effects, music, vibration) on a panel that scales
// in and out. Shared by the menu and the gameplay screen through the game manager.
#include <any>
#include <functional>

#include "state/screens/UIBasicPopup.h"

class Transform;

class UISettingPopup : public UIBasicPopup {
 public:
  Transform* uiSettingTransform = nullptr;  // the panel that scales, set in the scene

  // Scales the panel in, then shows the popup (a shown popup keeps its callbacks).
  void ShowPopup(std::function<void()> onOK = {}, std::function<void()> onClose = {},
                 const std::any& data = {}) override;
  // Scales the panel out; the popup hides when it has shrunk.
  void HidePopup() override;
};
