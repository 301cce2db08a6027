#pragma once
// The arithmetic of the win popup's three progress bars and of the coin count-up, as pure
// functions so the popup, the coin effect and the tests share one truth.
#include <cstdint>
#include <string>

// What one bar shows after a win at `level`, starting from the reward level `last` reached
// before (tempTube, tempBG or tempChest) toward the next reward level `next`.
struct BarProgress {
  int32_t done = 0;        // level - last
  int32_t needed = 0;      // next - last
  float targetFill = 0;    // done / needed, 0..1
  bool reached = false;    // level == next: the item is handed out by this win
};

// A win at the reward level itself fills the bar (also when `next` equals `last`, where
// the plain quotient would be 0 / 0 and store a NaN in the player record).
BarProgress ComputeBarProgress(int32_t level, int32_t last, int32_t next);

// "{done} / {needed}", the caption of the tube and theme bars.
std::string LevelBarCaption(const BarProgress& bar);
// "100%" once reached, else the fill in percent rounded half to even ("60%").
std::string ChestBarCaption(const BarProgress& bar);

// Where a bar's fill animation starts: the stored percentage, except that a full bar (a
// reward handed out last time) starts again from 0.
float FillStart(float stored);
// The fill after `elapsed_s` of the 0.5 s animation from `start` to `target`.
float FillAt(float start, float target, float elapsed_s);
inline constexpr float kFillDuration_s = 0.5f;

// One frame of the coin count-up: the shown value moved by the fraction `timer / duration`
// of what is left toward `target`, rounded half to even. Starts slow, closes in fast.
int32_t CountStep(int32_t current, int32_t target, float timer_s, float duration_s);

// Rounded half to even, as every shown number of these screens is.
int32_t RoundHalfEven(double value);
