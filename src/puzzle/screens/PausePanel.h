#pragma once
// The pause panel: a close button that hides it, and a menu button that leaves the level
// for the menu. It scales in when shown and out when hidden.
#include "platform/engine/Component.h"

class Button;
class Transform;

class PausePanel : public Component {
 public:
  Button* _closeBtn = nullptr;
  Button* _menuBtn = nullptr;
  Transform* panel = nullptr;  // the part that scales in and out

  void Show();
  // Scales the panel out, then hides the whole object.
  void Hide();
  void HandleCloseBtn_Click();
  void HandleMenuBtn_Click();

 protected:
  void Start() override;
};
