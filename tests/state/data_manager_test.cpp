// The data store on real services and a hand-made assets dir: first and second runs,
// unreadable records, packaging faults, reward levels and the end-of-frame save.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/services/Log.h"
#include "state/DataManager.h"
#include "state/GameSettingScriptable.h"
#include "state/PlayerDataJson.h"
#include "state/PrefManager.h"
#include "state/RewardLevels.h"
#include "state_fixture.h"

namespace {

// Exposes the frame hook the engine calls.
struct FrameDataManager : DataManager {
  using DataManager::LateUpdate;
};

// Load hands back the error text of LoadData, and an empty string means success. That is why an
// ASSERT_EQ against "" comes before the checks on loaded data.
class DataManagerTest : public StateTest {
 protected:
  // A store as the first scene makes it, loaded on the current services.
  std::string Load(DataManager& data) {
    data.levelTable.totalLevel = 4;  // Lv_4 is not packaged
    return data.LoadData();
  }
};

// Keeps the order of the record, so a comparison also catches an item granted twice or added in
// the wrong place.
std::vector<int32_t> CollectionIds(const PlayerData& record) {
  std::vector<int32_t> ids;
  for (const SaveDataBaseItem& item : record.collection) ids.push_back(item.id);
  return ids;
}

TEST_F(DataManagerTest, FirstRunGrantsFreeItemsAndStoresTheRecordAtOnce) {
  DataManager data;
  ASSERT_EQ(Load(data), "");
  // Value-0 items of any unlock type, tubes before themes; the level-0 chest.
  EXPECT_EQ(CollectionIds(data.playerData), (std::vector<int32_t>{1, 3, 111}));
  ASSERT_EQ(data.playerData.chestCollection.size(), 1u);
  EXPECT_EQ(data.playerData.chestCollection[0].count, 0);
  EXPECT_EQ(data.playerData.chestCollection[0].listItem.at(0).coin, 20);
  EXPECT_TRUE(data.playerData.collection[0].HasUnlock());
  // The test never calls Save, so equal text here means the load itself stored the freshly granted
  // record.
  EXPECT_EQ(PrefManager::GetString("PlayerData"), PlayerDataToJson(data.playerData));
}

TEST_F(DataManagerTest, SecondRunReadsTheStoredRecordWithoutGrantingAgain) {
  {
    // The block ends this store before the services stop, so the second run has nothing to go by
    // except what was saved.
    DataManager first;
    ASSERT_EQ(Load(first), "");
    // Index 1 is item 3. Even with its count at 0, the next load must not add a second entry for
    // it.
    first.playerData.collection[1].count = 0;
    first.playerData.AddCollectionItem({4, ItemUnlockType::Ads, 3}).count = 2;
    first.playerData.tempChest = 20;
    first.Save();
    first.playerData.tempTube = 9;  // changed after the save: lost with the run
  }
  Services::Stop();
  Start();
  DataManager second;
  ASSERT_EQ(Load(second), "");
  // Item 4 comes last because it was added after the three free ones, which is why its count is
  // read at index 3.
  EXPECT_EQ(CollectionIds(second.playerData), (std::vector<int32_t>{1, 3, 111, 4}));
  EXPECT_EQ(second.playerData.collection[3].count, 2);
  EXPECT_EQ(second.playerData.tempChest, 20);
  EXPECT_EQ(second.playerData.tempTube, 0);
  EXPECT_EQ(second.playerData.chestCollection.size(), 1u);
}

TEST_F(DataManagerTest, UnreadableRecordIsKeptAsideAndAFreshOneMade) {
  // JSON cut off in the middle of a value, so parsing fails. The raw text is expected back
  // unchanged under the other key, where it can still be examined.
  PrefManager::SetString("PlayerData", "{\"sound\":fal");
  LogCapture log;
  DataManager data;
  ASSERT_EQ(Load(data), "");
  EXPECT_EQ(PrefManager::GetString(kUnreadablePlayerDataKey), "{\"sound\":fal");
  EXPECT_EQ(CollectionIds(data.playerData), (std::vector<int32_t>{1, 3, 111}));
  EXPECT_EQ(PrefManager::GetString("PlayerData"), PlayerDataToJson(data.playerData));
  const auto lines = log.Texts();
  // Both parts must be in the same log line, so that whoever reads the failure also learns where
  // the old text went.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("cannot be read") != std::string::npos && line.find(kUnreadablePlayerDataKey) != std::string::npos;
  }));

  // A second bad record never overwrites the first one kept aside.
  PrefManager::SetString("PlayerData", "[]");
  DataManager again;
  ASSERT_EQ(Load(again), "");
  EXPECT_EQ(PrefManager::GetString(kUnreadablePlayerDataKey), "{\"sound\":fal");
  // "[]" is valid JSON but not a record, so it counts as unreadable too. With the first key
  // already taken, the text goes under the same key with .2 added.
  EXPECT_EQ(PrefManager::GetString(std::string(kUnreadablePlayerDataKey) + ".2"), "[]");
}

TEST_F(DataManagerTest, PackagingFaultsNameTheAssetAndStopTheLoad) {
  struct Case {
    const char* asset;
    const char* text;  // nullptr: the file is removed
  };
  // Covers an absent asset, wrong shapes and text that does not parse. The settings test reads
  // FillTubes[4], so the list of four numbers here is too short; a list of the wrong length is a
  // fault, not a reason to use defaults.
  const Case cases[] = {
      {"TubeData", nullptr},
      {"ChestData", "[{\"level\": 3, \"listItem\": {}}]"},
      {"ChallengeData", "{\"level\": 15}"},
      {"GameSettingScriptable", "{\"FillTubes\": [0, 0.2, 0.4, 0.6]}"},
      {"GameSettingScriptable", "not json"},
  };
  for (const Case& c : cases) {
    // Puts the full set back before each case. Without this the TubeData removed by the first case
    // would stay away and spoil the later ones.
    WriteDefaultAssets();
    if (c.text)
      WriteAsset(c.asset, c.text);
    else
      std::filesystem::remove(AssetsDir() / (std::string(c.asset) + ".json"));
    DataManager data;
    const std::string error = Load(data);
    EXPECT_NE(error.find(c.asset), std::string::npos) << c.asset << ": " << error;
    // A record stored by a failed load would be taken for an existing player's at the next start,
    // and the first-run items would then not be granted.
    EXPECT_FALSE(PrefManager::HasKey("PlayerData")) << c.asset;
  }
}

TEST_F(DataManagerTest, SettingsKeepDefaultsForWhatTheAssetLeavesOut) {
  DataManager data;
  ASSERT_EQ(Load(data), "");
  const GameSettingScriptable& settings = GameSettingScriptable::Instance();
  EXPECT_EQ(settings.CoinBasic, 12);
  EXPECT_EQ(settings.MaxLevelGame, 3);
  EXPECT_EQ(settings.CoinWatchVideo, 50);
  EXPECT_EQ(settings.LevelUnlockChallnge, 15);
  EXPECT_FLOAT_EQ(settings.FillTubes[4], 0.34f);
  EXPECT_EQ(settings.ColorBottles.size(), 3u);
}

TEST_F(DataManagerTest, LevelTableAndRewardLevelsComeFromThePackagedData) {
  DataManager data;
  ASSERT_EQ(Load(data), "");
  EXPECT_EQ(data.levelTable.levels.size(), 3u);
  // The table is told of four levels but holds three. The gap does not fail the load; asking for
  // the absent level gives null, so callers have to check.
  EXPECT_EQ(data.levelTable.GetLevel(4), nullptr);
  // The order is 10 then 3, so these lists are not sorted and the first entry need not be the
  // lowest. For level 4 the tube answer below is 10, as 3 is already passed.
  EXPECT_EQ(data.tubeRewardLevels, (std::vector<int32_t>{10, 3}));
  EXPECT_EQ(data.themeRewardLevels, (std::vector<int32_t>{7}));
  EXPECT_EQ(data.chestRewardLevels, (std::vector<int32_t>{20, 40}));
  EXPECT_EQ(data.FirstReward(), 7);
  EXPECT_EQ(data.GetTubeRewardLevel(4), 10);
  data.playerData.tempChest = 20;
  // With 20 both asked for and recorded in tempChest, the answer moves on to 40. Beyond the last
  // level, as with 41, kNoRewardLevel is returned.
  EXPECT_EQ(data.GetChestRewardLevel(20), 40);
  EXPECT_EQ(data.GetChestRewardLevel(41), kNoRewardLevel);
}

TEST_F(DataManagerTest, EndOfFrameSaveOnlyWhenAskedAndChanged) {
  FrameDataManager data;
  ASSERT_EQ(Load(data), "");
  const std::string stored = PrefManager::GetString("PlayerData");

  // Changing the live record marks nothing by itself. It takes RequestSave, and then the next
  // LateUpdate, to bring the change to storage.
  data.playerData.collection[0].count = 5;
  data.LateUpdate();  // nothing asked for: the record waits for pause or quit
  EXPECT_EQ(PrefManager::GetString("PlayerData"), stored);

  data.RequestSave();
  data.LateUpdate();
  EXPECT_EQ(PrefManager::GetString("PlayerData"), PlayerDataToJson(data.playerData));
  // Makes sure the stored text really moved on from the first one, so the equality above cannot
  // hold merely because nothing had changed.
  EXPECT_NE(PrefManager::GetString("PlayerData"), stored);
}

}  // namespace
