#pragma once
// The title's three tubes on the menu and the loading screen: their layers carry the colour
// symbols while the switch is on ("ui/logo_symbols" instead of "ui/logo"), changed the
// moment the player flips it.
#include "platform/engine/Component.h"

class Image;

class UILogo : public Component {
 public:
  Image* _image = nullptr;  // set in the scene

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Show();
};
