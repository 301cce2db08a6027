/*
 * Paints the interface pictures and registers them under "ui/" names. Pictures are layered from
 * back to front: shadow, body, then gloss. Those meant to stretch carry borders that hold their
 * rounded corners, the others are scaled whole. One colour table drives both the registered button
 * names and the list that other code can ask for, so a colour added there appears in both.
 */
#include "app/art/UiArt.h"

#include <cmath>
#include <map>

#include "app/art/Painter.h"
#include "app/art/SymbolArt.h"
#include "platform/render/ColorSymbols.h"
#include "platform/render/SpriteLibrary.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr Color kInkEdge{0.08f, 0.09f, 0.2f, 1};

// The map is ordered by key, so the names come out alphabetically: blue, green, grey and so on. It
// is built on first use and lives as long as the program.
const std::map<std::string, Color>& ButtonColors() {
  static const std::map<std::string, Color> colors = {
      {"green", Rgb(76, 200, 96)},   {"blue", Rgb(64, 150, 250)},  {"orange", Rgb(255, 150, 40)},
      {"red", Rgb(240, 80, 90)},     {"purple", Rgb(160, 100, 240)}, {"yellow", Rgb(255, 204, 40)},
      {"grey", Rgb(150, 160, 180)},
  };
  return colors;
}

// `border` is in pixels and goes on all four sides. It has to reach past the rounded corners, or
// they would be stretched with the middle.
SpriteArt Sliced(Bitmap bitmap, float border) {
  return {std::move(bitmap), 100, {0.5f, 0.5f}, {border, border, border, border}};
}

SpriteArt Plain(Bitmap bitmap) { return {std::move(bitmap), 100, {0.5f, 0.5f}, {}}; }

// A popup panel: white with a soft shadow; the corners keep their size when stretched.
SpriteArt Panel() {
  Bitmap b = Bitmap::Blank(160, 160);
  Painter p(b);
  p.Fill(RoundBox({80, 76}, {68, 68}, 40), Color::black().WithAlpha(0.28f), 10);
  p.Fill(RoundBox({80, 82}, {66, 66}, 38), Color::white());
  // The shadow's corners end 12 + 40 = 52 pixels from the left edge, inside the border of 64; the
  // 32 pixels between the borders stretch.
  return Sliced(std::move(b), 64);
}

SpriteArt PanelHeader() {
  Bitmap b = Bitmap::Blank(160, 120);
  Painter p(b);
  p.Fill(RoundBox({80, 60}, {72, 50}, 34), Linear({0, 10}, {0, 110}, {{0, Rgb(90, 110, 240)}, {1, Rgb(130, 170, 255)}}));
  p.Fill(RoundBox({80, 84}, {60, 14}, 12), Color::white().WithAlpha(0.2f), 3);
  return Sliced(std::move(b), 48);
}

// A glossy rounded button with a darker lip below, as casual games draw them.
SpriteArt Button(Color c) {
  Bitmap b = Bitmap::Blank(180, 128);
  Painter p(b);
  p.Fill(RoundBox({90, 56}, {84, 52}, 38), Color::black().WithAlpha(0.25f), 6);
  // The lip has the face's size but sits 8 pixels lower, so just a strip of it shows under the
  // face.
  p.Fill(RoundBox({90, 58}, {82, 50}, 36), Shade(c, -0.3f));
  p.Fill(RoundBox({90, 66}, {82, 50}, 36), Linear({0, 16}, {0, 116}, {{0, Shade(c, -0.06f)}, {1, Shade(c, 0.18f)}}));
  // The gloss spans y 82 to 106, wholly inside the top border, which starts at 74, so a taller
  // button does not stretch it.
  p.Fill(RoundBox({90, 94}, {66, 12}, 11), Color::white().WithAlpha(0.28f), 2);
  return Sliced(std::move(b), 54);
}

SpriteArt CircleButton(Color c) {
  Bitmap b = Bitmap::Blank(128, 128);
  Painter p(b);
  p.Fill(Circle({64, 58}, 58), Color::black().WithAlpha(0.25f), 6);
  p.Fill(Circle({64, 60}, 56), Shade(c, -0.3f));
  p.Fill(Circle({64, 66}, 56), Linear({0, 10}, {0, 122}, {{0, Shade(c, -0.06f)}, {1, Shade(c, 0.2f)}}));
  // The highlight is the part of an ellipse that lies inside a slightly smaller circle, which
  // keeps it off the button's edge.
  p.Fill(Intersect(Circle({64, 66}, 50), Ellipse({64, 100}, {40, 18})), Color::white().WithAlpha(0.25f), 2);
  return Plain(std::move(b));
}

// The keyboard's focus ring: a bright rounded outline with a dark edge on both sides, so
// it reads on light panels and dark backdrops alike.
SpriteArt FocusRing() {
  Bitmap b = Bitmap::Blank(96, 96);
  Painter p(b);
  // Both outlines follow the same path. The wider dark one goes first and stays visible on either
  // side of the yellow one.
  p.Fill(Outline(RoundBox({48, 48}, {42, 42}, 26), 6.5f), kInkEdge.WithAlpha(0.55f), 1.5f);
  p.Fill(Outline(RoundBox({48, 48}, {42, 42}, 26), 3.5f), Rgb(255, 214, 64));
  return Sliced(std::move(b), 40);
}

SpriteArt BarBackground() {
  Bitmap b = Bitmap::Blank(120, 56);
  Painter p(b);
  p.Fill(RoundBox({60, 28}, {58, 26}, 26), Rgb(30, 40, 70, 0.6f));
  p.Fill(Outline(RoundBox({60, 28}, {58, 26}, 26), 1.5f), Color::white().WithAlpha(0.5f));
  // The round ends finish at 2 + 26 = 28 pixels, exactly the border. The borders take up all 56
  // rows, which leaves 64 columns to stretch.
  return Sliced(std::move(b), 28);
}

SpriteArt BarFill() {
  Bitmap b = Bitmap::Blank(256, 48);
  Painter p(b);
  // Greys without a hue, so a tint multiplied onto the bar decides its colour.
  p.Fill(RoundBox({128, 24}, {124, 20}, 12), Linear({0, 4}, {0, 44}, {{0, Rgb(210, 210, 210)}, {1, Color::white()}}));
  p.Fill(RoundBox({128, 34}, {116, 5}, 5), Color::white().WithAlpha(0.6f), 2);
  return Plain(std::move(b));
}

SpriteArt Ribbon() {
  Bitmap b = Bitmap::Blank(240, 120);
  Painter p(b);
  const Color red = Rgb(240, 80, 110);
  for (float side : {-1.0f, 1.0f}) {
    const float x = 120 + side * 100;
    p.Fill(Polygon({{x - 22, 24}, {x + 22, 24}, {x + 22, 80}, {x - 22, 80}, {x + side * 22 - side * 34, 52}}), Shade(red, -0.3f));
  }
  // Comes after the tails so that it covers their inner ends.
  p.Fill(RoundBox({120, 64}, {96, 34}, 10), Linear({0, 30}, {0, 98}, {{0, Shade(red, -0.1f)}, {1, Shade(red, 0.15f)}}));
  p.Fill(RoundBox({120, 84}, {84, 7}, 6), Color::white().WithAlpha(0.22f), 2);
  // Borders at the left and right only, 72 pixels each; the 96 columns between them stretch, while
  // the height has no protected part.
  return {std::move(b), 100, {0.5f, 0.5f}, {72, 0, 72, 0}};
}

SpriteArt Rays() {
  Bitmap b = Bitmap::Blank(400, 400);
  Painter p(b);
  const Vector2 c{200, 200};
  p.Fill([c](Vector2 at) {
    const Vector2 d = at - c;
    const float angle = std::atan2(d.y, d.x);
    // Sixteen rays to a full turn. atan2 gives -pi to pi, so the scaled angle runs from -8 to 8;
    // adding 16.5 makes it positive, which fmod needs to return a positive fraction, and puts the
    // middle of a ray at angle 0.
    const float band = std::fabs(std::fmod(angle / (2 * kPi) * 16 + 16.5f, 1.0f) - 0.5f);  // 0 mid-ray .. 0.5 between
    // Negative, and so painted, within 0.22 of the middle: a ray takes 44% of its 22.5 degrees.
    // The factor 40 turns this share into rough pixels, matching about 100 pixels from the centre,
    // where one step is 2 * pi * 100 / 16 wide.
    return (band - 0.22f) * 40.0f;
  }, Radial(c, 200, {{0, Color::white().WithAlpha(0.7f)}, {0.7f, Color::white().WithAlpha(0.25f)}, {1, Color::white().WithAlpha(0)}}));
  return Plain(std::move(b));
}

SpriteArt Glow() {
  Bitmap b = Bitmap::Blank(256, 256);
  Painter p(b);
  // The fade reaches zero at 128, half the picture's width, so no square edge shows.
  p.Flood(Radial({128, 128}, 128, {{0, Color::white().WithAlpha(0.9f)}, {0.5f, Color::white().WithAlpha(0.35f)}, {1, Color::white().WithAlpha(0)}}));
  return Plain(std::move(b));
}

SpriteArt Frame(bool selected) {
  Bitmap b = Bitmap::Blank(160, 160);
  Painter p(b);
  p.Fill(RoundBox({80, 76}, {70, 70}, 30), Color::black().WithAlpha(0.2f), 6);
  p.Fill(RoundBox({80, 80}, {70, 70}, 30), Rgb(238, 242, 252));
  // The two states differ in the outline's width and colour alone, so switching between them moves
  // nothing.
  p.Fill(Outline(RoundBox({80, 80}, {66, 66}, 26), selected ? 5.0f : 2.0f), selected ? Rgb(76, 200, 96) : Rgb(190, 200, 225));
  return Sliced(std::move(b), 56);
}

SpriteArt Tag() {
  Bitmap b = Bitmap::Blank(160, 72);
  Painter p(b);
  p.Fill(RoundBox({80, 34}, {76, 30}, 30), Color::black().WithAlpha(0.2f), 4);
  p.Fill(RoundBox({80, 38}, {76, 30}, 30), Rgb(40, 50, 90, 0.85f));
  return Sliced(std::move(b), 34);
}

// Three small tubes of the title screen, each holding two liquids of the game's palette
// (bottom first), with their colour symbols when `withSymbols`.
SpriteArt Logo(bool withSymbols) {
  Bitmap b = Bitmap::Blank(300, 220);
  Painter p(b);
  const int ids[3][2] = {{8, 9}, {1, 8}, {9, 3}};
  const std::vector<Color>& palette = ColorSymbolPalette();
  for (int i = 0; i < 3; ++i) {
    // Tilts are 12, 0 and -12 degrees about the tube's middle at y = 100; the outer tubes lean
    // away from the centre one.
    const float x = 70 + 80 * i, tilt = (i - 1) * -12.0f;
    const Sdf cavity = Rotated(RoundBox({x, 100}, {26, 86}, 26), {x, 100}, tilt);
    p.Fill(Grow(cavity, 7), Color::black().WithAlpha(0.2f), 6);
    for (int band = 0; band < 2; ++band) {
      const float y0 = band == 0 ? 0.0f : 64.0f, y1 = band == 0 ? 64.0f : 118.0f;
      const int id = ids[i][band];
      // An id past the palette's end gets a fixed red instead of reading outside the vector.
      const Color color = id < static_cast<int>(palette.size()) ? palette[id] : Rgb(236, 64, 90);
      // The band turns with the tube, so the liquid's surface stays square to the glass.
      p.Fill(Intersect(cavity, Rotated([=](Vector2 at) { return std::max(y0 - at.y, at.y - y1); }, {x, 100}, tilt)), color);
      if (withSymbols) {
        // The band's middle on the tilted tube's axis.
        const float height = (std::max(y0, 14.0f) + y1) / 2 - 100, radians = tilt * 3.14159265f / 180;
        // Moves the mark sideways along the leaning axis; the mark itself stays upright. In the
        // first tube a height of -61 and 12 degrees give x = 70 + 13 = 83.
        PaintSymbol(p, id, {x - height * std::tan(radians), 100 + height}, 34);
      }
    }
    p.Fill(Subtract(Grow(cavity, 6), cavity), Color::white().WithAlpha(0.85f));
    p.Fill(Intersect(cavity, Rotated(Capsule({x - 12, 50}, {x - 12, 160}, 4), {x, 100}, tilt)), Color::white().WithAlpha(0.45f), 2);
  }
  return Plain(std::move(b));
}

SpriteArt Dot() {
  Bitmap b = Bitmap::Blank(48, 48);
  Painter p(b);
  p.Fill(Circle({24, 24}, 20), Rgb(240, 60, 70));
  p.Fill(Outline(Circle({24, 24}, 20), 2.5f), Color::white());
  return Plain(std::move(b));
}

}  // namespace

const std::vector<std::string>& ButtonColorNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    // Taken from the table that RegisterUiArt walks, so each name here has a "ui/button_" and a
    // "ui/circle_" picture.
    for (const auto& entry : ButtonColors()) all.push_back(entry.first);
    return all;
  }();
  return names;
}

void RegisterUiArt() {
  SpriteLibrary::Register("ui/panel", Panel);
  SpriteLibrary::Register("ui/panel_header", PanelHeader);
  for (const auto& [name, color] : ButtonColors()) {
    // A plain copy, because before C++20 a lambda cannot capture a structured binding; by value,
    // the colour also outlasts the loop.
    const Color c = color;
    SpriteLibrary::Register("ui/button_" + name, [c] { return Button(c); });
    SpriteLibrary::Register("ui/circle_" + name, [c] { return CircleButton(c); });
  }
  SpriteLibrary::Register("ui/bar_bg", BarBackground);
  SpriteLibrary::Register("ui/bar_fill", BarFill);
  SpriteLibrary::Register("ui/ribbon", Ribbon);
  SpriteLibrary::Register("ui/rays", Rays);
  SpriteLibrary::Register("ui/glow", Glow);
  SpriteLibrary::Register("ui/frame", [] { return Frame(false); });
  SpriteLibrary::Register("ui/frame_selected", [] { return Frame(true); });
  SpriteLibrary::Register("ui/tag", Tag);
  SpriteLibrary::Register("ui/logo", [] { return Logo(false); });
  SpriteLibrary::Register("ui/logo_symbols", [] { return Logo(true); });
  SpriteLibrary::Register("ui/dot", Dot);
  SpriteLibrary::Register("ui/focus_ring", FocusRing);
}
