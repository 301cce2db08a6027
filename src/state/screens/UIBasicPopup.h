#pragma once
// Base of every popup of the game. Shown means the popup's object is active. ShowPopup
// keeps the two callbacks of the call that showed it; a popup already shown ignores
// further ShowPopup calls entirely. The close button (optional) plays "ws_Btn", calls
// the close callback and hides the popup.
#include <any>
#include <functional>

#include "platform/engine/Component.h"

class Button;

class UIBasicPopup : public Component {
 public:
  Button* _closeBtn = nullptr;  // optional, set in the scene

  virtual void ShowPopup(std::function<void()> onOK = {}, std::function<void()> onClose = {},
                         const std::any& data = {});
  virtual void HandleCloseBtn_Click();
  virtual void HidePopup();

  bool IsShown() const;

 protected:
  // Derived popups run this first in their own Start.
  void Start() override;

  std::function<void()> _onOK;     // kept for the derived popup; the base never calls it
  std::function<void()> _onClose;
};
