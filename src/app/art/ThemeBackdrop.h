#pragma once
// The theme's picture behind the board: a sprite on the "Background" sorting layer that
// follows the main camera and always covers its whole view (keeping the picture's shape,
// cropping what sticks out), whatever the camera's size or the window's shape.
//
//   MakeThemeBackdrop(DontDestroyManager::ThemeCurrent());  // in the level or menu scene

#include "platform/engine/Component.h"

class GameObject;
class SpriteRenderer;

class ThemeBackdrop : public Component {
 public:
  SpriteRenderer* sprite = nullptr;  // the picture it fits

 protected:
  void LateUpdate() override;
};

// A root object of the active scene showing "Backgrounds/<themeId>".
GameObject* MakeThemeBackdrop(int themeId);
