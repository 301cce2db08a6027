// The help offer: which help it shows, paying with coins (too few coins change nothing),
// and the rewarded advert path, granted only through the controller's completion.
#include "gameplay_fixture.h"
#include "platform/services/Log.h"
#include "state/GameSettingScriptable.h"

namespace {

const BoardTest::Columns kBoard = {{0, 0, 1}, {1, 1}, {0}, {}};

// Holds the counter's getter, so one loop can read the right count for each kind of help.
struct Help {
  EHelpType type;
  int32_t (*count)();
  int32_t advertAmount;
};
// The last number is what one completed advert grants. It differs by help, whereas a coin purchase
// adds the same configured number of uses to each.
const Help kHelps[] = {{EHelpType::Undo, DontDestroyManager::Undos, 3},
                       {EHelpType::Hint, DontDestroyManager::Hints, 2},
                       {EHelpType::AddTube, DontDestroyManager::AddTubes, 1}};

}  // namespace

class MoreHelpTest : public GamePlayTest {
 protected:
  // The base set-up has to come first: it creates the persistent objects and registers the scene
  // that the level is started in.
  void SetUp() override {
    GamePlayTest::SetUp();
    StartLevel(kBoard);
  }
  // Waits until the scale-in is over, so callers see the panel at full size.
  void Show(EHelpType type) {
    moreHelp().ShowPopup(type);
    Seconds(0.3);
  }
};

TEST_F(MoreHelpTest, ShowScalesThePanelInAndHideOutThenClearsTheIcons) {
  Show(EHelpType::Hint);
  EXPECT_FLOAT_EQ(moreHelp().scalePanel->localScale().x, 1.0f);
  EXPECT_EQ(moreHelp().ShownHelp(), EHelpType::Hint);

  moreHelp().HidePopup();
  Seconds(0.1);
  EXPECT_TRUE(moreHelp().IsShown()) << "still scaling out";
  // Brings the total to 0.25 seconds: the panel is still up after 0.1 and must be gone by now.
  Seconds(0.15);
  EXPECT_FALSE(moreHelp().IsShown());
  EXPECT_EQ(moreHelp().ShownHelp(), EHelpType::None);
  EXPECT_FLOAT_EQ(moreHelp().scalePanel->localScale().x, 0.0f);
}

TEST_F(MoreHelpTest, CoinsBuyTheShownHelpWhileTheyLast) {
  const int32_t price = GameSettingScriptable::Instance().PurcharseForHelp;
  const int32_t uses = GameSettingScriptable::Instance().HelpWatchVideo;
  for (const Help& help : kHelps) {
    // Enough for exactly two purchases, with the rest one coin short of a third. At a price of 200
    // that is 599, then 399, then 199.
    DontDestroyManager::SetCoins(2 * price + price - 1);
    const int32_t before = help.count();
    Show(help.type);
    EXPECT_EQ(TextOf("UIMoreHelp.holderCoinTxt"), std::to_string(3 * price - 1));
    ASSERT_TRUE(Press("UIMoreHelp.useCoinBtn"));
    ASSERT_TRUE(Press("UIMoreHelp.useCoinBtn")) << "the offer stays open";
    EXPECT_EQ(help.count(), before + 2 * uses);
    EXPECT_EQ(DontDestroyManager::Coins(), price - 1);
    EXPECT_EQ(TextOf("UIMoreHelp.holderCoinTxt"), std::to_string(price - 1));

    // Started after the two successful purchases, so the log holds just what the refused press
    // writes. That press still counts as a click, because the button stays active without enough
    // coins.
    LogCapture log;
    ASSERT_TRUE(Press("UIMoreHelp.useCoinBtn"));
    EXPECT_EQ(help.count(), before + 2 * uses) << "one coin short";
    EXPECT_EQ(DontDestroyManager::Coins(), price - 1);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"CoinPopup is not built in this scene"});
    moreHelp().HidePopup();
    // Lets the panel finish scaling out before the next help is offered.
    Seconds(0.3);
  }
}

TEST_F(MoreHelpTest, TheCounterOnScreenFollowsAPurchase) {
  // Exactly one purchase, which also checks that a balance equal to the price is accepted.
  DontDestroyManager::SetCoins(200);
  Show(EHelpType::Undo);
  ASSERT_TRUE(Press("UIMoreHelp.useCoinBtn"));
  EXPECT_EQ(TextOf("UIGamePlay._undoText"), "2");
  EXPECT_EQ(DontDestroyManager::Coins(), 0);
}

TEST_F(MoreHelpTest, AnAdvertGrantsOnlyWhenItCompletes) {
  AdsController& ads = *AdsController::Instance();
  for (const Help& help : kHelps) {
    const int32_t before = help.count();
    Show(help.type);
    // Cleared on each pass, so the later check proves that this claim set the callback and not the
    // one for the previous help.
    ads.OnRewardedCompleted = nullptr;
    ASSERT_TRUE(Press("UIMoreHelp.claimBtn"));
    Seconds(1.2);  // no advert is ready: the notice comes and goes, nothing is granted
    EXPECT_EQ(help.count(), before);
    ASSERT_TRUE(ads.OnRewardedCompleted);

    ads.OnRewardedCompleted();  // what the controller runs after the advert closes
    EXPECT_EQ(help.count(), before + help.advertAmount);
    EXPECT_TRUE(moreHelp().IsShown()) << "the offer stays open";
    moreHelp().HidePopup();
    Seconds(0.3);
  }
}

// The reward is fixed when the advert is claimed. By completion the closed offer has reset its
// shown help to None, so reading it then would lose the undos.
TEST_F(MoreHelpTest, TheAdvertRewardIsTheHelpAskedForEvenIfTheOfferClosedMeanwhile) {
  const int32_t before = DontDestroyManager::Undos();
  Show(EHelpType::Undo);
  ASSERT_TRUE(Press("UIMoreHelp.claimBtn"));
  ASSERT_TRUE(Press("UIMoreHelp._closeBtn"));
  Seconds(0.3);
  ASSERT_FALSE(moreHelp().IsShown());
  AdsController::Instance()->OnRewardedCompleted();
  EXPECT_EQ(DontDestroyManager::Undos(), before + 3);
  EXPECT_EQ(DontDestroyManager::Hints(), 0);
}

TEST_F(MoreHelpTest, ANewOfferReplacesTheShownHelp) {
  Show(EHelpType::Undo);
  // Opened over the undo offer without hiding it first, so the old icon has to be switched off by
  // the new offer. The label's x1 matches the single tube an advert grants.
  Show(EHelpType::AddTube);
  EXPECT_EQ(moreHelp().ShownHelp(), EHelpType::AddTube);
  EXPECT_FALSE(Visible("UIMoreHelp.iconUndo"));
  EXPECT_EQ(TextOf("UIMoreHelp.helpText"), "x1");
}
