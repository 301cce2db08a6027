#pragma once
// Compact boards for the level search. A tube packs into one 32-bit word, one byte per
// slot from the bottom, each byte a colour id + 1 (0 for an empty slot); a board is one
// word per tube. Two boards with the same tubes in another order are the same position
// for the player, so the search keys positions by the sorted words.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "solver/PourRules.h"
#include "state/Level.h"

using PackedTube = uint32_t;

// Highest colour id a packed tube can hold.
inline constexpr int32_t kMaxPackedColor = 254;

PackedTube PackTube(const PourRules::Tube& tube);
PourRules::Tube UnpackTube(PackedTube packed);

// The tubes of a level in board order; refuses columns of more than four layers and
// colour ids outside 0..kMaxPackedColor.
struct BoardResult {
  std::optional<std::vector<PourRules::Tube>> tubes;
  std::string error;
};
BoardResult BoardFromLevel(const Level& level);

// Packs every tube and sorts the words: the key of the position.
void Canonicalize(std::span<const PourRules::Tube> tubes, std::vector<PackedTube>& key);
