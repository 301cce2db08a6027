// The game's local clock: the --clock text, calendar splitting, and a fixed clock that
// advances only by the frame time it is given.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/services/LocalClock.h"

namespace {

TEST(LocalClockTest, ParsesRealDatesAndRefusesTheRest) {
  const auto parsed = LocalClock::Parse("2024-02-29T23:59");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(LocalClock::Split(*parsed), (LocalDateTime{2024, 2, 29, 23, 59, 0}));
  for (const char* bad : {"2023-02-29T10:00", "2024-13-01T10:00", "2024-04-31T10:00", "2024-01-01T24:00",
                          "2024-01-01T10:60", "2024-01-01 10:00", "2024-1-01T10:00", "2024-01-01T10:00:00",
                          "+024-01-01T10:00", "", "tomorrow"}) {
    EXPECT_FALSE(LocalClock::Parse(bad)) << bad;
  }
}

TEST(LocalClockTest, AFixedClockMovesOnlyByFrameTime) {
  LocalClock clock;
  clock.Fix(*LocalClock::Parse("2024-12-31T23:59"));
  EXPECT_EQ(clock.NowFields(), (LocalDateTime{2024, 12, 31, 23, 59, 0}));
  for (int frame = 0; frame < 60 * 61; ++frame) clock.Advance(1.0 / 60.0);
  // 61 s of 1/60 s frames cross midnight and the year without drifting a second.
  EXPECT_EQ(clock.NowFields(), (LocalDateTime{2025, 1, 1, 0, 0, 1}));
  clock.Advance(-5.0);
  EXPECT_EQ(clock.NowFields().second, 1);
}

TEST(LocalClockTest, JoinUndoesSplit) {
  const LocalDateTime fields{2031, 7, 4, 8, 30, 15};
  EXPECT_EQ(LocalClock::Split(LocalClock::Join(fields)), fields);
}

TEST(LocalClockTest, AnUnfixedClockIgnoresFrameTime) {
  LocalClock clock;
  EXPECT_FALSE(clock.IsFixed());
  const LocalClock::TimePoint before = clock.Now();
  clock.Advance(3600.0);
  EXPECT_LT(clock.Now() - before, std::chrono::minutes(1));
}

}  // namespace
