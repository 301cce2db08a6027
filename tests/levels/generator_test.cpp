#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>
#include <set>

#include "solver/PackedBoard.h"
#include "solver/PourRules.h"
#include "tools/levels/Generator.h"
#include "tools/levels/LevelFiles.h"
#include "tools/levels/LevelPlan.h"
#include "tools/levels/Opening.h"
#include "tools/levels/Verifier.h"

namespace {

GeneratorOptions Options(uint32_t seed) {
  GeneratorOptions options;
  options.knobs = DefaultKnobs();
  options.seed = seed;
  return options;
}

TEST(Generator, SameSeedSameLevelsOtherSeedOtherLevels) {
  for (int32_t n : {3, 57, 400}) {
    const DealtLevel first = DealLevel(n, Options(5));
    const DealtLevel again = DealLevel(n, Options(5));
    const DealtLevel other = DealLevel(n, Options(6));
    ASSERT_TRUE(first.level && again.level && other.level) << n;
    EXPECT_EQ(WriteLevelText(*first.level), WriteLevelText(*again.level)) << n;
    EXPECT_NE(WriteLevelText(*first.level), WriteLevelText(*other.level)) << n;
  }
}

TEST(Generator, DealtLevelsFollowTheirPlanAndPassVerification) {
  const GeneratorOptions options = Options(1);
  for (int32_t n : {3, 12, 150, 999, 1002, 1003, 1004, 1011, 1900}) {
    const DealtLevel dealt = DealLevel(n, options);
    ASSERT_TRUE(dealt.level) << n << ": " << dealt.error;
    const LevelShape shape = PlanLevel(n, kFirstDealtLevel, options.knobs);
    const LevelCheck check = CheckLevelText(WriteLevelText(*dealt.level), n, {options.paletteSize, {}});
    ASSERT_TRUE(check.figures) << n << ": " << check.error;
    EXPECT_EQ(dealt.level->par, static_cast<int32_t>(check.figures->pours)) << n;
    EXPECT_EQ(check.figures->colours, shape.colours) << n;
    EXPECT_EQ(check.figures->emptyTubes, shape.empties) << n;
    EXPECT_EQ(check.figures->tubes, shape.colourTubes + shape.empties) << n;
    EXPECT_TRUE(Opens(*BoardFromLevel(*dealt.level).tubes, shape.opening)) << n << " " << OpeningName(shape.opening);
    if (shape.targetPours > 0) {
      EXPECT_NEAR(static_cast<double>(check.figures->pours), shape.targetPours, 3.0) << n;
    }
    EXPECT_TRUE(check.figures->shortest) << n;
    EXPECT_LE(check.figures->explored, options.maxExplored) << n;
    EXPECT_GE(check.figures->pours, 2u) << n;
  }
}

// The tool deals the packaged files again byte for byte, par included: levels before the
// aimed curve are the ones players already know, and the later ones are what the plan makes.
TEST(Generator, DealsThePackagedLevelsAgain) {
  GeneratorOptions options = Options(1);
  for (int32_t n : {1, 2, 3, 500, 1000, 1001, 1004, 1900}) {
    const DealtLevel dealt = DealLevel(n, options);
    ASSERT_TRUE(dealt.level) << n << ": " << dealt.error;
    const auto packaged = ReadTextFile(std::filesystem::path(DECANT_ASSETS_DIR) / "levels" / LevelFileName(n));
    ASSERT_TRUE(packaged) << n;
    EXPECT_EQ(WriteLevelText(*dealt.level), *packaged) << n;
  }
}

TEST(Generator, ImpossibleKnobsAreRefusedOrReportedNotLooped) {
  GeneratorOptions options = Options(1);
  options.knobs._targetGroupRange = {3, options.paletteSize + 1};
  EXPECT_TRUE(CheckOptions(options));
  options = Options(1);
  options.knobs._extraHolderRange = {0, 0};
  EXPECT_TRUE(CheckOptions(options));
  EXPECT_FALSE(CheckOptions(Options(1)));

  // Eight colours with a single empty tube are almost never solvable: the dealer gives up
  // with a reason after its attempts instead of writing a level it cannot prove.
  options = Options(1);
  options.knobs._targetGroupRange = {8, 8};
  options.knobs._extraHolderRange = {1, 1};
  options.knobs._targetSwapRange = {60, 60};
  options.attempts = 3;
  options.candidates = 1;
  options.maxExplored = 10;
  const DealtLevel dealt = DealLevel(500, options);
  EXPECT_FALSE(dealt.level);
  EXPECT_NE(dealt.error.find("no solvable deal of 8 colours and 1 empty tubes"), std::string::npos) << dealt.error;
}

TEST(Tutorials, LevelOneWinsWithOnePourEitherWay) {
  const Level level = TutorialLevel(1);
  ASSERT_GE(level.map.size(), 2u);
  std::vector<PourRules::Tube> board = *BoardFromLevel(level).tubes;
  EXPECT_EQ(Solve(board).moves.size(), 1u);
  // The hand points at the second tube and the check mark at the first: that pour wins.
  const int amount = PourRules::PourAmount(board[1].layers(), board[0].layers());
  PourRules::ApplyPour(board[1], board[0], amount);
  std::vector<PourRules::Layers> layers{board[0].layers(), board[1].layers()};
  EXPECT_TRUE(PourRules::IsWon(layers));
}

TEST(Tutorials, LevelTwoMatchesItsMarks) {
  // Picking the first tube shows a check above the second tube (it takes the pour) and
  // a cross above the third (it does not), because the second is not full.
  const std::vector<PourRules::Tube> board = *BoardFromLevel(TutorialLevel(2)).tubes;
  ASSERT_GE(board.size(), 3u);
  EXPECT_LT(board[1].count, PourRules::kTubeSlots);
  EXPECT_GT(PourRules::PourAmount(board[0].layers(), board[1].layers()), 0);
  EXPECT_EQ(PourRules::PourAmount(board[0].layers(), board[2].layers()), 0);
  const Solution solution = Solve(board);
  ASSERT_EQ(solution.status, ESolveStatus::Solved);
  EXPECT_EQ(solution.moves.front(), (Move{0, 1}));
}

TEST(LevelPlan, GrowsFromSmallToFullBoardsWithBreathers) {
  const LevelGenerator knobs = DefaultKnobs();
  const LevelShape first = PlanLevel(kFirstDealtLevel, kFirstDealtLevel, knobs);
  EXPECT_EQ(first.colours, knobs._targetGroupRange.first);
  EXPECT_EQ(first.empties, knobs._extraHolderRange.first);
  EXPECT_EQ(first.swaps, knobs._targetSwapRange.first);

  int reachedMost = 0;
  int breathers = 0;
  double earlyColours = 0, lateColours = 0;
  for (int32_t n = kFirstDealtLevel; n <= knobs._targetLevelCount; ++n) {
    const LevelShape shape = PlanLevel(n, kFirstDealtLevel, knobs);
    reachedMost += shape.colours == knobs._targetGroupRange.second;
    if (n < 200) earlyColours += shape.colours;
    if (n > knobs._targetLevelCount - 197) lateColours += shape.colours;
    if (shape.breather) {
      ++breathers;
      // A breather is never bigger than the level before it, and once boards have grown
      // past their first few colours it is clearly smaller.
      const LevelShape before = PlanLevel(n - 1, kFirstDealtLevel, knobs);
      EXPECT_LE(shape.colours, before.colours) << n;
      EXPECT_LE(shape.swaps, before.swaps) << n;
      if (n >= 100) {
        EXPECT_LT(shape.colours, before.colours) << n;
      }
    }
    EXPECT_GE(shape.colours, knobs._targetGroupRange.first);
    EXPECT_LE(shape.colours, knobs._targetGroupRange.second);
    EXPECT_GE(shape.empties, knobs._extraHolderRange.first);
    EXPECT_LE(shape.empties, knobs._extraHolderRange.second);
  }
  EXPECT_GT(reachedMost, 100);
  EXPECT_GT(breathers, knobs._targetLevelCount / 10);
  EXPECT_GT(lateColours, 2 * earlyColours);
}

// Past kAimedFrom the target rises along the sequence, a breather comes at most six
// levels after the one before, and every way of opening turns up in every hundred levels.
TEST(LevelPlan, AimedLevelsRiseWithBreathersAndVaryHowTheyOpen) {
  const LevelGenerator knobs = DefaultKnobs();
  int32_t lastBreather = kAimedFrom - 1;
  std::vector<double> targetPerHundred;
  std::set<EOpening> openings;
  for (int32_t n = kAimedFrom; n <= knobs._targetLevelCount; ++n) {
    const LevelShape shape = PlanLevel(n, kFirstDealtLevel, knobs);
    ASSERT_GT(shape.targetPours, 0) << n;
    EXPECT_GE(shape.colourTubes, shape.colours) << n;
    EXPECT_LE(shape.colourTubes + shape.empties, 19) << n << ": room left for the extra tubes";
    if ((n - kAimedFrom) % 100 == 0) targetPerHundred.push_back(0), openings.clear();
    targetPerHundred.back() += shape.targetPours / 100.0;
    openings.insert(shape.opening);
    if (shape.breather) {
      EXPECT_LE(n - lastBreather, 6) << n;
      const LevelShape before = PlanLevel(n - 1, kFirstDealtLevel, knobs);
      EXPECT_LT(shape.targetPours, 0.8 * before.targetPours) << n;
      EXPECT_LT(shape.colours, before.colours) << n;
      lastBreather = n;
    }
    if ((n - kAimedFrom) % 100 == 99) {
      EXPECT_EQ(openings.size(), 4u) << n;
    }
  }
  ASSERT_EQ(targetPerHundred.size(), 9u);
  for (size_t i = 1; i < targetPerHundred.size(); ++i) {
    EXPECT_GT(targetPerHundred[i], targetPerHundred[i - 1]) << i;
    EXPECT_LT(targetPerHundred[i], targetPerHundred[i - 1] * 1.05) << i << ": gently";
  }
  // The plan before kAimedFrom aims at nothing; its levels are the ones already packaged.
  EXPECT_EQ(PlanLevel(kAimedFrom - 1, kFirstDealtLevel, knobs).targetPours, 0);
}

}  // namespace
