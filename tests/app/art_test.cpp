// The game's art against what the packaged settings and the board ask of it: every named
// picture exists, the tube frame the pour curves assume, lips on the glass's rim, a wave
// tile that repeats seamlessly, and distinct icons, symbols and themes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "app/art/ArtLibrary.h"
#include "app/art/IconArt.h"
#include "app/art/SymbolArt.h"
#include "platform/render/SpriteLibrary.h"
#include "state/GameSettingScriptable.h"
#include "state/PlayerDataJson.h"

namespace {

// Checks the registered sprites against the data that refers to them. The suite registers the
// game's art once, and the tests then look sprites up by the names found in the packaged settings
// and catalogues, which ReadAsset loads as text. From there they compare world sizes, sample alpha
// at given points or compare raw pixels. A file that cannot be opened gives an empty string here,
// so the failure shows up later, in the parsing or in a check that a list is not empty.
std::string ReadAsset(const std::string& name) {
  std::ifstream in(std::string(DECANT_ASSETS_DIR) + "/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ArtTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Starts from an empty library, so a sprite left by another suite in the same process cannot
    // satisfy a lookup.
    SpriteLibrary::Clear();
    RegisterGameArt();
  }
  static const GameSettingScriptable& Settings() {
    // Parsed on first use and kept for the whole run. A failed parse falls back to default
    // settings without reporting it.
    static const GameSettingScriptable settings =
        GameSettingsFromJson(ReadAsset("GameSettingScriptable.json")).value.value_or(GameSettingScriptable{});
    return settings;
  }
  static void ExpectPicture(const std::string& name) {
    const SpriteArt* art = SpriteLibrary::Get(name);
    // ASSERT leaves only this helper, which guards the dereference below; the calling test carries
    // on, so one run reports every missing picture.
    ASSERT_NE(art, nullptr) << name;
    EXPECT_FALSE(art->bitmap.empty()) << name;
  }
  // Alpha of a sprite's picture at a point in its own world units (pivot at 0,0).
  static float AlphaAt(const std::string& name, Vector2 local) {
    const SpriteArt* art = SpriteLibrary::Get(name);
    // Scales world units to pixels and shifts by the pivot. At 100 pixels per unit, a picture 36
    // pixels wide with its pivot at 0.5 maps x = 0.1 to 10 + 18 = 28. Rows are not flipped, so y
    // grows upwards from row 0.
    const int x = static_cast<int>(local.x * art->pixelsPerUnit + art->pivot.x * art->bitmap.width);
    const int y = static_cast<int>(local.y * art->pixelsPerUnit + art->pivot.y * art->bitmap.height);
    // Points outside the picture count as transparent, which lets a test probe past its edge.
    if (x < 0 || y < 0 || x >= art->bitmap.width || y >= art->bitmap.height) return 0;
    return art->bitmap.Pixel(x, y)[3] / 255.0f;
  }
};

TEST_F(ArtTest, EveryPictureTheSettingsAndCataloguesNameExists) {
  // Without templates the loop over them below would check nothing and still pass.
  ASSERT_FALSE(Settings().ListTubePrefab.empty());
  // The label is also the sprite folder: a name N in TubeSprites must exist as "TubeSprites/N".
  for (const auto& [list, names] : {std::pair{"TubeSprites", &Settings().TubeSprites}, std::pair{"LockTube", &Settings().LockTube},
                                    std::pair{"Backgrounds", &Settings().Backgrounds},
                                    std::pair{"LockBackground", &Settings().LockBackground}}) {
    EXPECT_FALSE(names->empty()) << list;
    for (const std::string& name : *names) ExpectPicture(std::string(list) + "/" + name);
  }
  for (const TubeTemplate& t : Settings().ListTubePrefab) {
    ExpectPicture(t.tubeSprite);
    ExpectPicture(t.tubeSprite + "/liquid");
  }
  for (const char* catalogue : {"TubeData.json", "ThemeData.json"}) {
    const auto items = BaseItemsFromJson(ReadAsset(catalogue));
    ASSERT_TRUE(items.value.has_value()) << catalogue;
    for (const BaseItem& item : *items.value) {
      // A tube item needs two pictures, "TubeSprites/<id>" and "Tube-<id>"; a theme item needs
      // only its background.
      const bool tube = std::string(catalogue) == "TubeData.json";
      ExpectPicture((tube ? "TubeSprites/" : "Backgrounds/") + std::to_string(item.id));
      if (tube) ExpectPicture("Tube-" + std::to_string(item.id));
    }
  }
  for (const char* board : {"Cork", "Smoke", "Question", "Wave", "Splash", "WaterLoop", "Hand", "Check", "Uncheck"}) {
    ExpectPicture(board);
  }
}

TEST_F(ArtTest, EverySkinSharesTheFrameThePourCurvesAssume) {
  for (const TubeTemplate& t : Settings().ListTubePrefab) {
    // A liquid of 0.30 by 1.00 in a glass of 0.36 by 1.06 leaves a border of 0.03 on every side
    // when both are centred.
    const Vector2 liquid = SpriteLibrary::WorldSize(t.tubeSprite + "/liquid");
    EXPECT_NEAR(liquid.x, 0.30f, 0.005f) << t.name;
    EXPECT_NEAR(liquid.y, 1.00f, 0.005f) << t.name << ": the liquid's own units must be world units";
    const Vector2 glass = SpriteLibrary::WorldSize(t.tubeSprite);
    EXPECT_NEAR(glass.x, 0.36f, 0.005f) << t.name;
    EXPECT_NEAR(glass.y, 1.06f, 0.005f) << t.name;
    EXPECT_EQ(SpriteLibrary::Get(t.tubeSprite)->pivot, (Vector2{0.5f, 0.5f})) << t.name;
  }
}

TEST_F(ArtTest, TemplateLipsSitOnTheGlassRimOverTheCavity) {
  for (const TubeTemplate& t : Settings().ListTubePrefab) {
    for (const Vector2 lip : {t.leftPoint, t.rightPoint}) {
      // Steps towards the tube's axis whichever side the lip is on. For a lip at x = 0.12, the
      // cavity must be present at 0.095 and absent at 0.145.
      const float inward = lip.x > 0 ? -0.025f : 0.025f;
      EXPECT_GT(AlphaAt(t.tubeSprite, {lip.x, lip.y - 0.02f}), 0.3f) << t.name << ": no glass at the lip";
      EXPECT_GT(AlphaAt(t.tubeSprite + "/liquid", {lip.x + inward, 0.48f}), 0.5f) << t.name << ": no cavity under the lip";
      EXPECT_LT(AlphaAt(t.tubeSprite + "/liquid", {lip.x - inward, 0.3f}), 0.5f) << t.name << ": cavity past the lip";
    }
  }
}

TEST_F(ArtTest, WaveTileRepeatsSeamlessly) {
  const SpriteArt* wave = SpriteLibrary::Get("Wave");
  ASSERT_NE(wave, nullptr);
  EXPECT_NEAR(wave->bitmap.width / wave->pixelsPerUnit, 0.256f, 0.004f) << "the tile spacing of the waves";
  // Across the seam (last column, then the next tile's first) the picture changes no more
  // than between any two neighbouring columns inside the tile.
  const Bitmap& b = wave->bitmap;
  // Both hold the largest alpha step between adjacent columns in one row: inside the tile, and
  // from its last column round to its first.
  int inside = 0, seam = 0;
  for (int y = 0; y < b.height; ++y) {
    for (int x = 0; x + 1 < b.width; ++x) inside = std::max(inside, std::abs(b.Pixel(x + 1, y)[3] - b.Pixel(x, y)[3]));
    seam = std::max(seam, std::abs(b.Pixel(0, y)[3] - b.Pixel(b.width - 1, y)[3]));
  }
  // Tolerates 8 of 255 alpha levels beyond the steepest inner step: if that is 40, a seam of 48
  // still passes.
  EXPECT_LE(seam, inside + 8);
}

// Pictures that must not repeat each other.
void ExpectAllDifferent(const std::vector<std::string>& names) {
  // Compares each pair once. The raw bytes are compared, so a single differing byte is enough to
  // count as distinct.
  for (std::size_t i = 0; i < names.size(); ++i) {
    for (std::size_t j = i + 1; j < names.size(); ++j) {
      EXPECT_NE(SpriteLibrary::Get(names[i])->bitmap.rgba, SpriteLibrary::Get(names[j])->bitmap.rgba)
          << names[i] << " and " << names[j];
    }
  }
}

TEST_F(ArtTest, IconsSymbolsSkinsAndThemesAreAllDistinct) {
  std::vector<std::string> icons, symbols, glasses, themes;
  for (const std::string& n : IconNames()) icons.push_back("icon/" + n);
  for (int i = 0; i < kSymbolCount; ++i) symbols.push_back("Symbol/" + std::to_string(i));
  for (const TubeTemplate& t : Settings().ListTubePrefab) glasses.push_back(t.tubeSprite);
  for (const std::string& n : Settings().Backgrounds) themes.push_back("Backgrounds/" + n);
  // Also guards the comparison below, which would pass on an empty group without comparing
  // anything.
  EXPECT_GE(glasses.size(), 6u);
  EXPECT_GE(themes.size(), 6u);
  // Pictures are compared within their own group only, so an icon is never held against a symbol.
  for (const auto* group : {&icons, &symbols, &glasses, &themes}) ExpectAllDifferent(*group);
}

TEST_F(ArtTest, BackgroundsAreOpaque) {
  for (const std::string& n : Settings().Backgrounds) {
    const Bitmap& b = SpriteLibrary::Get("Backgrounds/" + n)->bitmap;
    // Alpha is the fourth byte of each pixel, so the walk visits bytes 3, 7, 11 and so on. ASSERT
    // stops at the first bad one rather than reporting every pixel.
    for (std::size_t i = 3; i < b.rgba.size(); i += 4) {
      ASSERT_EQ(b.rgba[i], 255) << n;
    }
  }
}

}  // namespace
