#pragma once
// Settings of the running application that the backend honours: the frame rate it draws
// at and whether the screen may dim or lock while the game runs. The headless backend
// steps its fixed 60 Hz clock whatever is set.

class Application {
 public:
  static constexpr int kDisplayRate = 0;  // draw at the display's own rate
  static constexpr int kLowestFrameRate = 15;
  static constexpr int kHighestFrameRate = 240;

  // Frames drawn per second at most; kDisplayRate for the display's rate. A value below 1
  // means kDisplayRate, others are kept within kLowestFrameRate..kHighestFrameRate.
  static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);

  // Whether the screen is kept on (no dimming, no screen saver) while the game runs.
  static bool keepScreenOn();
  static void SetKeepScreenOn(bool keepOn);
};
