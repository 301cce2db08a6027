#pragma once
// The settings popup: four switches (effects, music, vibration, colour symbols) and the advert privacy
// choice on a panel that scales in and out. Shared by the menu and the gameplay screen through the game manager.
#include <any>
#include <functional>

#include "state/screens/UIBasicPopup.h"

class Button;

class UISettingPopup : public UIBasicPopup {
 public:
  Button* _privacyBtn = nullptr;  // opens the advert consent form again

  void HandlePrivacyBtn_Click();

 protected:
  void Start() override;
};
