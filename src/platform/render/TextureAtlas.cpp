#include "platform/render/TextureAtlas.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdint>

#include "platform/render/MipLevel.h"
#include "platform/services/Log.h"

namespace {

const AtlasRegion kNoRegion{};

// Spots in a page are a multiple of kAlignment apart, so each sprite starts on the same
// texel grid of the first mip levels wherever it lands: its look when drawn small does
// not depend on what was packed before it.
int AlignUp(int size) {
  return (size + TextureAtlas::kAlignment - 1) / TextureAtlas::kAlignment * TextureAtlas::kAlignment;
}

// A picture shares a page when it leaves room for others there (at most half its width).
bool Shares(const Bitmap& bitmap) {
  return bitmap.width <= TextureAtlas::kPageWidth / 2 &&
         AlignUp(bitmap.height + 2 * TextureAtlas::kPadding) <= TextureAtlas::kPageHeight;
}

bool Opaque(const Bitmap& bitmap) {
  for (std::size_t i = 3; i < bitmap.rgba.size(); i += 4) {
    if (bitmap.rgba[i] != 255) return false;
  }
  return true;
}

// Writes a face's coverage into the glyph page, one byte a texel `pageWidth` wide, from
// column `left`.
void CopyCoverage(const CoveragePicture& picture, int left, int pageWidth, std::vector<std::uint8_t>& page) {
  for (int y = 0; y < picture.height; ++y) {
    std::copy_n(&picture.coverage[static_cast<std::size_t>(y) * picture.width], picture.width,
                &page[static_cast<std::size_t>(y) * pageWidth + left]);
  }
}

// The picture in a box of `width` x `height` with its bottom-left corner at (`left`,
// `bottom`), its outermost rows and columns copied outward to the box's edges: filtering
// at the picture's edge (and the mip levels' texels that straddle it) then reads the
// picture's own colour rather than the page's transparent clear. For a picture with a
// transparent edge the copies are transparent, as the clear was.
Bitmap Extruded(const Bitmap& bitmap, int left, int bottom, int width, int height) {
  Bitmap box = Bitmap::Blank(width, height);
  for (int y = 0; y < height; ++y) {
    const int from = std::clamp(y - bottom, 0, bitmap.height - 1);
    for (int x = 0; x < width; ++x) {
      std::copy_n(bitmap.Pixel(std::clamp(x - left, 0, bitmap.width - 1), from), 4, box.Pixel(x, y));
    }
  }
  return box;
}

// Levels of a full mip chain down to 1 x 1.
int MipLevels(int width, int height) {
  int levels = 1;
  while ((width >> levels) > 0 || (height >> levels) > 0) ++levels;
  return levels;
}

void Upload(unsigned texture, int x, int y, const Bitmap& bitmap) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, bitmap.width, bitmap.height, GL_RGBA, GL_UNSIGNED_BYTE,
                  bitmap.rgba.data());
}

// Texels of mip level `level` of the bound texture, from column x and row y.
void UploadLevel(int level, int x, int y, int width, int height, GLenum format, const std::uint8_t* texels) {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, level, x, y, width, height, format, GL_UNSIGNED_BYTE, texels);
}

// The picture in a box of `width` x `height` with its bottom-left corner at (`left`,
// `bottom`), the rest of the box clear.
Bitmap Framed(const Bitmap& bitmap, int left, int bottom, int width, int height) {
  Bitmap box = Bitmap::Blank(width, height);
  for (int y = 0; y < bitmap.height; ++y) {
    std::copy_n(bitmap.Pixel(0, y), static_cast<std::size_t>(bitmap.width) * 4, box.Pixel(left, bottom + y));
  }
  return box;
}

// Clears a texture by drawing into it, far cheaper than uploading a page of zeros.
void ClearToTransparent(unsigned texture) {
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  unsigned framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  if (scissor) glEnable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<unsigned>(previous));
  glDeleteFramebuffers(1, &framebuffer);
  glBindTexture(GL_TEXTURE_2D, texture);
}

}  // namespace

TextureAtlas::TextureAtlas() = default;

TextureAtlas::~TextureAtlas() {
  for (Page& page : _pages) {
    glDeleteTextures(1, &page.texture);
  }
}

const AtlasRegion& TextureAtlas::Find(std::string_view name) {
  if (_libraryRevision != SpriteLibrary::Revision()) {
    // A maker was (re)registered: forget library sprites so they are found afresh. The
    // old pixels stay in their pages; a revision change is rare (start-up, tests).
    _libraryRevision = SpriteLibrary::Revision();
    for (auto it = _regions.begin(); it != _regions.end();) {
      it = it->first.starts_with("builtin/") ? std::next(it) : _regions.erase(it);
    }
  }
  if (const auto found = _regions.find(name); found != _regions.end()) {
    return found->second;
  }
  const SpriteArt* art = SpriteLibrary::Get(name);
  if (art == nullptr) {
    return kNoRegion;
  }
  const AtlasRegion& region = _regions.emplace(std::string(name), Pack(*art, EEdge::Extruded)).first->second;
  SpriteLibrary::DropPixels(name);  // the page holds them now
  return region;
}

const AtlasRegion& TextureAtlas::Add(std::string name, const SpriteArt* art) {
  return _regions.insert_or_assign(std::move(name), art ? Pack(*art, EEdge::Clear) : AtlasRegion{}).first->second;
}

std::array<AtlasRegion, 2> TextureAtlas::AddFaces(const CoveragePicture& regular, const CoveragePicture& bold) {
  constexpr int kFaceWidth = kPageWidth / 2, kFaceHeight = kPageHeight;
  MipTexels level{kPageWidth, kPageHeight, 1, std::vector<std::uint8_t>(static_cast<std::size_t>(kPageWidth) * kPageHeight)};
  std::array<AtlasRegion, 2> regions{};
  const CoveragePicture* faces[2] = {&regular, &bold};
  const int page = NewPage(kPageWidth, kPageHeight, EPage::Glyphs);
  for (int f = 0; f < 2; ++f) {
    const CoveragePicture& picture = *faces[f];
    if (picture.width <= 0 || picture.height <= 0 || picture.width > kFaceWidth || picture.height > kFaceHeight ||
        picture.coverage.size() != static_cast<std::size_t>(picture.width) * picture.height) {
      Log::Warn("render: a glyph picture of %d x %d does not fit its half of the page", picture.width, picture.height);
      continue;
    }
    const int left = f * kFaceWidth;
    CopyCoverage(picture, left, kPageWidth, level.texels);
    regions[f] = {page, float(left) / kPageWidth, 0, float(left + picture.width) / kPageWidth,
                  float(picture.height) / kPageHeight, nullptr, false};
  }
  glBindTexture(GL_TEXTURE_2D, _pages[page].texture);
  for (int i = 0;; ++i) {
    UploadLevel(i, 0, 0, level.width, level.height, GL_ALPHA, level.texels.data());
    if (level.width == 1 && level.height == 1) break;
    level = HalvedLevel(level);
  }
  ++_revision;
  return regions;
}

AtlasRegion TextureAtlas::Pack(const SpriteArt& art, EEdge edge) {
  const Bitmap& bitmap = art.bitmap;
  if (bitmap.empty()) {
    return {};
  }
  int page = -1;
  PackedSpot spot{};
  if (Shares(bitmap)) {
    const int w = AlignUp(bitmap.width + 2 * kPadding), h = AlignUp(bitmap.height + 2 * kPadding);
    for (int i = 0; i < pageCount() && page < 0; ++i) {
      if (_pages[i].packer) {
        if (auto placed = _pages[i].packer->Place(w, h)) {
          page = i;
          spot = *placed;
        }
      }
    }
    if (page < 0) {
      page = NewPage(kPageWidth, kPageHeight, EPage::Shared);
      spot = *_pages[page].packer->Place(w, h);
    }
    Bitmap box = edge == EEdge::Extruded ? Extruded(bitmap, kPadding, kPadding, w, h)
                                         : Framed(bitmap, kPadding, kPadding, w, h);
    Upload(_pages[page].texture, spot.x, spot.y, box);
    UploadMipLevels(_pages[page], spot, std::move(box));
    spot.x += kPadding;
    spot.y += kPadding;
  } else {
    page = NewPage(bitmap.width, bitmap.height, EPage::Picture);  // clamped to its edge by the sampler
    Upload(_pages[page].texture, 0, 0, bitmap);
  }
  const Page& target = _pages[page];
  ++_revision;
  const float pw = target.packer ? static_cast<float>(kPageWidth) : static_cast<float>(bitmap.width);
  const float ph = target.packer ? static_cast<float>(kPageHeight) : static_cast<float>(bitmap.height);
  return {page, spot.x / pw, spot.y / ph, (spot.x + bitmap.width) / pw, (spot.y + bitmap.height) / ph, &art,
          Opaque(bitmap)};
}

int TextureAtlas::NewPage(int width, int height, EPage kind) {
  Page page;
  glGenTextures(1, &page.texture);
  glBindTexture(GL_TEXTURE_2D, page.texture);
  // Shared and glyph pages have power-of-two sizes, which GLES 2 needs for mipmaps; a page
  // of one big picture (any size) is only ever drawn near its own size.
  const bool mipmapped = kind != EPage::Picture;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Every mip level is declared now, so that the driver allocates the page once.
  const GLenum format = kind == EPage::Glyphs ? GL_ALPHA : GL_RGBA;
  const int levels = mipmapped ? MipLevels(width, height) : 1;
  for (int level = 0; level < levels; ++level) {
    glTexImage2D(GL_TEXTURE_2D, level, static_cast<GLint>(format), std::max(1, width >> level),
                 std::max(1, height >> level), 0, format, GL_UNSIGNED_BYTE, nullptr);
  }
  if (kind == EPage::Shared) {
    ClearToTransparent(page.texture);  // fresh texture memory is undefined; the padding must be clear
    ClearMipLevels(page, width, height, levels);
    page.packer = std::make_unique<SkylinePacker>(width, height);
  }
  _pages.push_back(std::move(page));
  return pageCount() - 1;
}

void TextureAtlas::ClearMipLevels(Page& page, int width, int height, int levels) {
  for (int level = kKeptLevel; level < levels; ++level) {
    const int w = std::max(1, width >> level), h = std::max(1, height >> level);
    page.keptLevels.push_back({w, h, 4, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 0)});
    UploadLevel(level, 0, 0, w, h, GL_RGBA, page.keptLevels.back().texels.data());
  }
  // The levels above the kept ones, in strips as tall as the first kept level's zeros.
  const std::vector<std::uint8_t>& zeros = page.keptLevels.front().texels;
  for (int level = 1; level < kKeptLevel; ++level) {
    const int w = width >> level, h = height >> level;
    const int rows = std::max(1, static_cast<int>(zeros.size() / (static_cast<std::size_t>(w) * 4)));
    for (int y = 0; y < h; y += rows) UploadLevel(level, 0, y, w, std::min(rows, h - y), GL_RGBA, zeros.data());
  }
}

void TextureAtlas::UploadMipLevels(Page& page, PackedSpot spot, Bitmap box) {
  // The levels above the kept one lie wholly inside the sprite's box: made from it alone.
  MipTexels level{box.width, box.height, 4, std::move(box.rgba)};
  for (int i = 1; i <= kKeptLevel; ++i) {
    level = HalvedLevel(level);
    UploadLevel(i, spot.x >> i, spot.y >> i, level.width, level.height, GL_RGBA, level.texels.data());
  }
  MipTexels& kept = page.keptLevels.front();
  const int keptX = spot.x >> kKeptLevel, keptY = spot.y >> kKeptLevel;
  for (int y = 0; y < level.height; ++y) {
    std::copy_n(&level.texels[static_cast<std::size_t>(y) * level.width * 4], static_cast<std::size_t>(level.width) * 4,
                &kept.texels[(static_cast<std::size_t>(keptY + y) * kept.width + keptX) * 4]);
  }
  // Below it, a texel may also cover the neighbours' texels: made from the kept level above.
  const int right = spot.x + box.width, top = spot.y + box.height;
  for (std::size_t k = 1; k < page.keptLevels.size(); ++k) {
    const int i = kKeptLevel + static_cast<int>(k), size = 1 << i;
    MipTexels& below = page.keptLevels[k];
    const int x0 = spot.x >> i, y0 = spot.y >> i;
    const int x1 = std::min(below.width, (right + size - 1) >> i), y1 = std::min(below.height, (top + size - 1) >> i);
    HalveRegion(page.keptLevels[k - 1], below, x0, y0, x1, y1);
    UploadLevel(i, x0, y0, x1 - x0, y1 - y0, GL_RGBA, Crop(below, x0, y0, x1, y1).data());
  }
}
