#pragma once
// Base of every popup of the game. Shown means the popup's object is active. ShowPopup
// keeps the two callbacks of the call that showed it; a popup already shown ignores
// further ShowPopup calls (but a panel shrinking away grows back). The close button
// (optional) plays "ws_Btn", calls the close callback and hides the popup. A popup with
// a `scalePanel` scales it in on show and out on hide (PopupScale.h), and its object goes
// inactive once the panel has shrunk.
#include <any>
#include <functional>

#include "platform/engine/Component.h"

class Button;
class Transform;

class UIBasicPopup : public Component {
 public:
  Button* _closeBtn = nullptr;     // optional, set in the scene
  Transform* scalePanel = nullptr;  // optional: the panel that scales in and out

  virtual void ShowPopup(std::function<void()> onOK = {}, std::function<void()> onClose = {},
                         const std::any& data = {});
  virtual void HandleCloseBtn_Click();
  virtual void HidePopup();

  bool IsShown() const;

 protected:
  // Derived popups run this first in their own Start.
  void Start() override;
  // Runs when a hide has finished and the object is inactive.
  virtual void OnHidden() {}

  std::function<void()> _onOK;     // kept for the derived popup; the base never calls it
  std::function<void()> _onClose;
};
