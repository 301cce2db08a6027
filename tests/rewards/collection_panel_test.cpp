// The collection on the real game: the order and badges of the cells, buying for coins in
// one write with the price, advert items one advert at a time, selecting, and the theme
// control that follows the selection.
#include "ads/AdsController.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/SpriteRenderer.h"
#include "rewards/UICollectionPanel.h"
#include "rewards/UIItemPrefab.h"
#include "state/PlayerDataJson.h"
#include "state/PrefManager.h"
#include "state/screens/UICoinPopup.h"
#include "state/screens/UIThemeControl.h"
#include "win_fixture.h"

namespace {

// Each test taps cells of an open panel and then compares up to three places: the live record, the
// JSON kept in PrefManager, and what the cells show. SetUp puts a small catalogue and a matching
// record in the store before the panel opens, so the expected order, prices and badges follow from
// those few rows. Time moves only through Seconds and Frames, so checks placed right after a tap
// see its immediate effect and later ones see the delayed refresh.
class CollectionPanelTest : public WinPopupTest {
 protected:
  // Tubes: 1 (owned from the start), 2 for 150 coins, 3 for three adverts, 4 at level 8,
  // 5 for 50 coins (owned here); themes 111 (owned) and 112 for one advert.
  void SetUp() override {
    // Runs first because it starts the game and builds the scene; the store filled below belongs
    // to that running game.
    WinPopupTest::SetUp();
    Store().tubeItems = {{1, ItemUnlockType::Level, 0}, {2, ItemUnlockType::Gold, 150}, {3, ItemUnlockType::Ads, 3},
                         {4, ItemUnlockType::Level, 8}, {5, ItemUnlockType::Gold, 50}};
    Store().themeItems = {{111, ItemUnlockType::Level, 0}, {112, ItemUnlockType::Ads, 1}};
    // The last number of each row is its count. Item 5 has 50 counted against its price of 50,
    // which makes it owned; items 2, 3 and 4 have no row yet.
    Record().collection = {{{1, ItemUnlockType::Level, 0}, 0}, {{111, ItemUnlockType::Level, 0}, 0}, {{5, ItemUnlockType::Gold, 50}, 50}};
    DontDestroyManager::SetCoins(0);
    // Opened only after the catalogue, record and coins are in place, since the cells are expected
    // to show exactly these.
    Panel().ShowPopup();
    Seconds(0.5);
  }
  static UICollectionPanel& Panel() { return static_cast<UICollectionPanel&>(*DontDestroyManager::Instance().CollectionPanel); }
  // Takes a position counted from 1, not an item id: Tube(3) is the third cell and holds item 2 at
  // the start.
  static UIItemPrefab& Tube(int shown) { return *Panel().ShownTubes()[static_cast<size_t>(shown - 1)]; }
  // Finds a cell by item id, which still works once a purchase has changed the order. It throws
  // when no cell matches because a reference cannot be empty.
  static UIItemPrefab& TubeOf(int32_t id) {
    for (UIItemPrefab* cell : Panel().ShownTubes())
      if (cell->data.id == id) return *cell;
    throw std::runtime_error("no cell");
  }
  static std::vector<int32_t> ShownIds(const std::vector<UIItemPrefab*>& cells) {
    std::vector<int32_t> ids;
    for (const UIItemPrefab* cell : cells) ids.push_back(cell->data.id);
    return ids;
  }
  // Parses the saved text anew on each call, so a change that exists only in memory does not show
  // up here.
  static PlayerData StoredRecord() { return *PlayerDataFromJson(PrefManager::GetString("PlayerData")).value; }
  // The pointer leads into the given record. With a temporary such as StoredRecord() it may be
  // followed only within the same expression.
  static const SaveDataBaseItem* Saved(const PlayerData& record, int32_t id) {
    for (const SaveDataBaseItem& item : record.collection)
      if (item.id == id) return &item;
    return nullptr;
  }
  // Looks at the text's parent, the badge around it, including whether everything above that is
  // active. A missing text counts as not shown.
  static bool Shown(const Text* text) { return text && text->transform().parent()->gameObject().activeInHierarchy(); }
};

TEST_F(CollectionPanelTest, ListsReadUnlockedThenForSaleThenLevelLockedWithTheirBadges) {
  // Owned 1 and 5 come first, then 2 and 3, which coins or adverts can buy, then 4, which waits
  // for a level. Within a group the catalogue order stays.
  EXPECT_EQ(ShownIds(Panel().ShownTubes()), (std::vector<int32_t>{1, 5, 2, 3, 4}));
  EXPECT_EQ(Tube(3).gameObject().name(), "UITubeItemPrefab[3].btn");
  EXPECT_EQ(Tube(3).data.id, 2);
  EXPECT_TRUE(Shown(Tube(3).priceTxt));
  EXPECT_EQ(Tube(3).priceTxt->text, "150");
  EXPECT_TRUE(Shown(Tube(4).adsTxt));
  EXPECT_EQ(Tube(4).adsTxt->text, "0/3");
  EXPECT_TRUE(Visible(Tube(5).levelUnlock));
  EXPECT_EQ(Tube(5).levelUnlock->text, "Level 8");
  EXPECT_TRUE(Visible(Tube(1).selectOutLine));
  EXPECT_FALSE(Visible(Tube(2).selectOutLine));
  EXPECT_FALSE(Visible(Tube(2).lockIcon));
  EXPECT_TRUE(Visible(Tube(5).lockIcon));
  EXPECT_EQ(Tube(1).picture->sprite, "TubeSprites/1");
  EXPECT_EQ(Tube(3).picture->sprite, "LockTube/2");
  // A level item does nothing, even once its level is passed.
  DontDestroyManager::SetLevelUnlock(20);
  ASSERT_TRUE(Tube(5).btn->Click());
  // SetUp gave item 4 no row, so following this pointer also relies on one being there by now,
  // still without an unlock.
  EXPECT_FALSE(Saved(Record(), 4)->HasUnlock());
  EXPECT_EQ(DontDestroyManager::TubeCurrent(), 1);
}

TEST_F(CollectionPanelTest, BuyingWithTheExactPriceStoresItemAndCoinsTogetherAndIgnoresADoubleTap) {
  DontDestroyManager::SetCoins(150);
  UIItemPrefab& cell = TubeOf(2);
  ASSERT_TRUE(cell.btn->Click());
  ASSERT_TRUE(cell.btn->Click());  // a double tap
  // 150 - 150 = 0: the second tap, made before any frame has run, takes nothing more.
  EXPECT_EQ(DontDestroyManager::Coins(), 0);
  ASSERT_NE(Saved(StoredRecord(), 2), nullptr);
  EXPECT_TRUE(Saved(StoredRecord(), 2)->HasUnlock());  // in the same write as the coins
  EXPECT_EQ(cell.priceTxt->text, "150");
  // 1.7 s is just short of the refresh at 1.75 s, so the finished countdown is still visible; the
  // next 0.1 s passes it.
  Seconds(1.7);
  EXPECT_EQ(cell.priceTxt->text, "0");  // the price counts down
  EXPECT_TRUE(Shown(cell.priceTxt));
  Seconds(0.1);  // refreshed 1.75 s after the tap: owned, not current
  EXPECT_FALSE(Shown(cell.priceTxt));
  EXPECT_EQ(DontDestroyManager::TubeCurrent(), 1);
  // Item 2 has joined the owned group and stands before 5, as in the catalogue.
  EXPECT_EQ(ShownIds(Panel().ShownTubes()), (std::vector<int32_t>{1, 2, 5, 3, 4}));
}

TEST_F(CollectionPanelTest, NotEnoughCoinsFadesTheMessageThenOpensTheCoinPopup) {
  // One coin below the price of 150, the closest balance that must be refused.
  DontDestroyManager::SetCoins(149);
  UIItemPrefab& cell = TubeOf(2);
  ASSERT_TRUE(cell.btn->Click());
  EXPECT_TRUE(Visible(cell.needCoin));
  // After 0.6 s the coin popup must still be closed; by 1.1 s the message is gone and the popup is
  // open.
  Seconds(0.6);
  EXPECT_FALSE(DontDestroyManager::Instance().CoinPopup->IsShown());
  Seconds(0.5);
  EXPECT_FALSE(Visible(cell.needCoin));
  EXPECT_TRUE(DontDestroyManager::Instance().CoinPopup->IsShown());
  EXPECT_EQ(DontDestroyManager::Coins(), 149);
  EXPECT_FALSE(Saved(Record(), 2)->HasUnlock());
}

TEST_F(CollectionPanelTest, AdvertItemCountsOneAdvertPerCompletionAlsoAfterThePanelClosed) {
  UIItemPrefab& cell = TubeOf(3);
  for (const char* progress : {"1/3", "2/3"}) {
    ASSERT_TRUE(cell.btn->Click());
    AdsController::Instance()->OnRewardedCompleted();
    AdsController::Instance()->OnRewardedCompleted();  // reported twice, counted once
    EXPECT_EQ(cell.adsTxt->text, progress);
  }
  // The third tap asks for the last advert, and the panel closes before it completes. The
  // completion must still be counted and stored, giving 3 of 3.
  ASSERT_TRUE(cell.btn->Click());
  Panel()._closeBtn->Click();
  AdsController::Instance()->OnRewardedCompleted();
  EXPECT_TRUE(Saved(StoredRecord(), 3)->HasUnlock());
  Panel().ShowPopup();
  Seconds(0.5);
  EXPECT_FALSE(Shown(cell.adsTxt));
  EXPECT_EQ(DontDestroyManager::TubeCurrent(), 1);  // owned, not selected
  EXPECT_EQ(Panel().ShownThemes()[1]->adsTxt->text, "use");  // one advert reads "use"
}

TEST_F(CollectionPanelTest, TappingAnOwnedCellSelectsItAndTheThemeControlFollows) {
  GameObject* background = GameObject::Create("Background");
  Image* image = background->AddComponent<Image>();
  background->AddComponent<UIThemeControl>();
  // The theme control needs a frame to start before it shows the current theme.
  Frames(1);
  EXPECT_EQ(image->sprite, "Backgrounds/111");
  ASSERT_TRUE(TubeOf(5).btn->Click());
  EXPECT_EQ(DontDestroyManager::TubeCurrent(), 5);
  EXPECT_TRUE(Visible(TubeOf(5).selectOutLine));
  EXPECT_FALSE(Visible(TubeOf(1).selectOutLine));
  // Makes theme 112 owned directly, one advert counted of one needed, so the tap below selects it
  // instead of asking for an advert.
  Record().collection.push_back({{112, ItemUnlockType::Ads, 1}, 1});
  ASSERT_TRUE(Panel().themeBtn->Click());
  Panel().ShowPopup();
  Frames(1);  // the theme cells start
  // Index 1 counts from 0: with both themes owned, 112 follows 111.
  ASSERT_TRUE(Panel().ShownThemes()[1]->btn->Click());
  EXPECT_EQ(image->sprite, "Backgrounds/112");  // at once
  background->SetActive(false);
  DontDestroyManager::SetThemeCurrent(111);
  EXPECT_EQ(image->sprite, "Backgrounds/112");  // inactive: no longer listening
  // Reopening keeps the tab last chosen.
  Panel().HidePopup();
  Panel().ShowPopup();
  EXPECT_TRUE(Visible(Panel().themeScrv));
  EXPECT_FALSE(Visible(Panel().tubeScrv));
}

TEST(ShownDefinitionTest, ADeclinedLevelRewardStaysAnAdvertItemAfterARestart) {
  const BaseItem level{8, ItemUnlockType::Level, 30};
  const SaveDataBaseItem declined{{8, ItemUnlockType::Ads, 1}, 0};
  const SaveDataBaseItem tapped{{8, ItemUnlockType::Level, 30}, 0};
  EXPECT_EQ(ShownDefinition(level, &declined).unlocktype, ItemUnlockType::Ads);
  EXPECT_EQ(ShownDefinition(level, &declined).value, 1);
  EXPECT_EQ(ShownDefinition(level, &tapped).unlocktype, ItemUnlockType::Level);
  EXPECT_EQ(ShownDefinition(level, nullptr).value, 30);
}

}  // namespace
