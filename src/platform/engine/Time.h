#pragma once
// Static view of the running engine's clock, for game code: Time::deltaTime() and so on.
// Valid while an Engine exists.

#include <cstdint>

class Time {
 public:
  static std::int64_t frameCount();  // frames stepped so far
  static double time();              // game seconds
  static double unscaledTime();      // real seconds
  static float deltaTime();          // game seconds of this frame (0 while timeScale is 0)
  static float unscaledDeltaTime();  // real seconds of this frame
  static float timeScale();
  static void SetTimeScale(float scale);  // 0 pauses game time; 1 is normal speed
};
