#pragma once
// The GPU side of the sprite library: named sprites packed into texture pages on first
// use. Small sprites share 2048 x 1024 pages (so that a frame draws from few textures;
// a page this size grows the memory in steps of 11 MB); a sprite too large to share gets
// a page of its own. The two glyph pictures share a page of their own, one byte a texel
// (the text program reads its alpha). Pages keep mipmaps, so sprites and texts drawn
// small stay smooth; they are made on the CPU for just the sprite added. Needs a current
// GL context.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/FontAtlas.h"
#include "platform/render/MipLevel.h"
#include "platform/render/SkylinePacker.h"
#include "platform/render/SpriteLibrary.h"

// Where a sprite lies: its page and its rectangle in the page's texture coordinates.
struct AtlasRegion {
  int page = -1;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  const SpriteArt* art = nullptr;  // size, pivot and slice border
  bool opaque = false;             // every pixel of the picture is fully opaque
  bool valid() const { return page >= 0; }
};

class TextureAtlas {
 public:
  static constexpr int kPageWidth = 2048, kPageHeight = 1024;
  // Pixels around each sprite on a shared page, filled with copies of its edge (library
  // sprites): filtering at its edge reads its own colours, on mip levels 0-3 too (spots
  // 8 px aligned); from level 4 (drawn below an eighth of its size) only partly.
  static constexpr int kPadding = 4;
  static constexpr int kAlignment = 8;  // spots start on multiples of this: mip levels 0-3 alike
  // The first mip level of a shared page whose texels may cover more than one sprite
  // (log2 of kAlignment); the page keeps a copy of it and the levels below (171 kB).
  static constexpr int kKeptLevel = 3;
  static_assert(kAlignment == 1 << kKeptLevel);

  TextureAtlas();
  ~TextureAtlas();
  TextureAtlas(const TextureAtlas&) = delete;
  TextureAtlas& operator=(const TextureAtlas&) = delete;

  // The region of a named sprite, packing and uploading it the first time (the library
  // then drops its pixels); an invalid region for an unknown name or an empty picture.
  const AtlasRegion& Find(std::string_view name);
  // Adds a picture under a name of the renderer's own (the white pixel, the stream). Its
  // padding stays clear: the renderer chooses which part of the picture it samples.
  const AtlasRegion& Add(std::string name, const SpriteArt* art);
  // Puts the glyph pictures of both faces (at most 1024 x 1024 each) side by side on a
  // page of their own, their coverage as the texels' alpha, mip levels included. Their
  // regions, regular then bold.
  std::array<AtlasRegion, 2> AddFaces(const CoveragePicture& regular, const CoveragePicture& bold);

  // The GL texture of a page.
  unsigned Texture(int page) const { return _pages[page].texture; }
  int pageCount() const { return static_cast<int>(_pages.size()); }
  // Goes up whenever pixels of a page change: what was drawn from the pages before may
  // look different now.
  unsigned revision() const { return _revision; }

 private:
  struct Page {
    unsigned texture = 0;
    std::unique_ptr<SkylinePacker> packer;  // null for a page of one big sprite or of the glyphs
    // A shared page's mip levels from kKeptLevel down, as uploaded: a new sprite's texels
    // there are made together with what its neighbours left.
    std::vector<MipTexels> keptLevels;
  };
  // How the padding around a sprite is filled: copies of its edge, or left clear.
  enum class EEdge { Extruded, Clear };
  AtlasRegion Pack(const SpriteArt& art, EEdge edge);
  enum class EPage { Shared, Picture, Glyphs };  // sprites packed / one big sprite / the faces
  int NewPage(int width, int height, EPage kind);
  // Clears the mip levels of a new shared page (bound) and keeps its levels from kKeptLevel.
  static void ClearMipLevels(Page& page, int width, int height, int levels);
  // The mip levels of a sprite's box just uploaded at `spot` of a shared page (bound).
  static void UploadMipLevels(Page& page, PackedSpot spot, Bitmap box);

  std::vector<Page> _pages;
  std::map<std::string, AtlasRegion, std::less<>> _regions;
  unsigned _libraryRevision = 0;
  unsigned _revision = 0;
};
