/*
 * Turns UI images and text labels into textured quads that it appends to a Batcher. DrawImage
 * picks a way to cut the picture (whole, nine parts, a straight fill or a fan) and DrawText
 * shrinks, aligns and draws lines glyph by glyph; both end in Quad or Triangle, which write the
 * vertices. Parts of a picture are passed as shares from 0 to 1 and mapped into the atlas region
 * only there. Screen y grows upwards throughout, so bottom edges come first and later text lines
 * have smaller y.
 */
#include "platform/render/UiGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/render/SpriteGeometry.h"

namespace {

constexpr float kPi = 3.14159265f;
// Triangles in a full circle, 7.5 degrees each; a partial fill uses its share, rounded up.
constexpr int kRadialSteps = 48;

// A quad over screen rectangle [x0,x1] x [y0,y1] showing the region's part [s0,s1] x [t0,t1] (0..1).
void Quad(Batcher& batcher, unsigned texture, const AtlasRegion& r, float x0, float y0, float x1, float y1, float s0,
          float t0, float s1, float t1, RgbaBytes tint, EShading shading = EShading::Plain) {
  // Empty parts leave before AddQuad, so they take no vertices; Sliced relies on this for borders
  // of zero width.
  if (x1 <= x0 || y1 <= y0) {
    return;
  }
  Vertex* q = batcher.AddQuad(texture, shading);
  const float xs[2] = {x0, x1}, ys[2] = {y0, y1}, ss[2] = {s0, s1}, ts[2] = {t0, t1};
  // Corners run (x0,y0), (x1,y0), (x0,y1), (x1,y1): i % 2 picks the side in x, i / 2 the one in y.
  for (int i = 0; i < 4; ++i) {
    q[i] = Vertex{};
    q[i].x = xs[i % 2];
    q[i].y = ys[i / 2];
    q[i].u = r.u0 + ss[i % 2] * (r.u1 - r.u0);
    q[i].v = r.v0 + ts[i / 2] * (r.v1 - r.v0);
    q[i].tint = tint;
  }
}

// A triangle as a quad whose last two corners meet.
void Triangle(Batcher& batcher, unsigned texture, const AtlasRegion& r, const Rect& box, const Vector2 p[3],
              RgbaBytes tint) {
  Vertex* q = batcher.AddQuad(texture);
  const Vector2 corners[4] = {p[0], p[1], p[2], p[2]};
  for (int i = 0; i < 4; ++i) {
    // A corner's place in the box is also its place in the picture, so a fan of triangles uncovers
    // the picture without bending it.
    const float s = (corners[i].x - box.x) / box.width, t = (corners[i].y - box.y) / box.height;
    q[i] = Vertex{};
    q[i].x = corners[i].x;
    q[i].y = corners[i].y;
    q[i].u = r.u0 + s * (r.u1 - r.u0);
    q[i].v = r.v0 + t * (r.v1 - r.v0);
    q[i].tint = tint;
  }
}

// The largest rectangle of the sprite's proportions that fits in the box, centred. A 50 x 50
// sprite in a 200 x 100 box gets scale min(4, 2) = 2, so it is 100 x 100 and starts 50 pixels in.
// A sprite without a size takes the whole box.
Rect FitAspect(const Rect& box, const AtlasRegion& region) {
  const Vector2 size = RegionSize(region);
  if (size.x <= 0 || size.y <= 0) {
    return box;
  }
  const float scale = std::min(box.width / size.x, box.height / size.y);
  const float w = size.x * scale, h = size.y * scale;
  return {box.x + (box.width - w) / 2, box.y + (box.height - h) / 2, w, h};
}

// Draws a 3 x 3 grid whose corners keep their size while the middle parts stretch. Needs `r.art`,
// which DrawImage checks first.
void Sliced(Batcher& batcher, unsigned texture, const AtlasRegion& r, const ImageDraw& image, RgbaBytes tint) {
  const SliceBorder& b = r.art->border;
  const float w = static_cast<float>(r.art->bitmap.width), h = static_cast<float>(r.art->bitmap.height);
  // With 2 pixels per canvas unit, art of 100 pixels per unit gives 2 screen pixels per picture
  // pixel, art of 200 gives 1.
  const float unit = image.pixelsPerCanvasUnit * 100.0f / r.art->pixelsPerUnit;  // picture pixel -> screen
  const Rect& s = image.screen;
  // Borders shrink together when the rectangle is smaller than they are.
  const float fitX = std::min(1.0f, s.width / std::max(1e-3f, (b.left + b.right) * unit));
  // Borders of 20 + 20 pixels in a width of 30 get the factor 0.75: 15 each, with no middle left.
  // The 1e-3 floor avoids dividing by zero when a side has no borders.
  const float fitY = std::min(1.0f, s.height / std::max(1e-3f, (b.bottom + b.top) * unit));
  const float xs[4] = {s.x, s.x + b.left * unit * fitX, s.x + s.width - b.right * unit * fitX, s.x + s.width};
  const float ys[4] = {s.y, s.y + b.bottom * unit * fitY, s.y + s.height - b.top * unit * fitY, s.y + s.height};
  // The cuts in the picture ignore the shrinking, so a shrunk border is squeezed, not cropped.
  const float us[4] = {0, b.left / w, 1 - b.right / w, 1};
  const float vs[4] = {0, b.bottom / h, 1 - b.top / h, 1};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      Quad(batcher, texture, r, xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1], tint);
    }
  }
}

void Radial(Batcher& batcher, unsigned texture, const AtlasRegion& r, const Rect& box, const ImageDraw& image,
            RgbaBytes tint) {
  // Origin 0 starts at the top of the circle, 1 at the right, 2 bottom, 3 left.
  const float start = 90.0f - 90.0f * static_cast<float>(image.fillOrigin);
  // Angles grow anticlockwise, so a clockwise fill sweeps negative: origin 0 with a quarter filled
  // runs from 90 to 0 degrees, top to right, in 12 triangles.
  const float sweep = 360.0f * image.fillAmount * (image.fillClockwise ? -1.0f : 1.0f);
  const Vector2 c = box.center();
  const float reach = std::hypot(box.width, box.height);  // past the corners; clipped to the box below
  const int steps = std::max(1, static_cast<int>(std::ceil(kRadialSteps * image.fillAmount)));
  for (int i = 0; i < steps; ++i) {
    const float a0 = (start + sweep * i / steps) * kPi / 180, a1 = (start + sweep * (i + 1) / steps) * kPi / 180;
    // The point where a ray from the centre leaves the box: the nearer of its crossings with the
    // vertical and the horizontal sides. A ray parallel to one pair of sides takes `reach` for
    // that pair, so the other decides.
    auto edge = [&](float a) {
      const Vector2 d{std::cos(a), std::sin(a)};
      const float tx = std::fabs(d.x) > 1e-6f ? box.width / 2 / std::fabs(d.x) : reach;
      const float ty = std::fabs(d.y) > 1e-6f ? box.height / 2 / std::fabs(d.y) : reach;
      return c + d * std::min(tx, ty);
    };
    const Vector2 p[3] = {c, edge(a0), edge(a1)};
    Triangle(batcher, texture, r, box, p, tint);
  }
}

void Filled(Batcher& batcher, unsigned texture, const AtlasRegion& r, const Rect& box, const ImageDraw& image,
            RgbaBytes tint) {
  const float f = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (f <= 0) {
    return;
  }
  switch (image.fillMethod) {
    case EFillMethod::Horizontal:
      // Origin 0 fills from the left, any other from the right. Rectangle and texture share are
      // cut alike, so the picture is uncovered, not squashed: a quarter from the right of a 100
      // pixel box covers x 75 to 100 and shows 0.75 to 1.
      if (image.fillOrigin == 0) {
        Quad(batcher, texture, r, box.x, box.y, box.x + box.width * f, box.y + box.height, 0, 0, f, 1, tint);
      } else {
        Quad(batcher, texture, r, box.x + box.width * (1 - f), box.y, box.x + box.width, box.y + box.height, 1 - f, 0,
             1, 1, tint);
      }
      break;
    case EFillMethod::Vertical:
      // Origin 0 fills from the bottom, any other from the top.
      if (image.fillOrigin == 0) {
        Quad(batcher, texture, r, box.x, box.y, box.x + box.width, box.y + box.height * f, 0, 0, 1, f, tint);
      } else {
        Quad(batcher, texture, r, box.x, box.y + box.height * (1 - f), box.x + box.width, box.y + box.height, 0,
             1 - f, 1, 1, tint);
      }
      break;
    case EFillMethod::Radial360:
      Radial(batcher, texture, r, box, image, tint);
      break;
  }
}

// Walks a pen along the baseline. Glyph measures are in baked pixels, so `scale` turns each into
// screen pixels.
void GlyphRun(Batcher& batcher, unsigned texture, const AtlasRegion& fontRegion, const FontAtlas& font,
              std::string_view line, float x, float baseline, float scale, bool bold, RgbaBytes tint) {
  char32_t previous = 0;
  for (std::size_t at = 0; at < line.size();) {
    const char32_t code = NextCodePoint(line, at);
    const Glyph* g = font.Find(code, bold);
    // A character the font lacks takes no room, and `previous` stays, so its neighbours are kerned
    // as if adjacent.
    if (g == nullptr) {
      continue;
    }
    x += previous ? font.Kerning(previous, code, bold) * scale : 0;
    Quad(batcher, texture, fontRegion, x + g->left * scale, baseline + g->bottom * scale, x + g->right * scale,
         baseline + g->top * scale, g->u0, g->v0, g->u1, g->v1, tint, EShading::Text);
    x += g->advance * scale;
    previous = code;
  }
}

// The line drawn in the outline colour at eight offsets around its place.
void Outline(Batcher& batcher, unsigned texture, const AtlasRegion& fontRegion, const FontAtlas& font,
             std::string_view line, Vector2 at, float scale, const TextDraw& draw) {
  constexpr int kDirections = 8;
  // `scale` times the baked size is the font size after any shrinking: at 40 pixels, a width of
  // 0.05 gives a radius of 2.
  const float radius = std::max(1.0f, draw.outlineWidth * scale * FontAtlas::kBakeSize);  // of the drawn size
  // Multiplied by the text's alpha, so the outline fades with its text.
  const RgbaBytes rim = PremultipliedBytes(draw.outlineColor.WithAlpha(draw.outlineColor.a * draw.color.a));
  for (int i = 0; i < kDirections; ++i) {
    const float angle = static_cast<float>(i) * 6.2831853f / kDirections;
    GlyphRun(batcher, texture, fontRegion, font, line, at.x + radius * std::cos(angle),
             at.y + radius * std::sin(angle), scale, draw.bold, rim);
  }
}

}  // namespace

void DrawImage(Batcher& batcher, unsigned texture, const AtlasRegion& region, const ImageDraw& image) {
  if (!region.valid() || image.color.a <= 0) {
    return;
  }
  const RgbaBytes tint = PremultipliedBytes(image.color);
  const Rect box = image.preserveAspect ? FitAspect(image.screen, region) : image.screen;
  switch (image.type) {
    case EImageType::Sliced:
      // Only this case ignores `box`, and so preserveAspect; a sprite without borders falls
      // through to the plain quad.
      if (region.art && !region.art->border.empty()) {
        Sliced(batcher, texture, region, image, tint);
        return;
      }
      break;
    case EImageType::Filled:
      Filled(batcher, texture, region, box, image, tint);
      return;
    case EImageType::Simple:
      break;
  }
  Quad(batcher, texture, region, box.x, box.y, box.x + box.width, box.y + box.height, 0, 0, 1, 1, tint);
}

void DrawText(Batcher& batcher, unsigned texture, const AtlasRegion& fontRegion, const FontAtlas& font,
              std::string_view text, const TextDraw& draw) {
  if (!font.loaded() || !fontRegion.valid() || text.empty() || draw.color.a <= 0) {
    return;
  }
  float widest = 0;
  int lines = 0;
  // `<=` counts the empty line after a final '\n': "a\n" has two lines. The drawing loop below
  // must split alike, or the block would be off centre.
  for (std::size_t start = 0; start <= text.size(); ++lines) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    widest = std::max(widest, font.Measure(text.substr(start, end - start), draw.bold));
    start = end + 1;
  }
  const float lineHeight = (font.ascent() + font.descent()) * 1.08f;
  float scale = draw.size_px / FontAtlas::kBakeSize;
  if (widest * scale > draw.screen.width && widest > 0) scale = draw.screen.width / widest;
  // Tested with the scale already cut for width, so it can only shrink the text further and both
  // limits hold.
  if (lineHeight * lines * scale > draw.screen.height) scale = draw.screen.height / (lineHeight * lines);
  // Light means the channels sum to over 2.1 of 3, an average above 0.7.
  const bool light = draw.color.r + draw.color.g + draw.color.b > 2.1f;
  const RgbaBytes tint = PremultipliedBytes(draw.color);
  const RgbaBytes shadow = PremultipliedBytes(Color{0.05f, 0.08f, 0.2f, 0.35f * draw.color.a});
  const float blockTop = draw.screen.center().y + lineHeight * lines * scale / 2;
  float baseline = blockTop - font.ascent() * scale * 1.04f;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    const float width = font.Measure(line, draw.bold) * scale;
    float x = draw.screen.x;
    if (draw.alignment == ETextAlignment::Center) x += (draw.screen.width - width) / 2;
    if (draw.alignment == ETextAlignment::Right) x += draw.screen.width - width;
    // Outline or shadow is added before the text itself, which has to lie on top.
    if (draw.outlineWidth > 0) {
      Outline(batcher, texture, fontRegion, font, line, {x, baseline}, scale, draw);
    } else if (light) {
      const float drop = std::max(1.0f, draw.size_px * 0.05f);
      GlyphRun(batcher, texture, fontRegion, font, line, x, baseline - drop, scale, draw.bold, shadow);
    }
    GlyphRun(batcher, texture, fontRegion, font, line, x, baseline, scale, draw.bold, tint);
    baseline -= lineHeight * scale;
    start = end + 1;
  }
}
