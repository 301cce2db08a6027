// The liquid palette as players see it: the colour difference measure against published
// reference values, the vision simulation's basic behaviour, and the packaged palette
// checked for players with full colour vision and with each common deficiency.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "app/art/ColorVision.h"
#include "app/art/SymbolArt.h"
#include "state/GameSettingScriptable.h"

namespace {

struct DeltaCase {
  Lab a, b;
  float expected;
};

TEST(ColorVision, DeltaE2000MatchesPublishedReferencePairs) {
  // Pairs 1, 7, 17 and 25 of Sharma, Wu and Dalal's CIEDE2000 test data.
  const DeltaCase cases[] = {
      {{50.0f, 2.6772f, -79.7751f}, {50.0f, 0.0f, -82.7485f}, 2.0425f},
      {{50.0f, 0.0f, 0.0f}, {50.0f, -1.0f, 2.0f}, 2.3669f},
      {{50.0f, 2.5f, 0.0f}, {73.0f, 25.0f, -18.0f}, 27.1492f},
      {{60.2574f, -34.0099f, 36.2677f}, {60.4626f, -34.1751f, 39.4387f}, 1.2644f},
  };
  for (const DeltaCase& c : cases) {
    EXPECT_NEAR(DeltaE2000(c.a, c.b), c.expected, 1e-3f);
    EXPECT_NEAR(DeltaE2000(c.b, c.a), c.expected, 1e-3f) << "not symmetric";
  }
}

TEST(ColorVision, SimulationKeepsGreysAndMergesRedWithGreenForRedGreenDeficiencies) {
  const Color grey{0.5f, 0.5f, 0.5f, 1};
  for (EVision v : kVisions) {
    const Color seen = SimulateVision(grey, v);
    EXPECT_NEAR(seen.r, 0.5f, 0.02f);
    EXPECT_NEAR(seen.g, 0.5f, 0.02f);
    EXPECT_NEAR(seen.b, 0.5f, 0.02f);
  }
  const Color red{0.8f, 0.2f, 0.1f, 1}, green{0.35f, 0.55f, 0.1f, 1};
  const float normal = SeenDifference(red, green, EVision::Normal);
  EXPECT_LT(SeenDifference(red, green, EVision::Deuteranopia), normal * 0.5f);
  EXPECT_LT(SeenDifference(red, green, EVision::Protanopia), normal * 0.5f);
}

std::vector<Color> PackagedPalette() {
  std::ifstream in(std::string(DECANT_ASSETS_DIR) + "/GameSettingScriptable.json");
  std::stringstream text;
  text << in.rdbuf();
  return GameSettingsFromJson(text.str()).value.value_or(GameSettingScriptable{}).ColorBottles;
}

// The least difference between two colours of the palette for a vision.
float LeastDifference(const std::vector<Color>& palette, EVision vision, std::string* pair) {
  float least = 1e9f;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    for (std::size_t j = i + 1; j < palette.size(); ++j) {
      const float d = SeenDifference(palette[i], palette[j], vision);
      if (d < least) {
        least = d;
        *pair = std::to_string(i) + " and " + std::to_string(j);
      }
    }
  }
  return least;
}

const char* NameOf(EVision vision) {
  switch (vision) {
    case EVision::Normal: return "normal vision";
    case EVision::Protanopia: return "protanopia";
    case EVision::Deuteranopia: return "deuteranopia";
    case EVision::Tritanopia: return "tritanopia";
  }
  return "?";
}

TEST(Palette, PlayersCanTellEveryPairOfLiquidsApart) {
  const std::vector<Color> palette = PackagedPalette();
  ASSERT_EQ(palette.size(), 14u) << "level texts and saved boards index these colours";
  EXPECT_GE(kSymbolCount, static_cast<int>(palette.size())) << "every colour needs its own symbol";
  // 18 is far apart at a glance on a small tube; with a full deficiency 12 still reads as
  // two different liquids, and the symbols then say which is which.
  for (EVision v : kVisions) {
    const float wanted = v == EVision::Normal ? 18.0f : 12.0f;
    std::string pair;
    EXPECT_GE(LeastDifference(palette, v, &pair), wanted) << NameOf(v) << ", colours " << pair;
  }
}

TEST(Palette, EveryLiquidStandsOutFromTheEmptyGlass) {
  // The glass, its rim and its highlights are white over the backdrop: a near-white
  // liquid would look like an empty tube.
  const std::vector<Color> palette = PackagedPalette();
  for (EVision v : kVisions) {
    for (std::size_t i = 0; i < palette.size(); ++i) {
      EXPECT_GE(SeenDifference(palette[i], Color::white(), v), 15.0f) << NameOf(v) << ", colour " << i;
    }
  }
}

TEST(Palette, DarkLiquidsDifferInLightnessNotOnlyInHue) {
  // Dark colours lose their hue in a small, shaded tube; only lightness keeps them apart.
  const std::vector<Color> palette = PackagedPalette();
  for (std::size_t i = 0; i < palette.size(); ++i) {
    for (std::size_t j = i + 1; j < palette.size(); ++j) {
      const float li = ToLab(palette[i]).L, lj = ToLab(palette[j]).L;
      if (li < 50 && lj < 50) {
        EXPECT_GE(std::fabs(li - lj), 8.0f) << "colours " << i << " and " << j;
      }
    }
  }
}

}  // namespace
