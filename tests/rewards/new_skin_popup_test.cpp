// The new-skin offer after a win that reaches a skin or a theme: free the first time, for
// an advert afterwards, and a grant that writes into the item's one record.
#include <algorithm>

#include "ads/AdsController.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/SkeletonAnimation.h"
#include "rewards/UINewSkinPopup.h"
#include "state/PlayerDataJson.h"
#include "state/PrefManager.h"
#include "win_fixture.h"

namespace {

class NewSkinPopupTest : public WinPopupTest {
 protected:
  // Skins 15 and 20 at levels 5 and 10, theme 210 at level 10; the first reward is at 5.
  void SetUp() override {
    WinPopupTest::SetUp();
    Rewards({5, 10}, {10}, {});
  }
  static UINewSkinPopup& Offer() { return *DontDestroyManager::Instance().NewSkinPopup; }
  static PlayerData StoredRecord() { return *PlayerDataFromJson(PrefManager::GetString("PlayerData")).value; }
  static int RecordsOf(const PlayerData& record, int32_t id) {
    return static_cast<int>(std::count_if(record.collection.begin(), record.collection.end(),
                                          [id](const SaveDataBaseItem& item) { return item.id == id; }));
  }
  static const SaveDataBaseItem* RecordOf(const PlayerData& record, int32_t id) {
    for (const SaveDataBaseItem& item : record.collection)
      if (item.id == id) return &item;
    return nullptr;
  }
  void WinAndWaitForTheOffer(int32_t level) {
    PlayAndWin(level);
    Seconds(2.8);  // the bars start at 1.75 s, the offer follows 1 s later
    ASSERT_TRUE(Offer().IsShown());
  }
};

TEST_F(NewSkinPopupTest, FirstRewardIsFreeSelectGrantsAndSelectsAtOnce) {
  WinAndWaitForTheOffer(5);
  EXPECT_FALSE(Visible(Offer().adsIcon));
  EXPECT_EQ(Offer().rewardIcon->sprite, "TubeSprites/15");
  Seconds(0.1);
  ASSERT_NE(Offer()._skelentonVFX->GetCurrent(0), nullptr);  // the celebration starts, then idles
  EXPECT_EQ(Offer()._skelentonVFX->GetCurrent(0)->clip->name, "start");
  Seconds(1.0);
  EXPECT_EQ(Offer()._skelentonVFX->GetCurrent(0)->clip->name, "idle");
  ASSERT_TRUE(Offer()._selectBtn->Click());
  EXPECT_FALSE(Offer().IsShown());
  EXPECT_EQ(DontDestroyManager::TubeCurrent(), 15);
  const PlayerData stored = StoredRecord();  // already in the store, with the selection
  ASSERT_NE(RecordOf(stored, 15), nullptr);
  EXPECT_TRUE(RecordOf(stored, 15)->HasUnlock());
}

TEST_F(NewSkinPopupTest, FirstRewardDeclinedIsStillGrantedButNotSelected) {
  WinAndWaitForTheOffer(5);
  ASSERT_TRUE(Offer().noThanks->Click());
  EXPECT_EQ(DontDestroyManager::TubeCurrent(), 1);
  ASSERT_NE(RecordOf(StoredRecord(), 15), nullptr);
  EXPECT_TRUE(RecordOf(StoredRecord(), 15)->HasUnlock());
}

TEST_F(NewSkinPopupTest, LaterRewardIsGrantedOnlyByTheAdvertEvenAfterTheNextLevelStarted) {
  Record().AddCollectionItem({20, ItemUnlockType::Level, 10});  // an empty record from a collection tap
  WinAndWaitForTheOffer(10);
  EXPECT_TRUE(Visible(Offer().adsIcon));
  EXPECT_EQ(Offer().rewardIcon->sprite, "Backgrounds/210");  // a theme reached too: its picture wins
  ASSERT_TRUE(Offer()._selectBtn->Click());
  EXPECT_FALSE(Offer().IsShown());  // hidden at once; no advert is ready
  EXPECT_FALSE(RecordOf(Record(), 20)->HasUnlock());
  PlayAndWin(11);  // the player goes on before the advert reports back
  AdsController::Instance()->OnRewardedCompleted();
  AdsController::Instance()->OnRewardedCompleted();
  EXPECT_EQ(DontDestroyManager::TubeCurrent(), 20);  // the one advert pays for the tube and the theme
  EXPECT_EQ(DontDestroyManager::ThemeCurrent(), 210);
  const PlayerData stored = StoredRecord();
  for (int32_t id : {20, 210}) {
    EXPECT_EQ(RecordsOf(stored, id), 1) << id;
    ASSERT_NE(RecordOf(stored, id), nullptr) << id;
    EXPECT_TRUE(RecordOf(stored, id)->HasUnlock()) << id;
  }
}

TEST_F(NewSkinPopupTest, LaterRewardDeclinedBecomesAnAdvertItemNeedingOneAdvert) {
  WinAndWaitForTheOffer(10);
  EXPECT_EQ(Offer().title->text, "New tube and theme!");
  ASSERT_TRUE(Offer().noThanks->Click());
  const PlayerData stored = StoredRecord();
  for (const BaseItem* definition : {&Store().tubeItems[2], &Store().themeItems[1]}) {  // tube 20, theme 210
    EXPECT_EQ(definition->unlocktype, ItemUnlockType::Ads) << definition->id;
    EXPECT_EQ(definition->value, 1) << definition->id;
    const SaveDataBaseItem* saved = RecordOf(stored, definition->id);
    ASSERT_NE(saved, nullptr) << definition->id;
    EXPECT_EQ(saved->unlocktype, ItemUnlockType::Ads);
    EXPECT_EQ(saved->value, 1);
    EXPECT_EQ(saved->count, 0);
  }
  EXPECT_EQ(Store().tubeItems[2].id, 20);
  EXPECT_EQ(Store().themeItems[1].id, 210);
  EXPECT_EQ(DontDestroyManager::TubeCurrent(), 1);
}

}  // namespace
