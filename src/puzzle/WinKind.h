#pragma once
// Which win the win popup shows: the board decides it, the popup lays itself out for it.

#include <cstdint>

enum class EWinKind : int32_t {
  Normal = 0,     // a level of the table: unlocks the next one
  Challenge = 1,  // a challenge level
  Replay = 2,     // a level already won, played again from the level list: pays nothing
};
