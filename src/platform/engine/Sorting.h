#pragma once
// Drawing order shared by sprites, lines and groups: layers by name first (in the order
// of kSortingLayers), then the order number, higher drawn later (on top).

#include <string>
#include <string_view>

struct SortingKey {
  std::string layerName = "Default";
  int order = 0;
};

// The known layers, back to front. Unknown names draw as "Default".
inline constexpr std::string_view kSortingLayers[] = {"Background", "Default", "Foreground", "UI"};
int SortingLayerIndex(std::string_view layerName);
