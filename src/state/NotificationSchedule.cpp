/*
 * Plans the week's reminders without touching the device. PlanWeek walks 14 time slots from
 * FirstFireTime, and each slot takes the next text from the weekday or weekend TextDraw, depending
 * on the date it falls on.
 */
#include "state/NotificationSchedule.h"

#include <algorithm>
#include <numeric>

namespace {

using namespace std::chrono;

// One text set in the order this rebuild draws from it.
struct TextDraw {
  // Held by reference, so the texts must outlive the draw.
  const std::vector<std::string>& titles;
  const std::vector<std::string>& describes;
  std::vector<int32_t> order;
  size_t position = 0;

  TextDraw(const std::vector<std::string>& titles_, const std::vector<std::string>& describes_,
           const IndexShuffle& shuffle)
      : titles(titles_), describes(describes_) {
    order.resize(std::min(titles.size(), describes.size()));
    std::iota(order.begin(), order.end(), 0);
    shuffle(order);
  }

  bool Empty() const { return order.empty(); }

  PlannedNotification Next(LocalTime fireTime) {
    // Starting over repeats the same order without a new shuffle. Callers must check Empty first,
    // as an empty order has no index to read.
    if (position >= order.size()) position = 0;
    const int32_t index = order[position++];
    return {fireTime, titles[index], describes[index]};
  }
};

bool IsWeekend(LocalTime time) {
  const weekday day{floor<days>(time)};
  return day == Saturday || day == Sunday;
}

}  // namespace

LocalTime FirstFireTime(LocalTime now) {
  const local_days today = floor<days>(now);
  const auto hour = duration_cast<hours>(now - today).count();
  // Hours count from today's midnight, so 32 is 08:00 tomorrow.
  const int offset = hour < 8 ? 8 : (hour > 18 ? 32 : 19);
  return LocalTime{today} + hours{offset};
}

std::vector<PlannedNotification> PlanWeek(LocalTime now, const NotificationTexts& texts,
                                          const IndexShuffle& shuffle) {
  // Weekday texts are shuffled before weekend ones; swapping these lines would change the result
  // of a seeded shuffle.
  TextDraw weekday(texts.weekdayTitle, texts.weekdayDescribe, shuffle);
  TextDraw weekend(texts.weekendTitle, texts.weekendDescribe, shuffle);
  std::vector<PlannedNotification> planned;
  planned.reserve(kNotificationsPerWeek);
  LocalTime fireTime = FirstFireTime(now);
  for (int j = 0; j < kNotificationsPerWeek; ++j) {
    TextDraw& draw = IsWeekend(fireTime) ? weekend : weekday;
    if (!draw.Empty()) planned.push_back(draw.Next(fireTime));
    fireTime += hours{j % 2 == 0 ? 11 : 13};
  }
  return planned;
}

std::string WeekdayName(LocalTime time) {
  static constexpr const char* kNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  return kNames[weekday{floor<days>(time)}.c_encoding()];
}
