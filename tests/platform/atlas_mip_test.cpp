// A shared atlas page's mip levels are made on the CPU, for each sprite's box as it is
// packed: read back from the GPU, every level must still be the box filter of the level
// above it across the whole page, where a texel covers several sprites too.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/render/MipLevel.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/TextureAtlas.h"
#include "render_fixture.h"

namespace {

// A picture of premultiplied noise, different for every seed.
SpriteArt Noise(int width, int height, unsigned seed) {
  SpriteArt art{Bitmap::Blank(width, height), 100, {0.5f, 0.5f}, {}};
  unsigned state = seed * 2654435761u + 1;
  const auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return static_cast<std::uint8_t>(state >> 24);
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = art.bitmap.Pixel(x, y);
      p[3] = next();
      for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(next() * p[3] / 255);
    }
  }
  return art;
}

// Level `level` of a texture, read through a framebuffer; empty when the GL cannot
// attach that level.
MipTexels ReadLevel(unsigned texture, int level, int width, int height) {
  unsigned framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level);
  MipTexels out{width, height, 4, {}};
  if (glGetError() == GL_NO_ERROR && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
    out.texels.resize(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.texels.data());
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &framebuffer);
  return out;
}

TEST_F(RenderTest, SharedPageMipLevelsAreTheBoxFilterOfTheLevelAbove) {
  Capture();  // opens the GL context
  const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  if (extensions == nullptr || std::strstr(extensions, "GL_OES_fbo_render_mipmap") == nullptr) {
    GTEST_SKIP() << "this GL cannot read mip levels back";
  }
  // Odd sizes, so that boxes end off the coarser levels' grid, and one large picture.
  const int sizes[][2] = {{37, 53}, {64, 64}, {130, 20}, {5, 5}, {200, 90}, {3, 300}, {511, 260}, {90, 91}};
  TextureAtlas atlas;
  int page = -1;
  for (unsigned i = 0; i < std::size(sizes); ++i) {
    const std::string name = "test/noise" + std::to_string(i);
    SpriteLibrary::Register(name, [i, &sizes] { return Noise(sizes[i][0], sizes[i][1], i); });
    const AtlasRegion& region = atlas.Find(name);
    ASSERT_TRUE(region.valid());
    ASSERT_TRUE(page < 0 || region.page == page) << "every picture on one shared page";
    page = region.page;
  }
  const unsigned texture = atlas.Texture(page);
  MipTexels above = ReadLevel(texture, 0, TextureAtlas::kPageWidth, TextureAtlas::kPageHeight);
  ASSERT_FALSE(above.texels.empty());
  for (int level = 1; above.width > 1 || above.height > 1; ++level) {
    const MipTexels expected = HalvedLevel(above);
    MipTexels read = ReadLevel(texture, level, expected.width, expected.height);
    ASSERT_FALSE(read.texels.empty()) << "level " << level;
    int wrong = 0;
    for (std::size_t t = 0; t < read.texels.size(); ++t) wrong += read.texels[t] != expected.texels[t];
    EXPECT_EQ(wrong, 0) << "bytes of level " << level << " (" << read.width << " x " << read.height << ")";
    above = std::move(read);
  }
}

}  // namespace
