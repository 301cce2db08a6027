// A native advert's picture as log text: Base64 of its PNG, read back to the sprite's size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/AdPictureText.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/services/Base64.h"

namespace {

// The explicit length and the cast to unsigned bytes let values above 0x7f through unchanged.
std::string Encoded(const std::string& text) {
  return Base64Encode({reinterpret_cast<const unsigned char*>(text.data()), text.size()});
}

// A separate decoder, so that the picture test does not depend on a matching inverse in the code
// under test. It expects only Base64 digits and closing padding. For "Zg==", Z is 25 and g is 32,
// giving 25 * 64 + 32 = 1632 in 12 bits; shifting out the low 4 leaves 102, the letter f, and
// those 4 bits are dropped at the padding.
std::vector<unsigned char> Decoded(const std::string& text) {
  static const std::string kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::vector<unsigned char> bytes;
  unsigned group = 0;
  int bits = 0;
  for (char c : text) {
    if (c == '=') break;
    group = group << 6 | static_cast<unsigned>(kDigits.find(c));
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<unsigned char>(group >> bits & 0xff));
    }
  }
  return bytes;
}

// The caller must make sure four bytes exist from `at`. Widening before the shift keeps a high
// first byte out of the sign bit of an int.
uint32_t BigEndian(const std::vector<unsigned char>& bytes, size_t at) {
  return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

TEST(Base64, EncodesTheStandardVectorsWithPadding) {
  // The lengths cover all three padding outcomes, and the last row reaches digit 63, the slash.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"}, {"\xff\xfe\xfd", "//79"}};
  for (const auto& [plain, encoded] : cases) EXPECT_EQ(Encoded(plain), encoded) << plain;
}

TEST(AdPictureText, APictureIsItsSpriteAsAPngAndAnUnknownOneIsEmpty) {
  SpriteLibrary::Register("test/ad-icon", [] {
    SpriteArt art;
    art.bitmap = Bitmap::Blank(7, 3);
    for (size_t i = 0; i < art.bitmap.rgba.size(); ++i) art.bitmap.rgba[i] = static_cast<unsigned char>(i * 5);
    return art;
  });
  const std::vector<unsigned char> png = Decoded(AdPicturePngBase64({"test/ad-icon", 70, 30}));
  // The header fields read below end at byte 23: 8 bytes of signature, 4 of length, 4 of type,
  // then width and height.
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(std::string(png.begin(), png.begin() + 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
  EXPECT_EQ(BigEndian(png, 16), 7u) << "the sprite's own pixels, not the advert's stated size";
  EXPECT_EQ(BigEndian(png, 20), 3u);
  EXPECT_EQ(AdPicturePngBase64({"test/no-such-sprite", 10, 10}), "");
  // The registry is shared by the whole process, so the test sprite must not stay behind for later
  // tests.
  SpriteLibrary::Clear();
}

}  // namespace
