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

  // Plays "ws_Btn"; hides the popup when the network is back, else shows it again.
  void CheckConnect();

 protected:
  void Start() override;
};
