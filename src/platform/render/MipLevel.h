#pragma once
// Mip levels made on the CPU: each texel of the next level is the rounded mean of the
// 2 x 2 texels it covers (2 x 1 where the level is one texel high or wide), as GL's own
// generation gives. Made here, a level can be uploaded for just the part that changed,
// and a software GL is spared the shader it compiles to make them itself.

#include <cstdint>
#include <span>
#include <vector>

// Texels of one level, `channels` bytes each, rows tightly packed, bottom first.
struct MipTexels {
  int width = 0, height = 0, channels = 4;
  std::vector<std::uint8_t> texels;
};

// The level below a picture: max(1, width / 2) x max(1, height / 2). Sizes are powers
// of two.
MipTexels HalvedLevel(const MipTexels& level);
// Makes again the texels in columns [x0, x1) and rows [y0, y1) of `below`, the level
// below `level`, from `level`'s texels; the rest of `below` stays as it is.
void HalveRegion(const MipTexels& level, MipTexels& below, int x0, int y0, int x1, int y1);
// The texels of columns [x0, x1) and rows [y0, y1), tightly packed (for an upload).
std::vector<std::uint8_t> Crop(const MipTexels& level, int x0, int y0, int x1, int y1);
