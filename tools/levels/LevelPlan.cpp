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

// Past kAimedFrom: pours aimed at by an ordinary level, rising from the first to the last.
constexpr double kAimedFirstPours = 42;
constexpr double kAimedLastPours = 49;
// Shortest-solution pours per full tube of a dealt board with two empty tubes (measured:
// 14 tubes 44.7 on average, 15 46.7, 16 49.8, 17 52.2); sets how many tubes a target needs.
constexpr double kPoursPerTube = 3.1;
// Pours below the target that the mean of the chosen tube count may fall; the longer
// candidates make up for it.
constexpr double kTargetAboveMean = 1.5;
// Colours that may get a second tube, and the tubes a board may start with, leaving room
// for the extra tubes a player can add.
constexpr int kMostSecondTubes = 3;
constexpr int kMostStartTubes = 19;

// The ten-level wave past kAimedFrom: pours around the rising target; a breather every
// four to six levels.
struct AimedStep {
  int pours;  // added to the target
  EStep kind;
};
constexpr std::array<AimedStep, 10> kAimedWave{{
    {-1, EStep::Ordinary},
    {0, EStep::Ordinary},
    {4, EStep::Peak},
    {-14, EStep::Breather},
    {-1, EStep::Ordinary},
    {0, EStep::Ordinary},
    {1, EStep::Ordinary},
    {4, EStep::Peak},
    {1, EStep::Ordinary},
    {-14, EStep::Breather},
}};
constexpr std::array<EOpening, 4> kOpenings{EOpening::Plain, EOpening::LongRunOnTop, EOpening::BuriedColour,
                                            EOpening::SpareTubes};

LevelShape PlanAimedLevel(int32_t n, const LevelGenerator& knobs) {
  const double span = std::max(1, knobs._targetLevelCount - kAimedFrom);
  const double progress = std::clamp((n - kAimedFrom) / span, 0.0, 1.0);
  const size_t position = static_cast<size_t>(n - kAimedFrom) % kAimedWave.size();
  const AimedStep& step = kAimedWave[position];
  const int most = knobs._targetGroupRange.second;

  LevelShape shape;
  shape.breather = step.kind == EStep::Breather;
  shape.targetPours = static_cast<int>(std::lround(kAimedFirstPours + (kAimedLastPours - kAimedFirstPours) * progress)) + step.pours;
  shape.empties = Lerp(knobs._extraHolderRange, 0.5);
  if (shape.breather) {
    shape.colours = std::max(knobs._targetGroupRange.first, most - (position < 5 ? 3 : 4));
    shape.colourTubes = shape.colours;
    shape.swaps = Lerp(knobs._targetSwapRange, 0.8);
    shape.opening = (n / 10) % 2 == 0 ? EOpening::LongRunOnTop : EOpening::SpareTubes;
  } else {
    shape.colours = most;
    const auto needed = static_cast<int>(std::ceil((shape.targetPours - kTargetAboveMean) / kPoursPerTube));
    shape.colourTubes = std::clamp(needed, most, most + kMostSecondTubes);
    shape.opening = kOpenings[static_cast<size_t>(n + n / 10) % kOpenings.size()];
  }
  if (shape.opening == EOpening::SpareTubes && knobs._extraHolderRange.second < kSpareTubes) {
    shape.opening = EOpening::Plain;
  }
  if (shape.opening == EOpening::SpareTubes) {
    shape.empties = std::max(shape.empties, kSpareTubes);
    // A tube more to sort keeps the spare room from making an ordinary level a breather.
    if (!shape.breather) shape.colourTubes = std::min(shape.colourTubes + 1, most + kMostSecondTubes);
  }
  shape.colourTubes = std::min(shape.colourTubes, kMostStartTubes - shape.empties);
  if (!shape.breather) shape.swaps = knobs._targetSwapRange.second * shape.colourTubes / shape.colours;
  return shape;
}

}  // namespace

LevelShape PlanLevel(int32_t n, int32_t first, const LevelGenerator& knobs) {
  if (n >= kAimedFrom && knobs._targetLevelCount >= kAimedFrom) {
    return PlanAimedLevel(n, knobs);
  }
  const double span = std::max(1, knobs._targetLevelCount - first);
  const double progress = std::clamp((n - first) / span, 0.0, 1.0);
  const double ramp = std::pow(std::min(1.0, progress / kRampEnds), 0.6);
  const WaveStep& step = kWave[static_cast<size_t>(std::max(0, n - first)) % kWave.size()];
  // The wave flattens along the sequence, so late breathers are shallower.
  const double factor = 1.0 - (1.0 - step.factor) * (1.0 - kWaveFlattens * progress);
  const double difficulty = std::clamp(ramp * factor, 0.0, 1.0);

  LevelShape shape;
  shape.colours = Lerp(knobs._targetGroupRange, difficulty);
  shape.colourTubes = shape.colours;
  shape.swaps = Lerp(knobs._targetSwapRange, difficulty);
  shape.empties = Empties(knobs, difficulty, progress, step);
  shape.breather = step.kind == EStep::Breather;
  shape.rank = step.kind == EStep::Peak ? 1.0 : shape.breather ? 0.0 : 0.2 + 0.8 * progress;
  return shape;
}
