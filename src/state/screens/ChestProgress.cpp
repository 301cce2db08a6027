#include "state/screens/ChestProgress.h"

#include <algorithm>
#include <cmath>

ChestProgress ChestProgressFor(int32_t levelUnlock, const std::vector<ChestItem>& chests, int32_t nextChestLevel,
                               int32_t tempChest) {
  ChestProgress progress;
  progress.visible = std::any_of(chests.begin(), chests.end(),
                                 [levelUnlock](const ChestItem& chest) { return chest.level >= levelUnlock; });
  if (!progress.visible) return progress;
  const int32_t span = nextChestLevel - tempChest;
  // With no span (no chest left past the one reached last) there is no way to go: 0 %,
  // never a division by zero.
  if (levelUnlock == nextChestLevel || span == 0) {
    progress.text = "0%";
    return progress;
  }
  const int32_t done = levelUnlock - tempChest;
  progress.fill = static_cast<float>(done) / static_cast<float>(span);
  // nearbyint rounds in the default mode, to nearest with halves to the even neighbour.
  const double percent = std::nearbyint(100.0 * done / span);
  progress.text = std::to_string(static_cast<long long>(percent)) + "%";
  return progress;
}
