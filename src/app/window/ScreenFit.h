#pragma once
// Keeps every screen right when the window changes shape (a portrait window dragged into
// landscape, fullscreen on a wide display): each canvas matches the screen's height once
// the screen is wider than the 1080 x 1920 layout and its width otherwise, as the screens
// themselves choose when they are built. The board keeps its camera, which fits the
// tubes by height, so it stays centred between wider side margins.
#include "platform/singletons/SingletonMonoDontDestroy.h"

class ScreenFit : public SingletonMonoDontDestroy<ScreenFit> {
 protected:
  void LateUpdate() override;

 private:
  int _width = 0;   // the screen size the canvases were last matched to
  int _height = 0;
};

// The persistent object; built once, with the first scene.
void BuildScreenFit();
