/*
 * Checks the JSON form of the player's record and of the item, chest and challenge catalogues. One
 * small record pins the written text character by character, and a fuller one is written, read and
 * written again to show that nothing is lost. The other cases feed hand-written text to the
 * readers, which return either a value or a non-empty error, so a test looks at the value's
 * presence before using it. What a record stores is not always taken over as it stands: the
 * unlocked state is worked out anew and unusable numbers are dropped or reset.
 */
#include <gtest/gtest.h>

#include "state/PlayerDataJson.h"

namespace {

// Moves many fields away from their defaults, since a field that got lost on the way would come
// back as its default and otherwise look right.
PlayerData SampleRecord() {
  PlayerData data;
  data.vibrations = false;
  data.isChallengeMode = true;
  data.AddCollectionItem({1, ItemUnlockType::Level, 0});
  SaveDataBaseItem& ads = data.AddCollectionItem({3, ItemUnlockType::Ads, 2});
  // One of the two required adverts, which keeps this item locked. The reference points into the
  // record's list, so it is used before another entry is added there.
  ads.count = 1;
  data.AddChestItem({0, {{1, 2, 3, 40, 5}}}).count = 0;
  SaveLevelChallenge& challenge = data.AddLevelChallenge({15, 300, 100});
  challenge.hasUnlock = true;
  // The level is JSON kept as a string inside JSON, so its quotes must be escaped on writing and
  // restored on reading.
  data.saveSessions.push_back({12, R"({"no":"12","map":[{"values":[3,3,1]}]})"});
  data.tempTube = 5;
  data.tempChest = 20;
  data.percentTube = 0.3f;
  data.KeepBestPours(7, 12);
  data.spinDay = "2026-12-23";
  data.spinsOnDay = 1;
  return data;
}

TEST(PlayerDataJson, WritesFieldsInOrderWithoutIndentation) {
  PlayerData data;
  data.AddCollectionItem({111, ItemUnlockType::Gold, 0});
  // 0.6f is not exactly 0.6. Widened to double it would print as 0.60000002 and more digits, so
  // the expected 0.6 requires the writer to format it as a float.
  data.percentBG = 0.6f;
  EXPECT_EQ(PlayerDataToJson(data),
            R"({"vibrations":true,"sound":true,"music":true,"hasRated":false,"isChallengeMode":false,)"
            R"("collection":[{"id":111,"unlocktype":1,"value":0,"count":0,"HasUnlock":true}],)"
            R"("chestCollection":[],"levelChallengeUnlock":[],"saveSessions":[],)"
            R"("tempTube":0,"tempBG":0,"tempChest":0,"percentTube":0.0,"percentBG":0.6,"percentChest":0.0,)"
            R"("levelBests":[],"spinDay":"","spinsOnDay":0,"colorSymbols":false})");
}

TEST(PlayerDataJson, RoundTripKeepsEveryField) {
  const PlayerData original = SampleRecord();
  const std::string text = PlayerDataToJson(original);
  JsonRead<PlayerData> read = PlayerDataFromJson(text);
  ASSERT_TRUE(read.value) << read.error;
  // Comparing the two texts covers all written fields at once, but a field the writer left out
  // would be missing from both. The checks below therefore look at values directly.
  EXPECT_EQ(PlayerDataToJson(*read.value), text);
  const PlayerData& back = *read.value;
  ASSERT_EQ(back.collection.size(), 2u);
  EXPECT_EQ(back.collection[1].unlocktype, ItemUnlockType::Ads);
  EXPECT_FALSE(back.collection[1].HasUnlock());
  ASSERT_EQ(back.chestCollection.size(), 1u);
  ASSERT_EQ(back.chestCollection[0].listItem.size(), 1u);
  EXPECT_EQ(back.chestCollection[0].listItem[0].coin, 40);
  EXPECT_TRUE(back.levelChallengeUnlock.at(0).hasUnlock);
  EXPECT_EQ(back.saveSessions.at(0).levelData, original.saveSessions[0].levelData);
  EXPECT_FLOAT_EQ(back.percentTube, 0.3f);
}

TEST(PlayerDataJson, UnknownKeysIgnoredAndMissingKeysKeepDefaults) {
  JsonRead<PlayerData> read = PlayerDataFromJson(
      R"({"sound":false,"futureField":{"a":[1,2]},"collection":[{"id":4,"value":2,"extra":1}]})");
  ASSERT_TRUE(read.value) << read.error;
  const PlayerData& data = *read.value;
  EXPECT_FALSE(data.sound);
  EXPECT_TRUE(data.music);
  EXPECT_TRUE(data.vibrations);
  EXPECT_EQ(data.tempChest, 0);
  ASSERT_EQ(data.collection.size(), 1u);
  EXPECT_EQ(data.collection[0].id, 4);
  // The entry gives no unlocktype, so it keeps the default even though its neighbours id and value
  // were read.
  EXPECT_EQ(data.collection[0].unlocktype, ItemUnlockType::Level);
  EXPECT_EQ(data.collection[0].count, 0);
}

TEST(PlayerDataJson, HasUnlockIsDerivedFromCountNotFromTheText) {
  // The text claims the item is unlocked, but its count of 1 is below its value of 2. The claim is
  // ignored, and raising the count to 2 unlocks it.
  JsonRead<PlayerData> read =
      PlayerDataFromJson(R"({"collection":[{"id":4,"unlocktype":2,"value":2,"count":1,"HasUnlock":true}]})");
  ASSERT_TRUE(read.value);
  SaveDataBaseItem& entry = read.value->collection.at(0);
  EXPECT_FALSE(entry.HasUnlock());
  ++entry.count;  // one more watched advert
  EXPECT_TRUE(entry.HasUnlock());
}

TEST(PlayerDataJson, RefusesTextThatIsNotARecord) {
  // Covers no text, text cut short, a wrong outermost type, and known keys holding the wrong type.
  // A wrong type is an error for the whole record, unlike an unknown key, which is skipped.
  for (const char* text : {"", "{\"sound\":", "[1,2]", "\"text\"", R"({"sound":"yes"})",
                           R"({"collection":{"id":1}})"}) {
    JsonRead<PlayerData> read = PlayerDataFromJson(text);
    EXPECT_FALSE(read.value) << text;
    EXPECT_FALSE(read.error.empty()) << text;
  }
}

TEST(PlayerDataJson, RecordEntriesAreAppendedNeverMerged) {
  PlayerData data;
  const BaseItem skin{2, ItemUnlockType::Gold, 500};
  data.AddCollectionItem(skin);
  // The same item again, now with a count equal to its price of 500. The first entry stays at 0 of
  // 500 and locked, which would not be visible if the two were merged.
  data.AddCollectionItem(skin).count = 500;
  ASSERT_EQ(data.collection.size(), 2u);
  EXPECT_FALSE(data.collection[0].HasUnlock());
  EXPECT_TRUE(data.collection[1].HasUnlock());
}

TEST(CatalogueJson, ReadsEntriesInFileOrder) {
  JsonRead<std::vector<BaseItem>> tubes = BaseItemsFromJson(
      R"([{"id":1,"unlocktype":0,"value":0,"name":"Classic"},{"id":2,"unlocktype":1,"value":300}])");
  ASSERT_TRUE(tubes.value) << tubes.error;
  ASSERT_EQ(tubes.value->size(), 2u);
  EXPECT_EQ((*tubes.value)[1].unlocktype, ItemUnlockType::Gold);
  EXPECT_EQ((*tubes.value)[1].value, 300);

  // The second list item gives only its coins, so missing keys are accepted in catalogues as well.
  JsonRead<std::vector<ChestItem>> chests = ChestItemsFromJson(
      R"([{"level":10,"listItem":[{"undo":1,"hint":2,"addtube":3,"coin":50,"visual":0},{"coin":9}]}])");
  ASSERT_TRUE(chests.value) << chests.error;
  ASSERT_EQ(chests.value->at(0).listItem.size(), 2u);
  EXPECT_EQ(chests.value->at(0).listItem[0].addtube, 3);

  JsonRead<std::vector<LevelChallenge>> challenges =
      LevelChallengesFromJson(R"([{"level":15,"unlockCost":200,"reward":80}])");
  ASSERT_TRUE(challenges.value) << challenges.error;
  EXPECT_EQ(challenges.value->at(0).reward, 80);
}

TEST(CatalogueJson, RefusesBrokenCatalogues) {
  // An object where a list is expected, numbers in place of entries, an id that is text, and a
  // list that is never closed.
  for (const char* text : {"{\"id\":1}", "[1,2]", "[{\"id\":\"one\"}]", "[{\"id\":1}"}) {
    JsonRead<std::vector<BaseItem>> read = BaseItemsFromJson(text);
    EXPECT_FALSE(read.value) << text;
    EXPECT_FALSE(read.error.empty()) << text;
  }
}

}  // namespace

TEST(PlayerDataJson, KeepsTheFewestPoursAndDropsUnusableStoredBests) {
  PlayerData data;
  // The rows build on each other in one record: for level 4 a first result of 20 is kept, 25 is
  // worse and changes nothing, and 12 replaces it. Level 0 and a count of 0 pours are not stored,
  // and a best of 0 means there is none.
  const struct { int32_t level, pours, best; } cases[] = {{4, 20, 20}, {4, 25, 20}, {4, 12, 12}, {0, 5, 0}, {5, 0, 0}};
  for (const auto& c : cases) {
    data.KeepBestPours(c.level, c.pours);
    EXPECT_EQ(data.BestPours(c.level), c.best) << c.level << " " << c.pours;
  }
  // Reading applies the same limits as KeepBestPours: level -2 and the entry with 0 pours are
  // dropped, which leaves one, and the negative spin count becomes 0.
  JsonRead<PlayerData> read = PlayerDataFromJson(
      R"({"levelBests":[{"level":3,"pours":9},{"level":-2,"pours":4},{"level":6,"pours":0}],"spinsOnDay":-7})");
  ASSERT_TRUE(read.value) << read.error;
  ASSERT_EQ(read.value->levelBests.size(), 1u);
  EXPECT_EQ(read.value->BestPours(3), 9);
  EXPECT_EQ(read.value->spinsOnDay, 0);
}
