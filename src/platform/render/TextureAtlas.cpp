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
  std::vector<std::uint8_t> level(static_cast<std::size_t>(kPageWidth) * kPageHeight, 0);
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
    CopyCoverage(picture, left, kPageWidth, level);
    regions[f] = {page, float(left) / kPageWidth, 0, float(left + picture.width) / kPageWidth,
                  float(picture.height) / kPageHeight, nullptr, false};
  }
  glBindTexture(GL_TEXTURE_2D, _pages[page].texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (int i = 0, w = kPageWidth, h = kPageHeight;; ++i) {
    glTexSubImage2D(GL_TEXTURE_2D, i, 0, 0, w, h, GL_ALPHA, GL_UNSIGNED_BYTE, level.data());
    if (w == 1 && h == 1) break;
    level = HalvedLevel(level, w, h, 1);
    w = std::max(1, w / 2);
    h = std::max(1, h / 2);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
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
    if (edge == EEdge::Extruded) {
      Upload(_pages[page].texture, spot.x, spot.y, Extruded(bitmap, kPadding, kPadding, w, h));
    } else {
      Upload(_pages[page].texture, spot.x + kPadding, spot.y + kPadding, bitmap);
    }
    spot.x += kPadding;
    spot.y += kPadding;
  } else {
    page = NewPage(bitmap.width, bitmap.height, EPage::Picture);  // clamped to its edge by the sampler
    Upload(_pages[page].texture, 0, 0, bitmap);
  }
  Page& target = _pages[page];
  target.dirty = target.packer != nullptr;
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
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);  // mipmaps once RebuildMipmaps made them
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Every mip level is declared now: the driver then allocates the page once, instead of
  // allocating level 0 and copying it into a whole chain at the first mipmap build.
  const GLenum format = kind == EPage::Glyphs ? GL_ALPHA : GL_RGBA;
  const int levels = mipmapped ? MipLevels(width, height) : 1;
  for (int level = 0; level < levels; ++level) {
    glTexImage2D(GL_TEXTURE_2D, level, static_cast<GLint>(format), std::max(1, width >> level),
                 std::max(1, height >> level), 0, format, GL_UNSIGNED_BYTE, nullptr);
  }
  if (kind == EPage::Shared) {
    ClearToTransparent(page.texture);  // fresh texture memory is undefined; the padding must be clear
    page.packer = std::make_unique<SkylinePacker>(width, height);
  }
  page.dirty = kind == EPage::Shared;  // the glyph page's levels come with its pixels
  _pages.push_back(std::move(page));
  return pageCount() - 1;
}

void TextureAtlas::RebuildMipmaps() {
  for (Page& page : _pages) {
    if (!page.dirty) continue;
    glBindTexture(GL_TEXTURE_2D, page.texture);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    page.dirty = false;
    ++_revision;
  }
}
