#pragma once
// The daily spin of the prize wheel: one free spin per local day of the game's clock (the
// driver's --clock moves it), then one more the same day for a rewarded advert. The
// spins taken are counted in the player record under the day they were taken on; a new
// date starts a new count.
#include <string>
#include <string_view>

struct LocalDateTime;
struct PlayerData;
struct SpinPiece;

enum class ESpinOffer { Free, Advert, None };

inline constexpr int kFreeSpinsPerDay = 1;
inline constexpr int kSpinsPerDay = 2;  // the free one and one for an advert

// "YYYY-MM-DD" of a local date.
std::string LocalDateText(const LocalDateTime& now);
// Today's date on the game's local clock.
std::string TodayText();
ESpinOffer SpinOfferFor(const PlayerData& record, std::string_view today);
// Counts one spin on `today` (a new date starts from zero).
void CountSpin(PlayerData& record, std::string_view today);
// Adds the piece's prize to its counter.
void GrantSpinPiece(const SpinPiece& piece);
// Counts the spin on `today` and pays its piece, both in one write of the store.
void PaySpin(const SpinPiece& piece, std::string_view today);
// "+50 coins", "+1 hint", ...
std::string SpinPieceText(const SpinPiece& piece);
