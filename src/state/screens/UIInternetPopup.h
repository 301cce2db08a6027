#pragma once
// The notice that the game needs a network connection. The game manager's network watch
// shows and hides it; its retry button checks again at once.
#include <any>
#include <functional>

#include "state/screens/UIBasicPopup.h"

class Transform;

class UIInternetPopup : public UIBasicPopup {
 public:
  Button* checkConnectBtn = nullptr;        // retry, set in the scene
  Transform* UiInternetTransform = nullptr;  // the panel that scales in

  // Scales the panel to 1 (0.25 s, circular ease-out), then shows the popup.
  void ShowPopup(std::function<void()> onOK = {}, std::function<void()> onClose = {},
                 const std::any& data = {}) override;
  // Plays "ws_Btn"; hides the popup when the network is back, else shows it again.
  void CheckConnect();

 protected:
  void Start() override;
};
