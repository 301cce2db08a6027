#pragma once
// Static view of the screen size in pixels. The backend sets it (window size or the
// headless default 540 x 960); the camera, canvas scaler and layout read it.

class Screen {
 public:
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;

  static int width();
  static int height();
  // Called by the backend when the window is created or resized. Sizes below 1 become 1.
  static void SetSize(int width, int height);
};
