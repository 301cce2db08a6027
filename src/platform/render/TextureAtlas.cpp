#include "platform/render/TextureAtlas.h"

#include <GLES2/gl2.h>

#include <algorithm>

#include "platform/services/Log.h"

namespace {

const AtlasRegion kNoRegion{};

bool Shares(const Bitmap& bitmap) {
  return bitmap.width <= 1024 && bitmap.height <= 1024;
}

bool Opaque(const Bitmap& bitmap) {
  for (std::size_t i = 3; i < bitmap.rgba.size(); i += 4) {
    if (bitmap.rgba[i] != 255) return false;
  }
  return true;
}

// Spots in a page are a multiple of kAlignment apart, so each sprite starts on the same
// texel grid of the first mip levels wherever it lands: its look when drawn small does
// not depend on what was packed before it.
int AlignUp(int size) {
  return (size + TextureAtlas::kAlignment - 1) / TextureAtlas::kAlignment * TextureAtlas::kAlignment;
}

// Levels of a full mip chain down to 1 x 1.
int MipLevels(int width, int height) {
  int levels = 1;
  while ((width >> levels) > 0 || (height >> levels) > 0) ++levels;
  return levels;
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
  const AtlasRegion& region = _regions.emplace(std::string(name), Pack(*art, kPadding)).first->second;
  SpriteLibrary::DropPixels(name);  // the page holds them now
  return region;
}

const AtlasRegion& TextureAtlas::Add(std::string name, const SpriteArt* art, int padding) {
  return _regions.insert_or_assign(std::move(name), art ? Pack(*art, padding) : AtlasRegion{}).first->second;
}

AtlasRegion TextureAtlas::Pack(const SpriteArt& art, int padding) {
  const Bitmap& bitmap = art.bitmap;
  if (bitmap.empty()) {
    return {};
  }
  int page = -1;
  PackedSpot spot{};
  if (Shares(bitmap)) {
    const int w = AlignUp(bitmap.width + 2 * padding), h = AlignUp(bitmap.height + 2 * padding);
    for (int i = 0; i < pageCount() && page < 0; ++i) {
      if (_pages[i].packer) {
        if (auto placed = _pages[i].packer->Place(w, h)) {
          page = i;
          spot = *placed;
        }
      }
    }
    if (page < 0) {
      page = NewPage(kPageSize, kPageSize, true);
      spot = *_pages[page].packer->Place(w, h);
    }
    spot.x += padding;
    spot.y += padding;
  } else {
    page = NewPage(bitmap.width, bitmap.height, false);
  }
  Page& target = _pages[page];
  glBindTexture(GL_TEXTURE_2D, target.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, spot.x, spot.y, bitmap.width, bitmap.height, GL_RGBA, GL_UNSIGNED_BYTE,
                  bitmap.rgba.data());
  target.dirty = target.packer != nullptr;
  ++_revision;
  const float pw = target.packer ? static_cast<float>(kPageSize) : static_cast<float>(bitmap.width);
  const float ph = target.packer ? static_cast<float>(kPageSize) : static_cast<float>(bitmap.height);
  return {page, spot.x / pw, spot.y / ph, (spot.x + bitmap.width) / pw, (spot.y + bitmap.height) / ph, &art,
          Opaque(bitmap)};
}

int TextureAtlas::NewPage(int width, int height, bool shared) {
  Page page;
  glGenTextures(1, &page.texture);
  glBindTexture(GL_TEXTURE_2D, page.texture);
  // Shared pages are power-of-two squares, which GLES 2 needs for mipmaps; a page of one
  // big picture (any size) is only ever drawn near its own size.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, shared ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Every mip level is declared now: the driver then allocates the page once, instead of
  // allocating level 0 and copying it into a whole chain at the first mipmap build.
  const int levels = shared ? MipLevels(width, height) : 1;
  for (int level = 0; level < levels; ++level) {
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA, std::max(1, width >> level), std::max(1, height >> level), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
  }
  if (shared) {
    ClearToTransparent(page.texture);  // fresh texture memory is undefined; the padding must be clear
    page.packer = std::make_unique<SkylinePacker>(width, height);
  }
  page.dirty = shared;
  _pages.push_back(std::move(page));
  return pageCount() - 1;
}

unsigned TextureAtlas::Texture(int page) {
  Page& p = _pages[page];
  if (p.dirty) {
    glBindTexture(GL_TEXTURE_2D, p.texture);
    glGenerateMipmap(GL_TEXTURE_2D);
    ++_revision;
  }
  p.dirty = false;
  return p.texture;
}
