#pragma once
// The game's data store, one for the whole run: the four catalogues read at start (tube
// skins, themes, chests, challenges), the level table, the player record and the reward
// levels derived from the catalogues.
//
// The record in memory is the one truth while the game runs; every screen changes it in
// place. It reaches storage at first creation, when the application pauses and when it
// quits, and also at the end of any frame in which something was granted or spent
// (a counter changed, or RequestSave was called), so a crash never keeps the coins spent
// on an item while losing the item.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/singletons/Singleton.h"
#include "state/LevelTable.h"
#include "state/PlayerData.h"

class DataManager : public Singleton<DataManager> {
 public:
  PlayerData playerData;
  std::vector<BaseItem> tubeItems;           // file order
  std::vector<BaseItem> themeItems;
  std::vector<ChestItem> chestItems;
  std::vector<LevelChallenge> levelChallenges;
  LevelTable levelTable;                     // `levels` and `totalLevel`
  std::vector<int32_t> tubeRewardLevels;     // see RewardLevelPresets
  std::vector<int32_t> chestRewardLevels;
  std::vector<int32_t> themeRewardLevels;

  // Reads the settings asset, the catalogues, the level table and the player record
  // (creating and saving it on the first run), then the reward levels. Answers the
  // packaging error when a packaged asset is missing or cannot be read ("" when all is
  // well); the game must not start then. A stored record that cannot be read is kept
  // aside under "PlayerData.unreadable" (".2", ".3", ... when taken) and a fresh record
  // is made.
  std::string LoadData();
  // What LoadData answered when the store registered ("" when all is well).
  const std::string& LoadError() const { return _loadError; }
  void LoadLevel();
  void RewardLevelPresets();
  // First-run grants: every item and chest that is owned from the start.
  void FirstLoad();
  // Writes the record under "PlayerData".
  void Save();
  // Asks for a save at the end of this frame (after a grant that touches only the
  // record); skipped when the record did not change since the last save.
  void RequestSave() { _saveRequested = true; }

  // The next reward level at or above currentLevel; kNoRewardLevel (0) when none is left.
  int32_t GetTubeRewardLevel(int32_t currentLevel) const;
  int32_t GetThemeRewardLevel(int32_t currentLevel) const;
  // The same over chests, skipping the chest reached last (tempChest).
  int32_t GetChestRewardLevel(int32_t currentLevel) const;
  // The smaller of the first tube and first theme reward level, in catalogue order.
  int32_t FirstReward() const;

 protected:
  // Registration: loads everything (set levelTable.totalLevel before activating).
  void OnInit() override { _loadError = LoadData(); }
  void LateUpdate() override;

 private:
  std::string LoadCatalogues();
  void LoadPlayerData();
  void Store(std::string text);

  std::string _loadError;

  bool _saveRequested = false;
  std::string _savedText;  // what storage holds, so an unchanged record is not rewritten
};

// Where a stored record that could not be read is kept.
inline constexpr const char* kUnreadablePlayerDataKey = "PlayerData.unreadable";
