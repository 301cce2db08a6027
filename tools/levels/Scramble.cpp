/*
 * Deals a board by mixing tubes that start out sorted; layers only change places, so each colour
 * keeps its count. All draws come from the caller's generator, so changing their number or order
 * changes the boards a seed gives. Swaps can undo one another and leave a tube whole, which
 * HasCompleteTube lets a caller detect.
 */
#include "tools/levels/Scramble.h"

#include <algorithm>
#include <functional>

namespace {

// Draws a whole number in [0, bound) from `random`; the same on every platform, unlike
// std::uniform_int_distribution, so that a seed always deals the same levels.
int Draw(std::mt19937& random, int bound) {
  return static_cast<int>(random() % static_cast<uint32_t>(bound));
}

// Numbers the slots of all tubes in one row: with four to a tube, 6 is slot 2 of tube 1. It draws
// until the two differ in tube and colour, so without two colours it would never return.
void SwapOnce(std::vector<PourRules::Tube>& tubes, std::mt19937& random) {
  const int slots = static_cast<int>(tubes.size()) * PourRules::kTubeSlots;
  for (;;) {
    const int a = Draw(random, slots);
    const int b = Draw(random, slots);
    int32_t& first = tubes[a / PourRules::kTubeSlots].slots[a % PourRules::kTubeSlots];
    int32_t& second = tubes[b / PourRules::kTubeSlots].slots[b % PourRules::kTubeSlots];
    if (a / PourRules::kTubeSlots != b / PourRules::kTubeSlots && first != second) {
      std::swap(first, second);
      return;
    }
  }
}

void ShuffleTubes(std::vector<PourRules::Tube>& tubes, std::mt19937& random) {
  for (int i = static_cast<int>(tubes.size()) - 1; i > 0; --i) {
    std::swap(tubes[i], tubes[Draw(random, i + 1)]);
  }
}

}  // namespace

std::vector<PourRules::Tube> ScrambleBoard(const ScrambleShape& shape, std::mt19937& random) {
  std::vector<PourRules::Tube> tubes(shape.colourIds.size());
  for (size_t i = 0; i < tubes.size(); ++i) {
    tubes[i].slots.fill(shape.colourIds[i]);
    tubes[i].count = PourRules::kTubeSlots;
  }
  const bool twoColours = std::adjacent_find(shape.colourIds.begin(), shape.colourIds.end(),
                                             std::not_equal_to<>()) != shape.colourIds.end();
  if (twoColours) {
    for (int s = 0; s < shape.swaps; ++s) {
      SwapOnce(tubes, random);
    }
  }
  ShuffleTubes(tubes, random);
  // Appended after the shuffle, so the empty tubes stay last.
  tubes.resize(tubes.size() + static_cast<size_t>(shape.empties));
  return tubes;
}

bool HasCompleteTube(std::span<const PourRules::Tube> board) {
  return std::any_of(board.begin(), board.end(),
                     [](const PourRules::Tube& tube) { return PourRules::IsComplete(tube.layers()); });
}
