// The liquid palette as players see it: the colour difference measure against published
// reference values, the vision simulation's basic behaviour, and the packaged palette
// checked for players with full colour vision and with each common deficiency.
#include <gtest/gtest.h>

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

TEST(Palette, PlayersCanTellEveryPairOfLiquidsApart) {
  const std::vector<Color> palette = PackagedPalette();
  ASSERT_GE(palette.size(), 14u);
  EXPECT_GE(kSymbolCount, static_cast<int>(palette.size())) << "every colour needs its own symbol";
  std::string pair;
  EXPECT_GE(LeastDifference(palette, EVision::Normal, &pair), 12.0f) << "colours " << pair;
  // With a deficiency some pairs come close; they must stay apart enough to see that
  // two layers differ, and the symbols then say which is which.
  for (EVision v : {EVision::Protanopia, EVision::Deuteranopia, EVision::Tritanopia}) {
    EXPECT_GE(LeastDifference(palette, v, &pair), 5.0f) << "vision " << static_cast<int>(v) << ", colours " << pair;
  }
}

}  // namespace
