#pragma once
// The theme's picture behind the board: a sprite on the "Background" sorting layer that
// follows the main camera and always covers its whole view (keeping the picture's shape,
// cropping what sticks out), whatever the camera's size or the window's shape. A view
// wider than tall shows the theme's wide painting ("WideBackgrounds/<id>"), so a
// landscape window sees the whole scene, hills and sky, as a portrait one does
// (ThemePictureChoice).
//
//   MakeThemeBackdrop(DontDestroyManager::ThemeCurrent());  // in the level or menu scene

#include "platform/engine/Component.h"
#include "state/screens/ThemePictureChoice.h"

class GameObject;
class SpriteRenderer;

class ThemeBackdrop : public Component {
 public:
  SpriteRenderer* theme = nullptr;  // names the theme's picture (UIThemeControl sets it); not drawn
  SpriteRenderer* shown = nullptr;  // what is drawn: that picture or its wide painting

 protected:
  void LateUpdate() override;

 private:
  ThemePictureChoice _choice;
};

// A root object of the active scene showing the theme `themeId`.
GameObject* MakeThemeBackdrop(int themeId);
