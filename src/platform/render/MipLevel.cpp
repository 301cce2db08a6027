#include "platform/render/MipLevel.h"

#include <algorithm>

std::vector<std::uint8_t> HalvedLevel(std::span<const std::uint8_t> texels, int width, int height, int channels) {
  const int w = std::max(1, width / 2), h = std::max(1, height / 2);
  const int dx = width > 1 ? 1 : 0, dy = height > 1 ? 1 : 0;  // the second texel of a pair, if any
  const int samples = (dx + 1) * (dy + 1);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h * channels);
  const auto at = [&](int x, int y, int c) {
    return static_cast<int>(texels[(static_cast<std::size_t>(y) * width + x) * channels + c]);
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int x0 = x * (dx + 1), y0 = y * (dy + 1);
      for (int c = 0; c < channels; ++c) {
        int sum = 0;
        for (int j = 0; j <= dy; ++j) {
          for (int i = 0; i <= dx; ++i) sum += at(x0 + i, y0 + j, c);
        }
        out[(static_cast<std::size_t>(y) * w + x) * channels + c] = static_cast<std::uint8_t>((sum + samples / 2) / samples);
      }
    }
  }
  return out;
}
