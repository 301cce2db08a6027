#pragma once
// Puts the current theme on a background: while its object is active it shows
// "Backgrounds/<ThemeCurrent>" on its interface image and/or scene sprite, and follows
// every change of ThemeCurrent at once (a theme chosen in the collection shows on the
// menu, behind the board and behind the popups that carry one).
#include <cstdint>

#include "platform/engine/Component.h"

class Image;
class SpriteRenderer;

class UIThemeControl : public Component {
 public:
  Image* _themeImage = nullptr;     // taken from the same object when not set
  SpriteRenderer* _themeSR = nullptr;

  void ApplyTheme(int32_t themeId);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};
