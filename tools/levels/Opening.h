#pragma once
// How a board opens: what a player sees before the first pour. Past level 1000 the plan
// varies it from level to level: spare tubes (room to move), a long run on top (one tube
// whose top three layers already match, an easy first pour that may be a trap), or a
// buried colour (every layer of one colour lies under at least two others, so it comes
// out last).

#include <random>
#include <span>
#include <vector>

#include "solver/PourRules.h"

enum class EOpening { Plain, SpareTubes, LongRunOnTop, BuriedColour };

// Empty tubes from which a board counts as opening with spare tubes.
inline constexpr int kSpareTubes = 3;
// Layers of one colour on top of a tube that count as a long run.
inline constexpr int kLongRun = 3;
// Layers above every layer of a buried colour, at least.
inline constexpr int kBuriedUnder = 2;

const char* OpeningName(EOpening opening);

bool HasSpareTubes(std::span<const PourRules::Tube> board);
bool HasLongRunOnTop(std::span<const PourRules::Tube> board);
bool HasBuriedColour(std::span<const PourRules::Tube> board);

// The board shows `opening` (every board shows Plain).
bool Opens(std::span<const PourRules::Tube> board, EOpening opening);

// Swaps layers between tubes so that one full tube carries a run of kLongRun on top; the
// colours' counts stay the same. False when no tube can be made so.
bool RaiseLongRun(std::vector<PourRules::Tube>& board, std::mt19937& random);
