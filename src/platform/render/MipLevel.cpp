/*
 * Shrinks pictures by averaging blocks of texels and cuts rectangles out of them. HalvedLevel
 * allocates the next level and has HalveRegion fill all of it; a caller with a small change can
 * call HalveRegion on an existing level instead. HalveRegion's bounds count texels of the smaller
 * level, while Crop's count texels of the level it is given. Neither checks its bounds, so the
 * caller keeps them inside.
 */
#include "platform/render/MipLevel.h"

#include <algorithm>

namespace {

// The common case, whole 2 x 2 blocks, with the texel size known to the compiler.
template <int Channels>
void HalveBlocks(const MipTexels& level, MipTexels& below, int x0, int y0, int x1, int y1) {
  const std::size_t rowBytes = static_cast<std::size_t>(level.width) * Channels;
  for (int y = y0; y < y1; ++y) {
    const std::uint8_t* low = &level.texels[(static_cast<std::size_t>(2 * y) * level.width + 2 * x0) * Channels];
    const std::uint8_t* high = low + rowBytes;
    std::uint8_t* out = &below.texels[(static_cast<std::size_t>(y) * below.width + x0) * Channels];
    for (int x = x0; x < x1; ++x, low += 2 * Channels, high += 2 * Channels, out += Channels) {
      for (int c = 0; c < Channels; ++c) {
        // Adding 2 before the shift rounds to nearest: 1, 2, 2, 2 sum to 7, and (7 + 2) >> 2 = 2.
        // Four times 255 gives 1022 >> 2 = 255, so the byte cannot overflow.
        out[c] = static_cast<std::uint8_t>((low[c] + low[c + Channels] + high[c] + high[c + Channels] + 2) >> 2);
      }
    }
  }
}

}  // namespace

MipTexels HalvedLevel(const MipTexels& level) {
  const int w = std::max(1, level.width / 2), h = std::max(1, level.height / 2);
  MipTexels below{w, h, level.channels, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * level.channels)};
  HalveRegion(level, below, 0, 0, w, h);
  return below;
}

void HalveRegion(const MipTexels& level, MipTexels& below, int x0, int y0, int x1, int y1) {
  if (level.width > 1 && level.height > 1 && (level.channels == 4 || level.channels == 1)) {
    (level.channels == 4 ? HalveBlocks<4> : HalveBlocks<1>)(level, below, x0, y0, x1, y1);
    return;
  }
  const int channels = level.channels;
  // A level 1 wide and 8 high has dx = 0, dy = 1 and 2 samples, so row 3 below averages rows 6 and
  // 7. Without this the loop would read past the single column.
  const int dx = level.width > 1 ? 1 : 0, dy = level.height > 1 ? 1 : 0;  // the second texel of a pair, if any
  const int samples = (dx + 1) * (dy + 1);
  const auto at = [&](int x, int y, int c) {
    return static_cast<int>(level.texels[(static_cast<std::size_t>(y) * level.width + x) * channels + c]);
  };
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const int fromX = x * (dx + 1), fromY = y * (dy + 1);
      for (int c = 0; c < channels; ++c) {
        int sum = 0;
        for (int j = 0; j <= dy; ++j) {
          for (int i = 0; i <= dx; ++i) sum += at(fromX + i, fromY + j, c);
        }
        // Half the sample count rounds to nearest: a sum of 7 over 2 samples gives (7 + 1) / 2 =
        // 4.
        below.texels[(static_cast<std::size_t>(y) * below.width + x) * channels + c] =
            static_cast<std::uint8_t>((sum + samples / 2) / samples);
      }
    }
  }
}

std::vector<std::uint8_t> Crop(const MipTexels& level, int x0, int y0, int x1, int y1) {
  const std::size_t rowBytes = static_cast<std::size_t>(x1 - x0) * level.channels;
  std::vector<std::uint8_t> out(rowBytes * (y1 - y0));
  for (int y = y0; y < y1; ++y) {
    std::copy_n(&level.texels[(static_cast<std::size_t>(y) * level.width + x0) * level.channels], rowBytes,
                &out[(y - y0) * rowBytes]);
  }
  return out;
}
