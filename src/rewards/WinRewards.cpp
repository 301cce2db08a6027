/*
 * Turns level numbers into bar fills and captions and advances fills and coin counts frame by
 * frame, keeping no state, so the caller holds the elapsed time and the values between calls.
 */
#include "rewards/WinRewards.h"

#include <algorithm>
#include <cmath>

int32_t RoundHalfEven(double value) {
  const double down = std::floor(value);
  const double rest = value - down;
  double rounded = down;
  // An exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4.
  if (rest > 0.5 || (rest == 0.5 && std::fmod(down, 2.0) != 0)) rounded = down + 1;
  return static_cast<int32_t>(rounded);
}

BarProgress ComputeBarProgress(int32_t level, int32_t last, int32_t next) {
  BarProgress bar{.done = level - last, .needed = next - last, .targetFill = 0, .reached = level == next};
  if (bar.reached || bar.needed <= 0)
    bar.targetFill = 1;
  else
    bar.targetFill = std::clamp(static_cast<float>(bar.done) / static_cast<float>(bar.needed), 0.0f, 1.0f);
  return bar;
}

std::string LevelBarCaption(const BarProgress& bar) {
  return std::to_string(bar.done) + " / " + std::to_string(bar.needed);
}

std::string ChestBarCaption(const BarProgress& bar) {
  if (bar.reached) return "100%";
  return std::to_string(RoundHalfEven(static_cast<double>(bar.targetFill) * 100.0)) + "%";
}

float FillStart(float stored) { return stored == 1.0f ? 0.0f : stored; }

float FillAt(float start, float target, float elapsed_s) {
  if (elapsed_s > kFillDuration_s) return target;
  return start + std::clamp(elapsed_s / kFillDuration_s, 0.0f, 1.0f) * (target - start);
}

int32_t CountStep(int32_t current, int32_t target, float timer_s, float duration_s) {
  // A zero or negative duration jumps to the target and avoids the division below.
  if (duration_s <= 0) return target;
  const double fraction = std::clamp(static_cast<double>(timer_s) / duration_s, 0.0, 1.0);
  // The step starts from the value already shown: from 100 toward 200 over 1 s, a frame at 0.25 s
  // gives 125, and one at 0.5 s gives 162.5, rounded to 162.
  return RoundHalfEven(current + fraction * (target - current));
}
