#pragma once
// The pouring rules of the game as pure functions over plain values. The tube, the board,
// the hint, the level solver and the tests all call these, so there is one truth for what
// a pour does.
//
// A tube is seen as its layers: the colour ids of its filled slots, bottom first (slots at
// and above the layer count are not part of it). Its capacity is the settings'
// MaxCellLiquidTube, never more than the four slots a tube has.

#include <array>
#include <cstdint>
#include <span>

namespace PourRules {

inline constexpr int kTubeSlots = 4;      // slots of every tube
inline constexpr int32_t kNoColor = -1;   // an empty slot, or the top colour of an empty tube

using Layers = std::span<const int32_t>;  // filled slots of one tube, bottom first

// The run of equal colours at the surface of a tube.
struct TopRun {
  int32_t color = kNoColor;  // colour of the top layer; kNoColor for an empty tube
  int32_t length = 0;        // consecutive layers of that colour from the top down
};

TopRun GetTopRun(Layers tube);

// Free slots left in a tube of `capacity` (capacity is held to the four real slots).
int FreeSlots(Layers tube, int capacity = kTubeSlots);

// Full to capacity with one colour: the tube corks and takes no further part.
bool IsComplete(Layers tube, int capacity = kTubeSlots);

// May `target` take liquid whose top colour is `sourceTopColor`? Empty targets take any
// colour, full ones none, others only their own top colour.
bool CanReceive(Layers target, int32_t sourceTopColor, int capacity = kTubeSlots);

// Layers a pour from `source` into `target` moves: the source's top run, as much of it as
// fits; 0 when the pour is not allowed or the source is empty.
int PourAmount(Layers source, Layers target, int capacity = kTubeSlots);

// The same under a hint, which lets one pour ignore the colour rule: any target that is
// not full takes as much of the source's top run as fits.
int HintPourAmount(Layers source, Layers target, int capacity = kTubeSlots);

// The board is won when every non-empty tube is complete.
bool IsWon(std::span<const Layers> tubes, int capacity = kTubeSlots);

// A tube as a plain value: four slots and a layer count. Slots at and above the count
// hold kNoColor.
struct Tube {
  std::array<int32_t, kTubeSlots> slots{kNoColor, kNoColor, kNoColor, kNoColor};
  int32_t count = 0;

  Layers layers() const { return Layers(slots.data(), static_cast<size_t>(count)); }
};

// Moves `amount` layers of the source's top colour onto the target. The caller has
// decided the amount with PourAmount or HintPourAmount; it is held to the source's top run
// and to what the target's four slots can take, so no unit is ever created or lost.
void ApplyPour(Tube& source, Tube& target, int amount);

}  // namespace PourRules
