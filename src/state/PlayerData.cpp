/*
 * Adds entries to the player record's lists and keeps each level's fewest pours, found by linear
 * search.
 */
#include "state/PlayerData.h"

SaveDataBaseItem& PlayerData::AddCollectionItem(const BaseItem& item) {
  SaveDataBaseItem entry;
  // Assigning through the base copies just the catalogue part; `count` stays 0.
  static_cast<BaseItem&>(entry) = item;
  // The reference holds until the list next grows, which may move its entries.
  return collection.emplace_back(entry);
}

SaveDataChestItem& PlayerData::AddChestItem(const ChestItem& chest) {
  SaveDataChestItem entry;
  static_cast<ChestItem&>(entry) = chest;
  return chestCollection.emplace_back(entry);
}

SaveLevelChallenge& PlayerData::AddLevelChallenge(const LevelChallenge& challenge) {
  SaveLevelChallenge entry;
  static_cast<LevelChallenge&>(entry) = challenge;
  return levelChallengeUnlock.emplace_back(entry);
}

int32_t PlayerData::BestPours(int32_t level) const {
  for (const LevelBest& best : levelBests)
    if (best.level == level) return best.pours;
  return 0;
}

void PlayerData::KeepBestPours(int32_t level, int32_t pours) {
  // 0 is BestPours' answer for no best, so values below 1 are not stored.
  if (level < 1 || pours < 1) return;
  for (LevelBest& best : levelBests) {
    if (best.level != level) continue;
    if (pours < best.pours) best.pours = pours;
    return;
  }
  levelBests.push_back({level, pours});
}
