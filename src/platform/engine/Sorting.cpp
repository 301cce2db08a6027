/*
 * Maps a layer name to its back-to-front place by linear search.
 */
#include "platform/engine/Sorting.h"

#include <algorithm>
#include <iterator>

int SortingLayerIndex(std::string_view layerName) {
  const auto found = std::find(std::begin(kSortingLayers), std::end(kSortingLayers), layerName);
  // Recurses once at most, since "Default" is in the table; the answer is then 1.
  if (found == std::end(kSortingLayers)) return SortingLayerIndex("Default");
  return static_cast<int>(found - std::begin(kSortingLayers));
}
