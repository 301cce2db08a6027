#pragma once
// The shader programs quads are drawn with (GLSL ES 1.00, so they run on GLES 2 and
// WebGL 1), and the binding of the Vertex layout to their attributes. Needs a current GL
// context.

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/engine/Color.h"

// Which program a quad needs. Plain is the cheap one most pixels go through; Liquid draws
// a liquid that no mask cuts; Full knows liquids, covers and masks, and costs several
// times more per pixel on a software GL (it works out every kind and the mask for each);
// Text is Plain for the glyph page, whose texels hold only the glyphs' coverage (alpha).
enum class EShading : std::uint8_t { Plain, Liquid, Full, Text };
constexpr std::size_t kShadingCount = 4;

class SpriteProgram {
 public:
  // Compiles and links; false (with a log line) when the GL refuses.
  bool Create(EShading shading);
  void Destroy();
  bool valid() const { return _program != 0; }

  // Makes the program current and enables the attributes it reads.
  void Bind() const;
  // Points the attributes at the bound vertex buffer, from vertex `firstVertex` on.
  void PointAt(std::size_t firstVertex) const;
  // World or screen point -> clip space: clip = point * scale + offset.
  void SetProjection(float scaleX, float scaleY, float offsetX, float offsetY) const;
  // The fill levels of the liquid's band edges: band k spans bottom + k * height.
  void SetBands(float bottom, float height) const;
  // Colour of the hidden-layer cover (before the sprite's tint).
  void SetCoverColor(Color color) const;

 private:
  unsigned _program = 0;
  unsigned _attributes = 0;  // one bit for each attribute of the vertex it reads
  int _projection = -1;
  int _bands = -1;
  int _cover = -1;
  int _atlas = -1;
};

// A program for each EShading, in its order.
using ShadingPrograms = std::array<const SpriteProgram*, kShadingCount>;
