/*
 * Bakes a regular and a bold face into coverage pictures with glyph boxes, advances and kerning,
 * and answers lookups and text widths from those tables. Load tries folders until one yields a
 * regular face; Bake does the work for each face. Measure decodes UTF-8 with NextCodePoint and
 * adds up what Find and Kerning report. Before a face is loaded, Find gives nullptr and widths are
 * 0.
 */
#include "platform/render/FontAtlas.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <utility>

#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include "platform/services/Log.h"

namespace {

// The glyphs of either face fill about 1024 x 660 of it (stb packs them from the top).
// The two pictures share the atlas's glyph page side by side.
constexpr int kPictureWidth = 1024;
constexpr int kPictureHeight = 1024;

// Symbols beyond Latin-1 that the screens use.
constexpr char32_t kExtraSymbols[] = {0x2022, 0x2026, 0x2190, 0x2192, 0x2605, 0x266A, 0x266B, 0x2713, 0x2714, 0x2717, 0x2718, 0x20AC};

std::vector<unsigned char> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty vector, which Bake takes as failure.
  return in ? std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {}) : std::vector<unsigned char>{};
}

// The caller's folders come first, so a font there wins over the system's.
std::vector<std::string> SearchFolders(const std::vector<std::string>& first) {
  std::vector<std::string> folders = first;
  for (const char* f : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
                        "/usr/local/share/fonts", "/opt/homebrew/share/fonts", "/Library/Fonts"}) {
    folders.emplace_back(f);
  }
  return folders;
}

std::vector<char32_t> Codes() {
  std::vector<char32_t> codes;
  for (char32_t c = 32; c < 127; ++c) codes.push_back(c);
  // Codes 127 to 159 are control characters and are left out.
  for (char32_t c = 160; c < 256; ++c) codes.push_back(c);
  codes.insert(codes.end(), std::begin(kExtraSymbols), std::end(kExtraSymbols));
  return codes;
}

// stb_truetype writes its rows top first; the atlas wants them bottom first.
CoveragePicture BottomRowFirst(std::vector<std::uint8_t> coverage) {
  const auto row = [&](int y) { return coverage.begin() + static_cast<std::ptrdiff_t>(y) * kPictureWidth; };
  // Swaps rows from the outside in, 0 with 1023 up to 511 with 512, so no second picture is
  // needed.
  for (int y = 0; y < kPictureHeight / 2; ++y) {
    std::swap_ranges(row(y), row(y) + kPictureWidth, row(kPictureHeight - 1 - y));
  }
  return {kPictureWidth, kPictureHeight, std::move(coverage)};
}

}  // namespace

void FontAtlas::DropPictures() {
  for (Face& face : _faces) {
    // Swapping with an empty vector gives the memory back, where clear() would keep it. Glyphs and
    // kerning stay, so texts can still be measured.
    std::vector<std::uint8_t>().swap(face.picture.coverage);
  }
}

// Decodes the UTF-8 character at `at`, which must lie inside the text, and moves `at` past it.
// Bytes C3 A9: the lead announces one more byte and keeps its low bits, 3; then 3 << 6 | 0x29 =
// 0xE9.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
  // Either not a valid lead byte or a character cut off by the end of the text. Stepping over one
  // byte keeps callers' loops moving.
  if (extra < 0 || at + extra >= text.size()) {
    ++at;
    return U'?';
  }
  char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) {
      // Skips only the lead byte, because the byte that broke the sequence may start the next
      // character.
      ++at;
      return U'?';
    }
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  at += extra + 1;
  return code;
}

bool FontAtlas::Load(const std::vector<std::string>& directories) {
  for (const std::string& folder : SearchFolders(directories)) {
    if (Bake(_faces[0], folder + "/DejaVuSans.ttf")) {
      // Bold is looked for only in the folder where the regular face was found.
      if (!Bake(_faces[1], folder + "/DejaVuSans-Bold.ttf")) {
        Bake(_faces[1], folder + "/DejaVuSans.ttf");  // bold falls back to regular
      }
      return true;
    }
  }
  Log::Warn("render: DejaVu Sans not found; texts are not drawn");
  return false;
}

bool FontAtlas::Bake(Face& face, const std::string& path) {
  const std::vector<unsigned char> file = ReadFile(path);
  stbtt_fontinfo info;
  // stb_truetype keeps pointing into the file's bytes, so `file` must live as long as `info` is
  // used, down to the kerning loop.
  if (file.empty() || !stbtt_InitFont(&info, file.data(), stbtt_GetFontOffsetForIndex(file.data(), 0))) {
    return false;
  }
  const std::vector<char32_t> codes = Codes();
  std::vector<int> codeInts(codes.begin(), codes.end());
  std::vector<stbtt_packedchar> packed(codes.size());
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(kPictureWidth) * kPictureHeight);
  stbtt_pack_context pack;
  // The padding of 2 leaves empty pixels between glyphs, so filtering at a glyph's edge does not
  // pick up its neighbour.
  stbtt_PackBegin(&pack, coverage.data(), kPictureWidth, kPictureHeight, 0, 2, nullptr);
  // Glyphs are drawn at twice the size each way for sharper sampling, while their offsets and
  // advances stay in pixels of kBakeSize.
  stbtt_PackSetOversampling(&pack, 2, 2);
  stbtt_pack_range range{};
  range.font_size = kBakeSize;
  range.array_of_unicode_codepoints = codeInts.data();
  range.num_chars = static_cast<int>(codeInts.size());
  range.chardata_for_range = packed.data();
  const bool ok = stbtt_PackFontRanges(&pack, file.data(), 0, &range, 1) != 0;
  stbtt_PackEnd(&pack);
  // Not fatal: the face is still built with the glyphs that found room.
  if (!ok) {
    Log::Warn("render: glyphs of %s do not fit their picture", path.c_str());
  }
  face.scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  // One pair serves both faces, set by the last one baked. The font's descent is negative below
  // the baseline; the sign is turned to make it a positive distance.
  _ascent = ascent * face.scale;
  _descent = -descent * face.scale;
  face.glyphs.clear();
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const stbtt_packedchar& p = packed[i];
    // The packer's y runs down, so bottom and top change places and sign. Texture rows are
    // mirrored to match BottomRowFirst: a glyph in picture rows 0 to 256 gets v from 0.75 to 1.
    face.glyphs.push_back({codes[i], p.xoff, -p.yoff2, p.xoff2, -p.yoff, p.x0 / float(kPictureWidth),
                           1.0f - p.y1 / float(kPictureHeight), p.x1 / float(kPictureWidth),
                           1.0f - p.y0 / float(kPictureHeight), p.xadvance});
  }
  // A table of every pair of codes 32 to 126, the left one choosing the row: 'A' before 'V' is at
  // 33 * 95 + 54 = 3189. It is filled now because the font data is gone after Bake.
  face.kerning.assign(95 * 95, 0.0f);
  for (int a = 0; a < 95; ++a) {
    for (int b = 0; b < 95; ++b) {
      face.kerning[a * 95 + b] = stbtt_GetCodepointKernAdvance(&info, a + 32, b + 32) * face.scale;
    }
  }
  face.picture = BottomRowFirst(std::move(coverage));
  return true;
}

const Glyph* FontAtlas::Find(char32_t code, bool bold) const {
  const std::vector<Glyph>& glyphs = _faces[bold ? 1 : 0].glyphs;
  const auto found = std::lower_bound(glyphs.begin(), glyphs.end(), code,
                                      [](const Glyph& g, char32_t c) { return g.code < c; });
  if (found != glyphs.end() && found->code == code) {
    return &*found;
  }
  // A code without a glyph is looked up once more as '?'. If that is missing too, the first glyph
  // stands in, which ends the recursion.
  return code == U'?' || glyphs.empty() ? (glyphs.empty() ? nullptr : &glyphs.front()) : Find(U'?', bold);
}

float FontAtlas::Kerning(char32_t left, char32_t right, bool bold) const {
  const Face& face = _faces[bold ? 1 : 0];
  // Pairs outside the table get no kerning, and neither does a face that was not baked.
  if (left < 32 || left >= 127 || right < 32 || right >= 127 || face.kerning.empty()) {
    return 0;
  }
  return face.kerning[(left - 32) * 95 + (right - 32)];
}

float FontAtlas::Measure(std::string_view utf8Line, bool bold) const {
  float width = 0;
  char32_t previous = 0;
  for (std::size_t at = 0; at < utf8Line.size();) {
    const char32_t code = NextCodePoint(utf8Line, at);
    if (const Glyph* g = Find(code, bold)) {
      // The width is in pixels of kBakeSize. The first character has no predecessor and so no
      // kerning; a replaced character counts with the width of '?' but is kerned under its own
      // code.
      width += g->advance + (previous ? Kerning(previous, code, bold) : 0);
    }
    previous = code;
  }
  return width;
}
