/*
 * Decides what today's next spin costs, counts it and pays its piece. SpinOfferFor only reads the
 * record; PaySpin is the step that changes it, counting and granting together. The day is passed
 * in as text and compared for equality, so the same format has to be used for asking and for
 * counting.
 */
#include "rewards/DailySpin.h"

#include <cstdio>

#include "platform/services/LocalClock.h"
#include "platform/services/Services.h"
#include "state/DataManager.h"
#include "state/DontDestroyManager.h"
#include "state/GameSettingScriptable.h"
#include "state/PlayerData.h"
#include "state/RecordWrite.h"

std::string LocalDateText(const LocalDateTime& now) {
  char text[16];
  // Zero padding gives each date a single spelling, such as month 3 and day 5 ending in "-03-05";
  // without it equal days could differ as text.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", now.year, now.month, now.day);
  return text;
}

std::string TodayText() { return LocalDateText(Services::LocalTime().NowFields()); }

ESpinOffer SpinOfferFor(const PlayerData& record, std::string_view today) {
  // A count kept under another date reads as zero, without resetting the record. With the limits 1
  // and 2, a count of 0 gives Free, 1 gives Advert and 2 or more gives None.
  const int taken = record.spinDay == today ? record.spinsOnDay : 0;
  if (taken < kFreeSpinsPerDay) return ESpinOffer::Free;
  if (taken < kSpinsPerDay) return ESpinOffer::Advert;
  return ESpinOffer::None;
}

void CountSpin(PlayerData& record, std::string_view today) {
  // Any different date restarts the count, an earlier one included, so a first spin of a day
  // always leaves it at 1.
  if (record.spinDay != today) {
    record.spinDay = std::string(today);
    record.spinsOnDay = 0;
  }
  ++record.spinsOnDay;
}

void GrantSpinPiece(const SpinPiece& piece) {
  switch (piece.prize) {
    case ESpinPrize::Coin: DontDestroyManager::SetCoins(DontDestroyManager::Coins() + piece.amount); return;
    case ESpinPrize::Hint: DontDestroyManager::SetHints(DontDestroyManager::Hints() + piece.amount); return;
    case ESpinPrize::Undo: DontDestroyManager::SetUndos(DontDestroyManager::Undos() + piece.amount); return;
    case ESpinPrize::AddTube: DontDestroyManager::SetAddTubes(DontDestroyManager::AddTubes() + piece.amount); return;
  }
}

void PaySpin(const SpinPiece& piece, std::string_view today) {
  CommitWithRecord([&] {
    CountSpin(DataManager::Instance().playerData, today);
    GrantSpinPiece(piece);
  });
}

std::string SpinPieceText(const SpinPiece& piece) {
  const bool one = piece.amount == 1;
  const char* noun = "coins";
  switch (piece.prize) {
    case ESpinPrize::Coin: noun = one ? "coin" : "coins"; break;
    case ESpinPrize::Hint: noun = one ? "hint" : "hints"; break;
    case ESpinPrize::Undo: noun = one ? "undo" : "undos"; break;
    case ESpinPrize::AddTube: noun = one ? "extra tube" : "extra tubes"; break;
  }
  return "+" + std::to_string(piece.amount) + " " + noun;
}
