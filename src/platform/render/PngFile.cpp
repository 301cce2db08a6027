/*
 * Turns a bottom-up bitmap with premultiplied alpha into PNG bytes, and optionally a file.
 * EncodePng builds a flipped, straight-alpha copy and leaves the compression to stb_image_write;
 * WritePng stores its result and takes an empty one as failure.
 */
#include "platform/render/PngFile.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

std::vector<unsigned char> EncodePng(const Bitmap& bitmap) {
  if (bitmap.empty()) {
    return {};
  }
  const int w = bitmap.width, h = bitmap.height;
  std::vector<unsigned char> rows(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* src = bitmap.Pixel(x, h - 1 - y);
      unsigned char* dst = &rows[(static_cast<std::size_t>(y) * w + x) * 4];
      const int a = src[3];
      for (int c = 0; c < 3; ++c) {  // undo the premultiplied alpha
        // With alpha 128 a stored 64 becomes (64 * 255 + 64) / 128 = 128. The zero test avoids a
        // division by zero, and the cap holds colours greater than their alpha to 255.
        dst[c] = static_cast<unsigned char>(a == 0 ? 0 : std::min(255, (src[c] * 255 + a / 2) / a));
      }
      dst[3] = static_cast<unsigned char>(a);
    }
  }
  std::vector<unsigned char> png;
  // stb takes a plain function pointer, so the lambda captures nothing and gets the vector through
  // `context`.
  const auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(context);
    out->insert(out->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
  };
  if (stbi_write_png_to_func(append, &png, w, h, 4, rows.data(), w * 4) == 0) {
    return {};
  }
  return png;
}

// Encoded in memory and written here, so that a failed write or close (a full disk) is an
// error rather than a short file reported as written.
bool WritePng(const std::string& path, const Bitmap& bitmap) {
  const std::vector<unsigned char> png = EncodePng(bitmap);
  if (png.empty()) {
    return false;
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    return false;
  }
  const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
  // fclose stands first so that the file is closed even after a short write.
  return (std::fclose(file) == 0) && written;
}
