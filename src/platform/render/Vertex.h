#pragma once
// The one vertex format of the renderer. Every sprite, liquid, line, UI image and glyph
// is a quad of these, so that a frame needs a new draw call only where the texture, the
// program or the projection changes. Liquid and mask parameters ride along per vertex
// instead of as uniforms, so that liquids side by side share a draw call.

#include <cstdint>

// How the fragment shader treats a quad.
enum class EVertexKind : std::uint8_t {
  Sprite = 0,       // texture times tint
  Liquid = 1,       // four colour bands up to the fill level, shaped by the texture's alpha
  LiquidCover = 2,  // one flat cover colour up to its own fill level (hidden layers)
};

// Whether a quad is cut by a sprite mask, and which side it keeps.
enum class EVertexMask : std::uint8_t { None = 0, Inside = 1, Outside = 2 };

struct RgbaBytes {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

struct Vertex {
  float x = 0, y = 0;        // world units (camera pass) or screen pixels (UI pass)
  float u = 0, v = 0;        // atlas coordinates
  RgbaBytes tint;            // premultiplied tint
  float maskU = 0, maskV = 0;  // where this point falls in the mask sprite, atlas coordinates
  float level = 0;           // liquid: height of this point in the sprite's own units, times _ScaleRotate
  float fill = 0;            // liquid: _FillAmount
  float maskRect[4] = {0, 0, 0, 0};  // the mask sprite's atlas rectangle (u0, v0, u1, v1)
  std::uint8_t kind = 0;     // EVertexKind
  std::uint8_t mask = 0;     // EVertexMask
  std::uint8_t unused[2] = {0, 0};
  RgbaBytes bands[4];        // liquid: straight colours _C1.._C4, bottom first
};
