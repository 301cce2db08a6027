// The packaged catalogues and settings asset, read with the game's own readers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <set>

#include "state/GameSettingScriptable.h"
#include "state/PlayerDataJson.h"
#include "tools/levels/LevelFiles.h"

namespace fs = std::filesystem;

namespace {

std::string Asset(const std::string& name) {
  const auto text = ReadTextFile(fs::path(DECANT_ASSETS_DIR) / (name + ".json"));
  EXPECT_TRUE(text) << name;
  return text.value_or("");
}

template <typename T>
T Read(const JsonRead<T>& read, const std::string& name) {
  EXPECT_TRUE(read.value) << name << ": " << read.error;
  return read.value.value_or(T{});
}

class Content : public testing::Test {
 protected:
  std::vector<BaseItem> tubes = Read(BaseItemsFromJson(Asset("TubeData")), "TubeData");
  std::vector<BaseItem> themes = Read(BaseItemsFromJson(Asset("ThemeData")), "ThemeData");
  std::vector<ChestItem> chests = Read(ChestItemsFromJson(Asset("ChestData")), "ChestData");
  std::vector<LevelChallenge> challenges = Read(LevelChallengesFromJson(Asset("ChallengeData")), "ChallengeData");
  GameSettingScriptable settings = Read(GameSettingsFromJson(Asset("GameSettingScriptable")), "settings");
};

bool Has(const std::vector<BaseItem>& items, int32_t id, int32_t value) {
  return std::any_of(items.begin(), items.end(), [&](const BaseItem& i) { return i.id == id && i.value == value; });
}

TEST_F(Content, SkinsAndThemesShareNoIdAndStartWithTheDefaults) {
  ASSERT_GE(tubes.size(), 6u);
  ASSERT_GE(themes.size(), 6u);
  EXPECT_TRUE(Has(tubes, 1, 0));
  EXPECT_TRUE(Has(themes, 111, 0));
  std::set<int32_t> ids;
  for (const BaseItem& item : tubes) EXPECT_TRUE(ids.insert(item.id).second) << item.id;
  for (const BaseItem& item : themes) EXPECT_TRUE(ids.insert(item.id).second) << item.id;
  for (const auto* items : {&tubes, &themes}) {
    std::set<ItemUnlockType> kinds;
    int32_t lastLevel = 0;
    for (const BaseItem& item : *items) {
      kinds.insert(item.unlocktype);
      EXPECT_GE(item.value, 0);
      if (item.unlocktype == ItemUnlockType::Level && item.value != 0) {
        // The win popup's bar aims at the first level item not yet reached, in list order.
        EXPECT_GT(item.value, lastLevel) << item.id;
        EXPECT_LE(item.value, settings.MaxLevelGame) << item.id;
        lastLevel = item.value;
      }
    }
    EXPECT_EQ(kinds.size(), 3u) << "level, coin and advert items";
  }
}

TEST_F(Content, EverySkinHasItsTemplateAndEveryItemItsSprites) {
  auto named = [](const std::vector<std::string>& names, int32_t id) {
    return std::find(names.begin(), names.end(), std::to_string(id)) != names.end();
  };
  for (const BaseItem& tube : tubes) {
    const TubeTemplate* found = settings.FindTubeTemplate(tube.id);
    ASSERT_NE(found, nullptr) << tube.id;
    EXPECT_LT(found->leftPoint.x, 0) << tube.id;
    EXPECT_GT(found->rightPoint.x, 0) << tube.id;
    EXPECT_GT(found->tapSize.x, 0) << tube.id;
    EXPECT_GT(found->corkStartPos.y, found->corkFinalPos.y) << tube.id;
    EXPECT_TRUE(named(settings.TubeSprites, tube.id)) << tube.id;
    EXPECT_TRUE(named(settings.LockTube, tube.id)) << tube.id;
  }
  for (const BaseItem& theme : themes) {
    EXPECT_TRUE(named(settings.Backgrounds, theme.id)) << theme.id;
    EXPECT_TRUE(named(settings.LockBackground, theme.id)) << theme.id;
  }
}

TEST_F(Content, ChestsAndChallengesRunAlongTheSequence) {
  ASSERT_FALSE(chests.empty());
  int32_t last = 0;
  for (const ChestItem& chest : chests) {
    EXPECT_GT(chest.level, last);
    last = chest.level;
    ASSERT_FALSE(chest.listItem.empty()) << chest.level;
    const Item& item = chest.listItem.front();
    EXPECT_GT(item.undo + item.hint + item.addtube + item.coin, 0) << chest.level;
  }
  EXPECT_EQ(last, settings.MaxLevelGame);

  ASSERT_GE(challenges.size(), 10u);
  EXPECT_EQ(challenges.front().level, settings.LevelUnlockChallnge);
  last = 0;
  for (const LevelChallenge& challenge : challenges) {
    EXPECT_GT(challenge.level, last);
    EXPECT_LE(challenge.level, settings.MaxLevelGame);
    last = challenge.level;
    // Paid with coins of this many plain wins, and winning it pays back more than it cost.
    EXPECT_GT(challenge.unlockCost, 0);
    EXPECT_LE(challenge.unlockCost, 60 * settings.CoinBasic) << challenge.level;
    EXPECT_GT(challenge.reward, challenge.unlockCost) << challenge.level;
  }
  EXPECT_GT(last, settings.MaxLevelGame * 3 / 4) << "challenges spread over the whole sequence";
}

TEST_F(Content, FillCurvePassesThroughTheFillLevelsAtTheLipAnglesOnBothSides) {
  for (size_t k = 0; k < settings.FillTubes.size(); ++k) {
    for (float side : {1.0f, -1.0f}) {
      EXPECT_NEAR(settings.FillAmountCurve.Evaluate(side * settings.DegreeValueTubes[k]), settings.FillTubes[k], 1e-4)
          << k << " layers, side " << side;
    }
  }
  // It never rises with the tilt, so no liquid flows back, and 1.5 degrees short of each
  // lip angle (where the flight to the target ends) a tube of that many layers does not
  // flow yet: a pour flows while the fill is more than 0.005 above the curve.
  float previous = settings.FillAmountCurve.Evaluate(0);
  for (float tilt = 0; tilt <= 180; tilt += 0.25f) {
    const float fill = settings.FillAmountCurve.Evaluate(tilt);
    EXPECT_LE(fill, previous + 1e-6f) << tilt;
    EXPECT_NEAR(fill, settings.FillAmountCurve.Evaluate(-tilt), 1e-5) << tilt;
    previous = fill;
  }
  for (size_t k = 0; k < settings.FillTubes.size(); ++k) {
    EXPECT_GE(settings.FillAmountCurve.Evaluate(settings.DegreeValueTubes[k] - 1.5f), settings.FillTubes[k] - 0.005f)
        << k;
  }
}

TEST_F(Content, SpeedShapeAndWaveCurvesAreUsableAtAnyTilt) {
  for (float tilt = -200; tilt <= 200; tilt += 0.5f) {
    EXPECT_GT(settings.RotateSpeedCurve.Evaluate(tilt), 0.1f) << tilt;
    EXPECT_GT(settings.ScaleRotateCurve.Evaluate(tilt), 0.5f) << tilt;
    EXPECT_NEAR(settings.ScaleRotateCurve.Evaluate(tilt), settings.ScaleRotateCurve.Evaluate(-tilt), 1e-5) << tilt;
  }
  EXPECT_FLOAT_EQ(settings.ScaleRotateCurve.Evaluate(0), 1.0f);
  EXPECT_FALSE(settings.PositionYWave4Curve.keys().empty());
}

// CIELAB of a colour as seen with normal vision or simulated with a full dichromacy
// (protanopia, deuteranopia, tritanopia; Machado, Oliveira and Fernandes 2009).
using Lab = std::array<double, 3>;
using Matrix = std::array<std::array<double, 3>, 3>;
const std::array<Matrix, 4> kVisions{{
    {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
    {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}},
    {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}},
    {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}},
}};

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

Lab Seen(const Color& colour, const Matrix& vision) {
  const std::array<double, 3> rgb{Linear(colour.r), Linear(colour.g), Linear(colour.b)};
  std::array<double, 3> seen{};
  for (int i = 0; i < 3; ++i) {
    seen[i] = std::clamp(vision[i][0] * rgb[0] + vision[i][1] * rgb[1] + vision[i][2] * rgb[2], 0.0, 1.0);
  }
  const double x = (0.4124 * seen[0] + 0.3576 * seen[1] + 0.1805 * seen[2]) / 0.95047;
  const double y = 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
  const double z = (0.0193 * seen[0] + 0.1192 * seen[1] + 0.9505 * seen[2]) / 1.08883;
  auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

TEST_F(Content, PaletteStaysDistinctUnderColourVisionDeficiencies) {
  ASSERT_GE(settings.ColorBottles.size(), 14u);
  constexpr double kLeastDifference = 20;  // CIE76 distance of any two colours
  const char* const names[] = {"normal", "protanopia", "deuteranopia", "tritanopia"};
  for (size_t v = 0; v < kVisions.size(); ++v) {
    for (size_t a = 0; a < settings.ColorBottles.size(); ++a) {
      for (size_t b = a + 1; b < settings.ColorBottles.size(); ++b) {
        const Lab p = Seen(settings.ColorBottles[a], kVisions[v]);
        const Lab q = Seen(settings.ColorBottles[b], kVisions[v]);
        const double distance = std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
        EXPECT_GE(distance, kLeastDifference) << names[v] << ": colours " << a << " and " << b;
      }
    }
  }
}

}  // namespace
