#pragma once
// A theme picture filling a whole screen as an interface image (the menu, the loading
// screen, the collection), drawn keeping its shape: it covers the image's rectangle and
// crops what sticks out, instead of being stretched to the screen's shape. While the
// screen is wider than tall it shows the theme's wide painting ("WideBackgrounds/<id>"),
// so a landscape window sees the scene as painted (ThemePictureChoice). The image itself
// keeps the theme's name (UIThemeControl sets it) and stops taps as before; a child draws
// the picture.
//
//   AddImage(*root, "Backgrounds/111");
//   root->AddComponent<ThemePictureFit>();  // beside the image

#include "platform/engine/Component.h"
#include "state/screens/ThemePictureChoice.h"

class Image;

class ThemePictureFit : public Component {
 public:
  Image* theme = nullptr;  // taken from the same object when not set
  Image* shown = nullptr;  // a child of its own, under the object's other children

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  ThemePictureChoice _choice;
};
