/*
 * Converts tubes to and from packed words, builds the sorted key by which the solver compares
 * positions, and reads a level into tubes, refusing what would not fit the packed form.
 */
#include "solver/PackedBoard.h"

#include <algorithm>

PackedTube PackTube(const PourRules::Tube& tube) {
  PackedTube packed = 0;
  for (int k = 0; k < tube.count; ++k) {
    // Colours 2 and 0, from the bottom, become the bytes 3 and 1, so the word is 0x0103; the shift
    // by one keeps colour 0 apart from an empty slot.
    packed |= static_cast<PackedTube>(tube.slots[k] + 1) << (8 * k);
  }
  return packed;
}

PourRules::Tube UnpackTube(PackedTube packed) {
  PourRules::Tube tube;
  for (int k = 0; k < PourRules::kTubeSlots && ((packed >> (8 * k)) & 0xFF) != 0; ++k) {
    tube.slots[k] = static_cast<int32_t>((packed >> (8 * k)) & 0xFF) - 1;
    tube.count = k + 1;
  }
  return tube;
}

BoardResult BoardFromLevel(const Level& level) {
  std::vector<PourRules::Tube> tubes(level.map.size());
  for (size_t i = 0; i < level.map.size(); ++i) {
    const std::vector<int32_t>& values = level.map[i].values;
    // Has to come before the fill below, which writes into the four slots without a bounds check.
    if (values.size() > static_cast<size_t>(PourRules::kTubeSlots)) {
      return {std::nullopt, "tube " + std::to_string(i) + " holds more than four layers"};
    }
    for (int32_t id : values) {
      if (id < 0 || id > kMaxPackedColor) {
        return {std::nullopt, "tube " + std::to_string(i) + " holds colour id " + std::to_string(id)};
      }
      tubes[i].slots[tubes[i].count++] = id;
    }
  }
  return {std::move(tubes), {}};
}

void Canonicalize(std::span<const PourRules::Tube> tubes, std::vector<PackedTube>& key) {
  key.resize(tubes.size());
  std::transform(tubes.begin(), tubes.end(), key.begin(), PackTube);
  std::sort(key.begin(), key.end());
}
