#include "tools/levels/LevelPlan.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Share of the sequence after which the ramp has reached full size.
constexpr double kRampEnds = 0.5;
// Share of the sequence after which the hardest levels get the largest boards.
constexpr double kLargestFrom = 2.0 / 3.0;
// Share of the wave's depth gone by the end of the sequence.
constexpr double kWaveFlattens = 0.25;
// Difficulty below which a level is one of the first, smallest boards.
constexpr double kSmallestBelow = 0.1;

// The ten-level wave: a factor on the ramp for each position in a group of ten.
enum class EStep { Ordinary, Peak, Breather };
struct WaveStep {
  double factor;
  EStep kind;
};
constexpr std::array<WaveStep, 10> kWave{{
    {0.80, EStep::Ordinary},
    {0.88, EStep::Ordinary},
    {0.95, EStep::Ordinary},
    {1.00, EStep::Peak},
    {0.60, EStep::Breather},
    {0.90, EStep::Ordinary},
    {0.97, EStep::Ordinary},
    {1.03, EStep::Ordinary},
    {1.08, EStep::Peak},
    {0.50, EStep::Breather},
}};

int Lerp(std::pair<int32_t, int32_t> range, double t) {
  return static_cast<int>(std::lround(range.first + (range.second - range.first) * std::clamp(t, 0.0, 1.0)));
}

int Empties(const LevelGenerator& knobs, double difficulty, double progress, const WaveStep& step) {
  if (difficulty < kSmallestBelow) {
    return knobs._extraHolderRange.first;
  }
  if (progress >= kLargestFrom && step.kind == EStep::Peak) {
    return knobs._extraHolderRange.second;
  }
  return Lerp(knobs._extraHolderRange, 0.5);
}

}  // namespace

LevelShape PlanLevel(int32_t n, int32_t first, const LevelGenerator& knobs) {
  const double span = std::max(1, knobs._targetLevelCount - first);
  const double progress = std::clamp((n - first) / span, 0.0, 1.0);
  const double ramp = std::pow(std::min(1.0, progress / kRampEnds), 0.6);
  const WaveStep& step = kWave[static_cast<size_t>(std::max(0, n - first)) % kWave.size()];
  // The wave flattens along the sequence, so late breathers are shallower.
  const double factor = 1.0 - (1.0 - step.factor) * (1.0 - kWaveFlattens * progress);
  const double difficulty = std::clamp(ramp * factor, 0.0, 1.0);

  LevelShape shape;
  shape.colours = Lerp(knobs._targetGroupRange, difficulty);
  shape.swaps = Lerp(knobs._targetSwapRange, difficulty);
  shape.empties = Empties(knobs, difficulty, progress, step);
  shape.breather = step.kind == EStep::Breather;
  shape.rank = step.kind == EStep::Peak ? 1.0 : shape.breather ? 0.0 : 0.2 + 0.8 * progress;
  return shape;
}
