#pragma once
// Plain records of one tube's logical state: its play state, the side it tilts to, and
// the value snapshot that undo keeps. Copies are independent.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "solver/PourRules.h"

enum class EStateTube : int32_t {
  None = 0,      // resting
  Pending = 1,   // picked up, waiting for a target
  Transfer = 2,  // pouring out
  Receive = 3,   // liquid is pouring in
  Lock = 4,      // complete; takes no further part
};

// Side a pouring tube tilts to: Right when its target lies to the right.
enum class EDirection : int32_t { None = 0, Left = -1, Right = 1 };

// Name of a state as the board dump prints it ("None", "Pending", ...).
std::string_view StateTubeName(EStateTube state);

// Number of slots a tube has; a colour id of -1 marks an empty slot.
inline constexpr int kTubeSlots = PourRules::kTubeSlots;
inline constexpr int32_t kEmptySlot = PourRules::kNoColor;

// Value snapshot of one tube.
struct TubeModel {
  int32_t NumberTube = 0;                 // layer count
  std::array<int32_t, kTubeSlots> LiquidIds{kEmptySlot, kEmptySlot, kEmptySlot, kEmptySlot};  // all four slots, stale ones included
  EStateTube StateTube = EStateTube::None;  // Lock or None only
};

// One snapshot of the whole board, one TubeModel per tube in board order.
struct SessionGameModel {
  std::vector<TubeModel> TubeModels;
};
