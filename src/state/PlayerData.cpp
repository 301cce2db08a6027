#include "state/PlayerData.h"

SaveDataBaseItem& PlayerData::AddCollectionItem(const BaseItem& item) {
  SaveDataBaseItem entry;
  static_cast<BaseItem&>(entry) = item;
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
