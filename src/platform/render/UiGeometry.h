#pragma once
// Quads of the UI: images (simple, nine-sliced, filled horizontally, vertically or
// radially) and text labels, in screen pixels. Rotations of UI objects are not drawn
// (the UI never turns); scales are, through the screen rectangle.

#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/Image.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Text.h"
#include "platform/render/Batcher.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/TextureAtlas.h"

struct ImageDraw {
  Rect screen;              // pixels
  float pixelsPerCanvasUnit = 1;  // how big a canvas unit is on screen (slice borders)
  Color color;
  EImageType type = EImageType::Simple;
  EFillMethod fillMethod = EFillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  float fillAmount = 1;
};

// `region` is the sprite (or the white pixel for an image without one), on `texture`.
void DrawImage(Batcher& batcher, unsigned texture, const AtlasRegion& region, const ImageDraw& image);

struct TextDraw {
  Rect screen;        // pixels
  float size_px = 36;  // font size on screen
  Color color;
  ETextAlignment alignment = ETextAlignment::Center;
  bool bold = false;
  float outlineWidth = 0;  // share of the font size; 0: no outline
  Color outlineColor;
};

// Lines split at '\n', centred vertically in the rectangle; a text too wide or too tall
// for its rectangle is shrunk to fit. White and light texts get a soft dark shadow, or
// the outline when one is asked for.
void DrawText(Batcher& batcher, unsigned texture, const AtlasRegion& fontRegion, const FontAtlas& font,
              std::string_view text, const TextDraw& draw);
