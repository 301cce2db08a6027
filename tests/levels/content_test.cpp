// The packaged catalogues and settings asset, read with the game's own readers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "state/GameSettingScriptable.h"
#include "state/PlayerDataJson.h"
#include "tools/levels/LevelFiles.h"

namespace fs = std::filesystem;

namespace {

std::string Asset(const std::string& name) {
  // A file that cannot be read fails the test but yields an empty text, so the remaining members
  // are still built. ASSERT is no choice here, because it cannot be used in a function that
  // returns a value.
  const auto text = ReadTextFile(fs::path(DECANT_ASSETS_DIR) / (name + ".json"));
  EXPECT_TRUE(text) << name;
  return text.value_or("");
}

template <typename T>
T Read(const JsonRead<T>& read, const std::string& name) {
  // Reports the reader's own reason, then falls back to a default-made value; the tests' size and
  // emptiness checks then run on that.
  EXPECT_TRUE(read.value) << name << ": " << read.error;
  return read.value.value_or(T{});
}

// GoogleTest builds a new fixture for every test, so each one reads all five assets afresh and
// cannot see another's changes.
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
  // One set serves both lists, so an id used by a skin and again by a theme fails just as a repeat
  // within one list does.
  std::set<int32_t> ids;
  for (const BaseItem& item : tubes) EXPECT_TRUE(ids.insert(item.id).second) << item.id;
  for (const BaseItem& item : themes) EXPECT_TRUE(ids.insert(item.id).second) << item.id;
  for (const auto* items : {&tubes, &themes}) {
    std::set<ItemUnlockType> kinds;
    // Restarts for each list: skins and themes climb separately. Levels 5, 12, 20 pass, while 5,
    // 12, 12 fail at the second 12. Items of value 0 are left out of the climb.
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
  // Sprite names are the bare id in decimal, so theme 111 must be listed as "111".
  auto named = [](const std::vector<std::string>& names, int32_t id) {
    return std::find(names.begin(), names.end(), std::to_string(id)) != names.end();
  };
  for (const BaseItem& tube : tubes) {
    const TubeTemplate* found = settings.FindTubeTemplate(tube.id);
    // Must stop the test here, since the lines below read through the pointer.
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
  // Starting from 0 with a strict comparison rules out level 0 and negative levels as well as
  // repeats and steps backwards.
  int32_t last = 0;
  for (const ChestItem& chest : chests) {
    EXPECT_GT(chest.level, last);
    last = chest.level;
    // Stops the test before front() is called on an empty list, which would be undefined.
    ASSERT_FALSE(chest.listItem.empty()) << chest.level;
    const Item& item = chest.listItem.front();
    // One kind of gift is enough: an item with 1 undo and nothing else sums to 1 and passes.
    EXPECT_GT(item.undo + item.hint + item.addtube + item.coin, 0) << chest.level;
  }
  // After the loop this is the last chest's level, so the final level of the game must carry a
  // chest.
  EXPECT_EQ(last, settings.MaxLevelGame);

  ASSERT_GE(challenges.size(), 10u);
  // The first challenge must sit exactly on the level that unlocks challenges; a change to either
  // asset has to be matched in the other.
  EXPECT_EQ(challenges.front().level, settings.LevelUnlockChallnge);
  last = 0;
  for (const LevelChallenge& challenge : challenges) {
    EXPECT_GT(challenge.level, last);
    EXPECT_LE(challenge.level, settings.MaxLevelGame);
    last = challenge.level;
    // Paid with coins of this many plain wins, and winning it pays back more than it cost.
    EXPECT_GT(challenge.unlockCost, 0);
    // If a plain win paid 10 coins, the cost could be at most 600, and a cost of 600 would need a
    // reward of at least 601.
    EXPECT_LE(challenge.unlockCost, 60 * settings.CoinBasic) << challenge.level;
    EXPECT_GT(challenge.reward, challenge.unlockCost) << challenge.level;
  }
  // Whole-number arithmetic, multiplied before it is divided: with 1000 levels the last challenge
  // must lie beyond level 750.
  EXPECT_GT(last, settings.MaxLevelGame * 3 / 4) << "challenges spread over the whole sequence";
}

TEST_F(Content, FillCurvePassesThroughTheFillLevelsAtTheLipAnglesOnBothSides) {
  for (size_t k = 0; k < settings.FillTubes.size(); ++k) {
    for (float side : {1.0f, -1.0f}) {
      // Entry k of the fill levels belongs to entry k of the lip angles, so the two lists must
      // keep the same order and the angles must not be the shorter list.
      EXPECT_NEAR(settings.FillAmountCurve.Evaluate(side * settings.DegreeValueTubes[k]), settings.FillTubes[k], 1e-4)
          << k << " layers, side " << side;
    }
  }
  // It never rises with the tilt, so no liquid flows back, and 1.5 degrees short of each
  // lip angle (where the flight to the target ends) a tube of that many layers does not
  // flow yet: a pour flows while the fill is more than 0.005 above the curve.
  float previous = settings.FillAmountCurve.Evaluate(0);
  // A quarter is exact in binary, so the steps add up without drift and the loop does reach 180.
  for (float tilt = 0; tilt <= 180; tilt += 0.25f) {
    const float fill = settings.FillAmountCurve.Evaluate(tilt);
    // Compares neighbouring samples, with a small allowance for rounding; flat stretches are
    // allowed.
    EXPECT_LE(fill, previous + 1e-6f) << tilt;
    EXPECT_NEAR(fill, settings.FillAmountCurve.Evaluate(-tilt), 1e-5) << tilt;
    previous = fill;
  }
  for (size_t k = 0; k < settings.FillTubes.size(); ++k) {
    // For a fill level of 0.5 the curve must still be at least 0.495 at this angle.
    EXPECT_GE(settings.FillAmountCurve.Evaluate(settings.DegreeValueTubes[k] - 1.5f), settings.FillTubes[k] - 0.005f)
        << k;
  }
}

TEST_F(Content, SpeedShapeAndWaveCurvesAreUsableAtAnyTilt) {
  // Goes 20 degrees past a half turn on both sides, so the curves must also hold beyond the tilts
  // checked for the fill curve.
  for (float tilt = -200; tilt <= 200; tilt += 0.5f) {
    EXPECT_GT(settings.RotateSpeedCurve.Evaluate(tilt), 0.1f) << tilt;
    EXPECT_GT(settings.ScaleRotateCurve.Evaluate(tilt), 0.5f) << tilt;
    // The shape may depend on how far the tube leans but not on the side it leans to.
    EXPECT_NEAR(settings.ScaleRotateCurve.Evaluate(tilt), settings.ScaleRotateCurve.Evaluate(-tilt), 1e-5) << tilt;
  }
  // An upright tube keeps its plain scale.
  EXPECT_FLOAT_EQ(settings.ScaleRotateCurve.Evaluate(0), 1.0f);
  EXPECT_FALSE(settings.PositionYWave4Curve.keys().empty());
}

}  // namespace
