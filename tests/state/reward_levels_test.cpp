/*
 * Pins down how reward levels are chosen from plain lists, without services or files. Two tables
 * drive the lookups for the next reward and the next chest; the remaining tests cover the very
 * first reward and the building of the lists those lookups take. Wherever nothing is left to
 * reach, the expected answer is kNoRewardLevel.
 */
#include <gtest/gtest.h>

#include "state/RewardLevels.h"

namespace {

struct NextCase {
  std::vector<int32_t> levels;
  int32_t current;
  int32_t expected;
};

TEST(RewardLevels, NextRewardLevelIsTheSmallestNotBelowTheLevel) {
  const NextCase cases[] = {
      {{10, 3, 5}, 5, 5},    // equality counts
      {{10, 3, 5}, 6, 10},
      {{10, 3, 5}, 1, 3},    // sorted, not catalogue order
      {{10, 10, 4}, 5, 10},  // repeats are harmless
      {{10, 3, 5}, 11, kNoRewardLevel},
      {{}, 1, kNoRewardLevel},
  };
  for (const NextCase& c : cases)
    EXPECT_EQ(NextRewardLevel(c.levels, c.current), c.expected) << "current " << c.current;
}

struct ChestCase {
  int32_t current;
  int32_t tempChest;
  int32_t expected;
};

// With 20 reached and tempChest 20, the smallest chest not below the level is 20 itself, so the
// next one, 40, is the answer. With tempChest 0 nothing is skipped and 20 stands.
TEST(RewardLevels, ChestLookupSkipsTheChestReachedLast) {
  const std::vector<int32_t> chests{20, 40, 60};
  const ChestCase cases[] = {
      {20, 20, 40},
      {20, 0, 20},
      {21, 20, 40},
      {60, 60, kNoRewardLevel},  // no second entry left
      {61, 0, kNoRewardLevel},
  };
  for (const ChestCase& c : cases)
    EXPECT_EQ(NextChestRewardLevel(chests, c.current, c.tempChest), c.expected)
        << "current " << c.current << " tempChest " << c.tempChest;
}

// The smaller of the two first entries wins: 10 against 7 gives 7, though the first list also
// holds 3.
TEST(RewardLevels, FirstRewardTakesFirstEntriesNotSmallest) {
  EXPECT_EQ(FirstRewardLevel({10, 3}, {7}), 7);
  EXPECT_EQ(FirstRewardLevel({4, 30}, {7, 2}), 4);
  EXPECT_EQ(FirstRewardLevel({}, {7}), 7);
  EXPECT_EQ(FirstRewardLevel({9}, {}), 9);
  EXPECT_EQ(FirstRewardLevel({}, {}), kNoRewardLevel);
}

TEST(RewardLevels, ListsHoldOnlyLevelItemsAndChestsAheadOfTheFirstRun) {
  const std::vector<BaseItem> tubes{{1, ItemUnlockType::Level, 0},
                                    {2, ItemUnlockType::Level, 10},
                                    {3, ItemUnlockType::Gold, 0},  // owned, no reward level
                                    {4, ItemUnlockType::Ads, 3},
                                    {5, ItemUnlockType::Level, 3}};
  const std::vector<BaseItem> themes{{111, ItemUnlockType::Level, 0}, {112, ItemUnlockType::Level, 7}};
  const std::vector<ChestItem> chests{{0, {}}, {20, {}}, {40, {}}};
  const RewardLevelLists lists = BuildRewardLevels(tubes, themes, chests);
  // Id 1 drops out for its value 0, ids 3 and 4 for their unlock type; 10 before 3 shows that
  // catalogue order is kept.
  EXPECT_EQ(lists.tubeRewardLevels, (std::vector<int32_t>{10, 3}));
  EXPECT_EQ(lists.themeRewardLevels, (std::vector<int32_t>{7}));
  EXPECT_EQ(lists.chestRewardLevels, (std::vector<int32_t>{20, 40}));
}

}  // namespace
