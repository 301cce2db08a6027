/*
 * Gathers the levels whose wins hand out tubes, themes and chests, and answers which comes next.
 * BuildRewardLevels makes the lists in catalogue order; the two Next functions filter and sort a
 * copy on each call, so their input need not be sorted. kNoRewardLevel is the answer when no level
 * is left.
 */
#include "state/RewardLevels.h"

#include <algorithm>

namespace {

void AppendLevelItems(const std::vector<BaseItem>& items, std::vector<int32_t>& levels) {
  // `value` is a level only for this unlock type, and 0 marks an item owned from the start.
  for (const BaseItem& item : items)
    if (item.unlocktype == ItemUnlockType::Level && item.value != 0) levels.push_back(item.value);
}

// The listed levels at or above `currentLevel`, ascending.
std::vector<int32_t> LevelsAhead(const std::vector<int32_t>& levels, int32_t currentLevel) {
  std::vector<int32_t> ahead;
  std::copy_if(levels.begin(), levels.end(), std::back_inserter(ahead),
               [currentLevel](int32_t level) { return level >= currentLevel; });
  std::sort(ahead.begin(), ahead.end());
  return ahead;
}

}  // namespace

RewardLevelLists BuildRewardLevels(const std::vector<BaseItem>& tubes,
                                   const std::vector<BaseItem>& themes,
                                   const std::vector<ChestItem>& chests) {
  RewardLevelLists lists;
  AppendLevelItems(tubes, lists.tubeRewardLevels);
  AppendLevelItems(themes, lists.themeRewardLevels);
  for (const ChestItem& chest : chests)
    if (chest.level != 0) lists.chestRewardLevels.push_back(chest.level);
  return lists;
}

int32_t NextRewardLevel(const std::vector<int32_t>& levels, int32_t currentLevel) {
  std::vector<int32_t> ahead = LevelsAhead(levels, currentLevel);
  return ahead.empty() ? kNoRewardLevel : ahead.front();
}

int32_t NextChestRewardLevel(const std::vector<int32_t>& levels, int32_t currentLevel,
                             int32_t tempChest) {
  std::vector<int32_t> ahead = LevelsAhead(levels, currentLevel);
  if (ahead.empty()) return kNoRewardLevel;
  // A chest level equal to `tempChest` is passed over: with levels 10 and 20, current level 10 and
  // `tempChest` 10, the answer is 20.
  if (ahead.front() != tempChest) return ahead.front();
  return ahead.size() > 1 ? ahead[1] : kNoRewardLevel;
}

int32_t FirstRewardLevel(const std::vector<int32_t>& tubeLevels,
                         const std::vector<int32_t>& themeLevels) {
  // Compares only the first entries, so it relies on each list starting with its lowest level.
  if (tubeLevels.empty()) return themeLevels.empty() ? kNoRewardLevel : themeLevels.front();
  if (themeLevels.empty()) return tubeLevels.front();
  return std::min(tubeLevels.front(), themeLevels.front());
}
