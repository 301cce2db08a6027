#pragma once
// The level text an unfinished challenge board is kept as in the player record. Written
// by hand, with no spaces, so that its bytes are fixed:
//   {"no":"12","map":[{"values":[3,3,1]},{"values":[]},{"values":[2]}]}

#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/TubeModel.h"

// Writes the tubes (board order) of level `levelNo` as a level text: for each tube the
// slots below its layer count, bottom first, skipping empty (-1) slots.
std::string WriteChallengeBoardText(int32_t levelNo, const std::vector<TubeModel>& tubes);
