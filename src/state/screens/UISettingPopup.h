#pragma once
// The settings popup: three switches (effects, music, vibration) and the advert privacy
// choice on a panel that scales in and out. Shared by the menu and the gameplay screen through the game manager.
#include <any>
#include <functional>

#include "state/screens/UIBasicPopup.h"

class Button;
class Transform;

class UISettingPopup : public UIBasicPopup {
 public:
  Transform* uiSettingTransform = nullptr;  // the panel that scales, set in the scene
  Button* _privacyBtn = nullptr;            // opens the advert consent form again

  // Scales the panel in, then shows the popup (a shown popup keeps its callbacks).
  void ShowPopup(std::function<void()> onOK = {}, std::function<void()> onClose = {},
                 const std::any& data = {}) override;
  // Scales the panel out; the popup hides when it has shrunk.
  void HidePopup() override;

  void HandlePrivacyBtn_Click();

 protected:
  void Start() override;
};
