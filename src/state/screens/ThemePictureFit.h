#pragma once
// A theme picture filling a whole screen as an interface image (the menu, the loading
// screen, the collection), drawn keeping its shape: it covers the image's rectangle and
// crops what sticks out, instead of being stretched to the screen's shape. While the
// screen is wider than tall it shows the theme's wide painting ("WideBackgrounds/<id>"),
// so a landscape window sees the scene as painted. The image itself keeps the theme's
// name (UIThemeControl sets it) and stops taps as before; a child draws the picture.
//
//   AddImage(*root, "Backgrounds/111");
//   root->AddComponent<ThemePictureFit>();  // beside the image

#include <string>

#include "platform/engine/Component.h"

class Image;

class ThemePictureFit : public Component {
 public:
  Image* theme = nullptr;  // taken from the same object when not set
  Image* shown = nullptr;  // a child of its own, under the object's other children

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  const std::string& Picture(bool landscape);

  std::string _twinOf;  // the theme picture the wide name below was found for
  std::string _twin;    // its wide painting; empty when it has none
};
