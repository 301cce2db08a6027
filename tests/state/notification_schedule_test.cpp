/*
 * Checks how a week of reminders is laid out from a given local time: FirstFireTime picks the next
 * free slot, and PlanWeek continues from there, taking titles and bodies from separate weekday and
 * weekend lists. The tests pass fixed dates and a replacement for the shuffle, so neither the
 * clock nor a random generator can change a result. The numbered texts carry a prefix for their
 * list and their index in it, which lets an expectation name the exact entry a reminder took.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/services/LocalNotifications.h"
#include "state/NotificationSchedule.h"

namespace {

using namespace std::chrono;

// Adds the time of day to a calendar day without any time zone, so the results do not depend on
// where the tests run.
LocalTime At(int y, unsigned m, unsigned d, int hour, int minute) {
  return LocalTime{local_days{year{y} / month{m} / day{d}}} + hours{hour} + minutes{minute};
}

NotificationTexts Texts(size_t weekdays, size_t weekends) {
  NotificationTexts texts;
  for (size_t i = 0; i < weekdays; ++i) {
    texts.weekdayTitle.push_back("wd" + std::to_string(i));
    texts.weekdayDescribe.push_back("wd body " + std::to_string(i));
  }
  for (size_t i = 0; i < weekends; ++i) {
    texts.weekendTitle.push_back("we" + std::to_string(i));
    texts.weekendDescribe.push_back("we body " + std::to_string(i));
  }
  return texts;
}

// Stands in for the shuffle and leaves the indices ascending, so text 0 is used first; Reverse
// makes the highest index come first instead.
void KeepOrder(std::vector<int32_t>&) {}
void Reverse(std::vector<int32_t>& order) { std::reverse(order.begin(), order.end()); }

struct FirstCase {
  LocalTime now;
  LocalTime first;
};

// The rows sit on both sides of each limit: a slot that falls exactly on the current minute counts
// as passed, so 08:00 gives 19:00 and 19:00 gives 08:00 on the next day.
TEST(NotificationSchedule, FirstFireTimeByHourOfDay) {
  const FirstCase cases[] = {
      {At(2026, 12, 23, 0, 0), At(2026, 12, 23, 8, 0)},
      {At(2026, 12, 23, 7, 59), At(2026, 12, 23, 8, 0)},
      {At(2026, 12, 23, 8, 0), At(2026, 12, 23, 19, 0)},
      {At(2026, 12, 23, 18, 59), At(2026, 12, 23, 19, 0)},
      {At(2026, 12, 23, 19, 0), At(2026, 12, 24, 8, 0)},
      {At(2026, 12, 31, 23, 30), At(2027, 1, 1, 8, 0)},  // over the year's end
  };
  for (const FirstCase& c : cases)
    EXPECT_EQ(FormatLocalMinutes(FirstFireTime(c.now)), FormatLocalMinutes(c.first)) << FormatLocalMinutes(c.now);
}

TEST(NotificationSchedule, WednesdayMorningGivesTwoADayForAWeek) {
  const auto week = PlanWeek(At(2026, 12, 23, 7, 59), Texts(5, 2), KeepOrder);
  // Two slots on each of seven days make 14, so the last one is the evening of the 29th, not of
  // the 30th.
  ASSERT_EQ(week.size(), 14u);
  EXPECT_EQ(FormatLocalMinutes(week[0].fireTime), "2026-12-23T08:00");
  EXPECT_EQ(WeekdayName(week[0].fireTime), "Wed");
  EXPECT_EQ(week[0].title.substr(0, 2), "wd");
  EXPECT_EQ(FormatLocalMinutes(week[1].fireTime), "2026-12-23T19:00");
  EXPECT_EQ(FormatLocalMinutes(week[13].fireTime), "2026-12-29T19:00");
  for (size_t j = 0; j < week.size(); ++j) {
    const std::string day = WeekdayName(week[j].fireTime);
    const bool weekend = day == "Sat" || day == "Sun";
    EXPECT_EQ(week[j].title.substr(0, 2), weekend ? "we" : "wd") << j;
  }
}

TEST(NotificationSchedule, EveningStartAlternatesNineteenAndSix) {
  const auto week = PlanWeek(At(2026, 12, 23, 12, 0), Texts(5, 2), KeepOrder);
  ASSERT_EQ(week.size(), 14u);
  EXPECT_EQ(FormatLocalMinutes(week[0].fireTime), "2026-12-23T19:00");
  // The gaps alternate between 11 and 13 hours from the first slot: 19:00 plus 11 hours is 06:00,
  // plus 13 is 19:00 again. A start at 08:00 meets 19:00 and 08:00 by the same steps.
  EXPECT_EQ(FormatLocalMinutes(week[1].fireTime), "2026-12-24T06:00");
  EXPECT_EQ(FormatLocalMinutes(week[2].fireTime), "2026-12-24T19:00");
}

TEST(NotificationSchedule, WeekendTakesItsOwnTextsAndLeavesTheWeekdayRotationAlone) {
  // Friday 20:00: the first reminder is Saturday 08:00.
  const auto week = PlanWeek(At(2026, 12, 25, 20, 0), Texts(5, 3), Reverse);
  ASSERT_EQ(week.size(), 14u);
  EXPECT_EQ(FormatLocalMinutes(week[0].fireTime), "2026-12-26T08:00");
  // Four weekend reminders in a row: the three shuffled indices, then the first again.
  const std::vector<std::string> weekend{week[0].title, week[1].title, week[2].title, week[3].title};
  EXPECT_EQ(weekend, (std::vector<std::string>{"we2", "we1", "we0", "we2"}));
  EXPECT_EQ(week[0].text, "we body 2");
  // Monday morning starts the weekday order from its beginning.
  EXPECT_EQ(WeekdayName(week[4].fireTime), "Mon");
  // Reversed, the weekday order is 4, 3, 2, 1, 0. A position shared with the four weekend
  // reminders would already stand at 4 and give wd0 here.
  EXPECT_EQ(week[4].title, "wd4");
  EXPECT_EQ(week[5].title, "wd3");
}

TEST(NotificationSchedule, IncompleteTextSetsScheduleWhatTheyCan) {
  NotificationTexts shortBodies = Texts(5, 2);
  // Five titles now face two bodies, and a title without a body must not be scheduled, so wd0 and
  // wd1 repeat through the week.
  shortBodies.weekdayDescribe.resize(2);  // only two weekday titles have a body
  const auto week = PlanWeek(At(2026, 12, 23, 7, 0), shortBodies, KeepOrder);
  ASSERT_EQ(week.size(), 14u);
  for (const PlannedNotification& n : week)
    EXPECT_TRUE(n.title == "wd0" || n.title == "wd1" || n.title.substr(0, 2) == "we") << n.title;

  // No weekend titles: the four weekend slots stay empty, the weekdays are all kept.
  const auto noWeekend = PlanWeek(At(2026, 12, 23, 7, 0), Texts(5, 0), KeepOrder);
  // 14 slots less the morning and evening of Saturday and Sunday leave 10.
  EXPECT_EQ(noWeekend.size(), 10u);
  for (const PlannedNotification& n : noWeekend) EXPECT_NE(WeekdayName(n.fireTime), "Sat");

  EXPECT_TRUE(PlanWeek(At(2026, 12, 23, 7, 0), Texts(0, 0), KeepOrder).empty());
}

}  // namespace
