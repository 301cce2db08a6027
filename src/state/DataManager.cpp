/*
 * Loads the game's data in dependent steps and writes the player record back as JSON text.
 * Settings and catalogues come first, because the level table needs the colour count, a new record
 * needs the starting items and the reward lists are built from the catalogues. Every write of the
 * record passes through Store, which remembers the text, so that LateUpdate can tell whether a
 * requested save would change anything.
 */
#include "state/DataManager.h"

#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "state/GameSettingScriptable.h"
#include "state/PackagedData.h"
#include "state/PlayerDataJson.h"
#include "state/PrefManager.h"
#include "state/RewardLevels.h"
#include "state/StoredCounterCheck.h"

namespace {

constexpr const char* kPlayerDataKey = "PlayerData";

// The first free key under which an unreadable record can be kept without overwriting
// an earlier one.
std::string FreeUnreadableKey() {
  // With the plain key and ".2" both taken, the loop tries ".2" at n = 2, then ".3" at n = 3,
  // finds that free and returns it.
  std::string key = kUnreadablePlayerDataKey;
  for (int n = 2; PrefManager::HasKey(key); ++n) key = std::string(kUnreadablePlayerDataKey) + "." + std::to_string(n);
  return key;
}

}  // namespace

std::string DataManager::LoadData() {
  std::string error = LoadCatalogues();
  if (!error.empty()) return error;
  LoadLevel();
  LoadPlayerData();
  CheckStoredCounters(playerData, tubeItems, themeItems, GameSettingScriptable::Instance().MaxLevelGame);
  RewardLevelPresets();
  return {};
}

std::string DataManager::LoadCatalogues() {
  JsonRead<PackagedData> packaged = ReadPackagedData();
  // Leaving here, before anything is moved, keeps the settings and catalogues as they were when
  // the package cannot be read.
  if (!packaged.value) return packaged.error;
  GameSettingScriptable::SetInstance(std::move(packaged.value->settings));
  tubeItems = std::move(packaged.value->tubeItems);
  themeItems = std::move(packaged.value->themeItems);
  chestItems = std::move(packaged.value->chestItems);
  levelChallenges = std::move(packaged.value->levelChallenges);
  return {};
}

void DataManager::LoadLevel() {
  const int colourCount = static_cast<int>(GameSettingScriptable::Instance().ColorBottles.size());
  levelTable.LoadLevel([](const std::string& name) { return Services::Assets().Load(name); }, colourCount);
}

void DataManager::LoadPlayerData() {
  if (PrefManager::HasKey(kPlayerDataKey)) {
    const std::string stored = PrefManager::GetString(kPlayerDataKey);
    JsonRead<PlayerData> read = PlayerDataFromJson(stored);
    if (read.value) {
      playerData = std::move(*read.value);
      // Keeps the text as stored, not as it would be written now; if the two differ, the next
      // requested save rewrites the record.
      _savedText = stored;
      return;
    }
    const std::string asideKey = FreeUnreadableKey();
    // The copy must be made before Save below, which overwrites the only other copy of the
    // unreadable text.
    PrefManager::SetString(asideKey, stored);
    Log::Error("DataManager: the stored player record cannot be read (%s); kept under \"%s\", starting a new one",
               read.error.c_str(), asideKey.c_str());
  }
  playerData = PlayerData{};
  // Grants go in before the save, so the first stored record already holds them.
  FirstLoad();
  Save();
}

void DataManager::RewardLevelPresets() {
  RewardLevelLists lists = BuildRewardLevels(tubeItems, themeItems, chestItems);
  tubeRewardLevels = std::move(lists.tubeRewardLevels);
  themeRewardLevels = std::move(lists.themeRewardLevels);
  chestRewardLevels = std::move(lists.chestRewardLevels);
}

// A tube or theme with value 0, or a chest with level 0, counts as owned from the start.
void DataManager::FirstLoad() {
  for (const BaseItem& tube : tubeItems)
    if (tube.value == 0) playerData.AddCollectionItem(tube);
  for (const BaseItem& theme : themeItems)
    if (theme.value == 0) playerData.AddCollectionItem(theme);
  for (const ChestItem& chest : chestItems)
    if (chest.level == 0) playerData.AddChestItem(chest);
}

void DataManager::Save() { Store(PlayerDataToJson(playerData)); }

// Several requests in one frame end in one comparison. The request is dropped even when the text
// is unchanged, and a direct Save clears it through Store.
void DataManager::LateUpdate() {
  if (!_saveRequested) return;
  std::string text = PlayerDataToJson(playerData);
  if (text != _savedText) Store(std::move(text));
  _saveRequested = false;
}

void DataManager::Store(std::string text) {
  // Must precede the move, after which `text` no longer holds the record.
  PrefManager::SetString(kPlayerDataKey, text);
  _savedText = std::move(text);
  _saveRequested = false;
}

int32_t DataManager::GetTubeRewardLevel(int32_t currentLevel) const {
  return NextRewardLevel(tubeRewardLevels, currentLevel);
}

int32_t DataManager::GetThemeRewardLevel(int32_t currentLevel) const {
  return NextRewardLevel(themeRewardLevels, currentLevel);
}

int32_t DataManager::GetChestRewardLevel(int32_t currentLevel) const {
  return NextChestRewardLevel(chestRewardLevels, currentLevel, playerData.tempChest);
}

int32_t DataManager::FirstReward() const { return FirstRewardLevel(tubeRewardLevels, themeRewardLevels); }
