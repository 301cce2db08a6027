// The daily spin: one free spin per local date, one more for an advert, none after; a
// new date starts over; a spin's count and its prize reach the store in one write.
#include <string>

#include "platform/services/LocalClock.h"
#include "rewards/DailySpin.h"
#include "state/GameSettingScriptable.h"
#include "state/PlayerDataJson.h"
#include "state/PrefManager.h"
#include "win_fixture.h"

namespace {

struct OfferCase {
  const char* spinDay;
  int32_t spinsOnDay;
  ESpinOffer offer;
};

// Asked on "2026-12-24".
const OfferCase kOfferCases[] = {
    {"", 0, ESpinOffer::Free},             // never spun
    {"2026-12-24", 1, ESpinOffer::Advert},  // the free one taken today
    {"2026-12-24", 2, ESpinOffer::None},    // both taken today
    {"2026-12-24", 9, ESpinOffer::None},    // more than a day allows stays closed
    {"2026-12-23", 2, ESpinOffer::Free},    // yesterday's spins do not count
    {"2027-01-01", 2, ESpinOffer::Free},    // a clock moved back is another day too
};

TEST(DailySpinTest, OfferFollowsTheSpinsTakenOnTheSameDate) {
  for (const OfferCase& c : kOfferCases) {
    SCOPED_TRACE(std::string(c.spinDay) + " x" + std::to_string(c.spinsOnDay));
    PlayerData record;
    record.spinDay = c.spinDay;
    record.spinsOnDay = c.spinsOnDay;
    EXPECT_EQ(SpinOfferFor(record, "2026-12-24"), c.offer);
  }
}

TEST(DailySpinTest, CountingStartsOverOnANewDate) {
  PlayerData record;
  CountSpin(record, "2026-12-24");
  CountSpin(record, "2026-12-24");
  EXPECT_EQ(record.spinDay, "2026-12-24");
  EXPECT_EQ(record.spinsOnDay, 2);
  CountSpin(record, "2026-12-25");
  EXPECT_EQ(record.spinDay, "2026-12-25");
  EXPECT_EQ(record.spinsOnDay, 1);
}

TEST(DailySpinTest, LocalDateIsWrittenWithLeadingZeros) {
  LocalDateTime when{};
  when.year = 2027;
  when.month = 1;
  when.day = 5;
  EXPECT_EQ(LocalDateText(when), "2027-01-05");
}

class DailySpinPayTest : public WinPopupTest {
 protected:
  static PlayerData StoredRecord() { return *PlayerDataFromJson(PrefManager::GetString("PlayerData")).value; }
};

TEST_F(DailySpinPayTest, SpinIsCountedAndPaidInTheStoredRecord) {
  DontDestroyManager::SetCoins(100);
  DontDestroyManager::SetHints(1);
  PaySpin({ESpinPrize::Coin, 50}, "2026-12-24");
  EXPECT_EQ(DontDestroyManager::Coins(), 150);
  EXPECT_EQ(StoredRecord().spinDay, "2026-12-24");
  EXPECT_EQ(StoredRecord().spinsOnDay, 1);
  PaySpin({ESpinPrize::Hint, 2}, "2026-12-24");
  EXPECT_EQ(DontDestroyManager::Hints(), 3);
  EXPECT_EQ(DontDestroyManager::Coins(), 150);
  EXPECT_EQ(StoredRecord().spinsOnDay, 2);
  EXPECT_EQ(SpinOfferFor(StoredRecord(), "2026-12-24"), ESpinOffer::None);
}

TEST(DailySpinTest, PrizeTextNamesTheAmountAndWhatItIs) {
  EXPECT_EQ(SpinPieceText({ESpinPrize::Coin, 50}), "+50 coins");
  EXPECT_EQ(SpinPieceText({ESpinPrize::Hint, 1}), "+1 hint");
  EXPECT_EQ(SpinPieceText({ESpinPrize::AddTube, 2}), "+2 extra tubes");
}

}  // namespace
