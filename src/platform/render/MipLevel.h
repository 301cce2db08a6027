#pragma once
// Mip levels made on the CPU: each texel of the next level is the rounded mean of the
// 2 x 2 texels it covers (2 x 1 where the level is one texel high or wide), as GL's own
// generation gives. Made here, a level can be uploaded for just the part that changed,
// and a software GL is spared the shader it compiles to make them itself.

#include <cstdint>
#include <span>
#include <vector>

// The level below a `width` x `height` picture of `channels` bytes a texel, rows
// tightly packed: max(1, width / 2) x max(1, height / 2). Sizes are powers of two.
std::vector<std::uint8_t> HalvedLevel(std::span<const std::uint8_t> texels, int width, int height, int channels);
