#pragma once
// The player's saved record and the catalogue entries it is built from. Plain data: the
// data store owns one PlayerData for the whole run and every screen changes it in place.
// The JSON form (PlayerDataJson.h) keeps the field order below, writes no indentation,
// ignores unknown keys and leaves missing ones at their defaults.
#include <cstdint>
#include <string>
#include <vector>

#include "state/Level.h"  // SaveSessionGameModel: a kept challenge board

// How a tube skin or theme is obtained; stored as its integer.
enum class ItemUnlockType : int32_t {
  Level = 0,  // `value` is the level whose win hands the item out
  Gold = 1,   // `value` is the price in coins
  Ads = 2,    // `value` is the number of rewarded adverts to watch
};

// Catalogue entry of one tube skin or theme (ids never overlap between the two).
struct BaseItem {
  int32_t id = 0;
  ItemUnlockType unlocktype = ItemUnlockType::Level;
  int32_t value = 0;  // 0: owned from the first run
};

// Contents of a chest.
struct Item {
  int32_t undo = 0;
  int32_t hint = 0;
  int32_t addtube = 0;
  int32_t coin = 0;
  int32_t visual = 0;  // carried in the data, read by nothing
};

// Chest catalogue entry; only the first entry of `listItem` is paid out.
struct ChestItem {
  int32_t level = 0;  // level whose win hands the chest out; 0: owned from the first run
  std::vector<Item> listItem;
};

// Challenge catalogue entry.
struct LevelChallenge {
  int32_t level = 0;       // identity, and the normal level whose win unlocks it
  int32_t unlockCost = 0;  // coins to play it
  int32_t reward = 0;      // coins for completing it
};

// A tube skin or theme in the player record.
struct SaveDataBaseItem : BaseItem {
  int32_t count = 0;  // unlock progress; owned once it reaches `value`
  bool HasUnlock() const { return count >= value; }
};

// A chest the player has earned.
struct SaveDataChestItem : ChestItem {
  int32_t count = 0;  // set to `level` when earned at a win; 0 for first-run chests
};

// The player's state of one challenge.
struct SaveLevelChallenge : LevelChallenge {
  bool hasDone = false;
  bool hasUnlock = false;
  bool hasPurchase = false;  // paid for and not yet completed
};

// The fewest pours a main level was won in.
struct LevelBest {
  int32_t level = 0;
  int32_t pours = 0;
};

// The saved player record. The switches mirror the sound service's and the colour symbols'; the counters (coins,
// helps, levels won, current skin and theme) are keys of their own, not part of it.
struct PlayerData {
  bool vibrations = true;
  bool sound = true;
  bool music = true;
  bool colorSymbols = false;  // a mark on every layer of liquid (settings popup)
  bool hasRated = false;  // kept with the record; the game never sets it
  bool isChallengeMode = false;
  std::vector<SaveDataBaseItem> collection;
  std::vector<SaveDataChestItem> chestCollection;
  std::vector<SaveLevelChallenge> levelChallengeUnlock;
  std::vector<SaveSessionGameModel> saveSessions;
  std::vector<LevelBest> levelBests;  // at most one per level
  std::string spinDay;                // local date "YYYY-MM-DD" the wheel's spins were counted on
  int32_t spinsOnDay = 0;             // spins taken that day: the first is free, the second costs an advert
  int32_t tempTube = 0;  // level of the last tube-skin reward: start of its progress bar
  int32_t tempBG = 0;    // the same for themes
  int32_t tempChest = 0; // the same for chests; also read by the chest lookup
  float percentTube = 0; // fill fraction 0..1 the tube bar showed last
  float percentBG = 0;
  float percentChest = 0;

  // Record entries made from catalogue entries: each copies the entry, appends a new one
  // at the end of its list (never looks for an existing one) and returns it.
  SaveDataBaseItem& AddCollectionItem(const BaseItem& item);
  SaveDataChestItem& AddChestItem(const ChestItem& chest);
  SaveLevelChallenge& AddLevelChallenge(const LevelChallenge& challenge);
  // The fewest pours `level` was won in, or 0 when it has none yet.
  int32_t BestPours(int32_t level) const;
  // Keeps `pours` as the level's best when it has none or it is fewer.
  void KeepBestPours(int32_t level, int32_t pours);
};
