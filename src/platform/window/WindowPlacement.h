#pragma once
// Where the window was and how big, kept between runs in a small JSON file of the data
// dir: {"x": 80, "y": 60, "width": 540, "height": 960, "fullscreen": false}. The size is
// the window's own size even when it was left fullscreen, so leaving fullscreen in the
// next run brings it back. What is read is checked: a size outside 200..16384 points, a
// position off every display, or a file that is not such an object falls back to the
// default (centred, 540 x 960, windowed) field by field.
#include <filesystem>
#include <optional>

struct WindowPlacement {
  int width = 540;  // points
  int height = 960;
  std::optional<int> x;  // empty: centred on the display
  std::optional<int> y;
  bool fullscreen = false;
};

inline constexpr int kSmallestWindowSide = 200;
inline constexpr int kLargestWindowSide = 16384;

// The placement kept in `file`, the defaults where it has none.
WindowPlacement LoadWindowPlacement(const std::filesystem::path& file, const WindowPlacement& defaults);
// Writes it (a temporary file renamed over the old one); false when it cannot.
bool SaveWindowPlacement(const std::filesystem::path& file, const WindowPlacement& placement);
