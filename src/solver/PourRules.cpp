/*
 * Decides how much a pour may move and carries it out. PourAmount applies the colour rule and
 * leaves the quantity to HintPourAmount, which looks at the top run and the free room alone.
 * ApplyPour is the one function here that changes tubes; it knows the four slots but not the
 * capacity, so the amount must already respect that.
 */
#include "solver/PourRules.h"

#include <algorithm>

namespace PourRules {

TopRun GetTopRun(Layers tube) {
  TopRun run;
  if (tube.empty()) {
    return run;
  }
  run.color = tube.back();
  run.length = 1;
  // For the layers 1, 2, 2 the walk counts the second 2 and stops at the 1, giving length 2.
  for (size_t k = tube.size() - 1; k > 0 && tube[k - 1] == tube[k]; --k) {
    ++run.length;
  }
  return run;
}

int FreeSlots(Layers tube, int capacity) {
  const int held = std::clamp(capacity, 0, kTubeSlots);
  // A tube holding more layers than the capacity counts as full, not as having negative room.
  return std::max(0, held - static_cast<int>(tube.size()));
}

bool IsComplete(Layers tube, int capacity) {
  if (tube.empty() || FreeSlots(tube, capacity) > 0) {
    return false;
  }
  return std::all_of(tube.begin(), tube.end(), [&](int32_t id) { return id == tube.front(); });
}

bool CanReceive(Layers target, int32_t sourceTopColor, int capacity) {
  if (target.empty()) {
    return true;
  }
  if (FreeSlots(target, capacity) == 0) {
    return false;
  }
  return target.back() == sourceTopColor;
}

int HintPourAmount(Layers source, Layers target, int capacity) {
  if (source.empty()) {
    return 0;
  }
  return std::min(GetTopRun(source).length, FreeSlots(target, capacity));
}

int PourAmount(Layers source, Layers target, int capacity) {
  if (source.empty() || !CanReceive(target, source.back(), capacity)) {
    return 0;
  }
  return HintPourAmount(source, target, capacity);
}

bool IsWon(std::span<const Layers> tubes, int capacity) {
  return std::all_of(tubes.begin(), tubes.end(),
                     [&](Layers tube) { return tube.empty() || IsComplete(tube, capacity); });
}

void ApplyPour(Tube& source, Tube& target, int amount) {
  // Only the top run can leave in one pour: more would hand its colour to layers of another.
  const int moved = std::min({amount, GetTopRun(source.layers()).length, kTubeSlots - target.count});
  // An empty source has a top run of 0 and leaves here, before slots[count - 1] is read.
  if (moved <= 0) {
    return;
  }
  const int32_t color = source.slots[source.count - 1];
  for (int k = 0; k < moved; ++k) {
    source.slots[--source.count] = kNoColor;
    target.slots[target.count++] = color;
  }
}

}  // namespace PourRules
