#pragma once
// The levels at which tube skins, themes and chests are handed out, and the lookups of the
// next one ahead of the player. Pure functions over the lists, so the data store and the
// tests share one truth.
#include <cstdint>
#include <vector>

#include "state/PlayerData.h"

// Answered by the lookups when no reward level is left ahead (reward levels are >= 1).
// Callers show no progress bar for it.
inline constexpr int32_t kNoRewardLevel = 0;

struct RewardLevelLists {
  std::vector<int32_t> tubeRewardLevels;   // catalogue order, repeats kept
  std::vector<int32_t> themeRewardLevels;
  std::vector<int32_t> chestRewardLevels;
};

// Items of type Level with a non-zero value, and chests with a non-zero level.
RewardLevelLists BuildRewardLevels(const std::vector<BaseItem>& tubes,
                                   const std::vector<BaseItem>& themes,
                                   const std::vector<ChestItem>& chests);

// The smallest listed level >= currentLevel, or kNoRewardLevel.
int32_t NextRewardLevel(const std::vector<int32_t>& levels, int32_t currentLevel);

// As NextRewardLevel, but when that smallest level is the chest reached last (`tempChest`)
// the one after it; kNoRewardLevel when the list has no such entry.
int32_t NextChestRewardLevel(const std::vector<int32_t>& levels, int32_t currentLevel,
                             int32_t tempChest);

// The smaller of the first tube and first theme reward level (catalogue order, not
// sorted); a missing list counts as no reward, and both missing give kNoRewardLevel.
int32_t FirstRewardLevel(const std::vector<int32_t>& tubeLevels,
                         const std::vector<int32_t>& themeLevels);
