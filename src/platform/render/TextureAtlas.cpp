#include "platform/render/TextureAtlas.h"

#include <GLES2/gl2.h>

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
  const AtlasRegion& region = _regions.emplace(std::string(name), Pack(*art)).first->second;
  SpriteLibrary::DropPixels(name);  // the page holds them now
  return region;
}

const AtlasRegion& TextureAtlas::Add(std::string name, const SpriteArt* art) {
  return _regions.insert_or_assign(std::move(name), art ? Pack(*art) : AtlasRegion{}).first->second;
}

AtlasRegion TextureAtlas::Pack(const SpriteArt& art) {
  const Bitmap& bitmap = art.bitmap;
  if (bitmap.empty()) {
    return {};
  }
  int page = -1;
  PackedSpot spot{};
  if (Shares(bitmap)) {
    const int w = bitmap.width + 2 * kPadding, h = bitmap.height + 2 * kPadding;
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
    spot.x += kPadding;
    spot.y += kPadding;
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
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  if (shared) {
    ClearToTransparent(page.texture);  // fresh texture memory is undefined; the padding must be clear
    page.packer = std::make_unique<ShelfPacker>(width, height);
  }
  // Shared pages are power-of-two squares, which GLES 2 needs for mipmaps; a page of one
  // big picture (any size) is only ever drawn near its own size.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, shared ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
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
