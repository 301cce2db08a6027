#pragma once
// The game's typeface, DejaVu Sans (regular and bold), read from the system's fonts and
// baked once by stb_truetype into a glyph picture that the atlas keeps on its glyph page.
// Text is then drawn as one quad per glyph in the same draw calls as the sprites.
//
// Covers ASCII, Latin-1 and the few symbols the screens use (check, cross, star, notes,
// arrows, times, bullet, ellipsis).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A face's glyph picture: how much of each pixel the glyphs cover, one byte a pixel,
// rows bottom first.
struct CoveragePicture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> coverage;
};

struct Glyph {
  char32_t code = 0;
  float left = 0, bottom = 0, right = 0, top = 0;  // pixels at the bake size, y up from the baseline
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;             // 0..1 of the glyph picture
  float advance = 0;                                 // pixels at the bake size
};

class FontAtlas {
 public:
  static constexpr float kBakeSize = 48;  // pixel height the glyphs are rendered at

  // Finds and bakes the fonts; false when no DejaVu Sans is installed (text then draws
  // nothing). `directories` are searched first, then the usual system folders.
  bool Load(const std::vector<std::string>& directories = {});
  bool loaded() const { return !_faces[0].glyphs.empty(); }

  // The glyph picture of a face, for the atlas.
  const CoveragePicture& Picture(bool bold) const { return _faces[bold ? 1 : 0].picture; }
  // Frees the pixels of both pictures once the atlas holds them; their sizes stay.
  void DropPictures();
  // The glyph of a code point, or of '?' when the face lacks it; nullptr before Load.
  const Glyph* Find(char32_t code, bool bold) const;
  float Kerning(char32_t left, char32_t right, bool bold) const;
  float ascent() const { return _ascent; }    // pixels at the bake size, above the baseline
  float descent() const { return _descent; }  // pixels at the bake size, below (positive)
  // Width of a line of UTF-8 text at the bake size.
  float Measure(std::string_view utf8Line, bool bold) const;

 private:
  struct Face {
    std::vector<Glyph> glyphs;  // ascending code
    CoveragePicture picture;
    std::vector<float> kerning;  // bake pixels, for each pair of printable ASCII characters
    float scale = 0;             // font units to bake pixels
  };
  bool Bake(Face& face, const std::string& path);

  Face _faces[2];
  float _ascent = 0, _descent = 0;
};

// The next code point of UTF-8 text at `at`, advancing `at`; invalid bytes read as '?'.
char32_t NextCodePoint(std::string_view text, std::size_t& at);
