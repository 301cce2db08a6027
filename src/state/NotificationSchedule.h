#pragma once
// The week of reminders: two a day for seven days, counted from the moment the player last
// had the game open. Pure: the caller gives the local time, the texts and the shuffle, and
// gets the 14 notifications (fewer when a text set cannot fill its days).
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Local wall-clock time, counted as a plain timeline (adding 11 hours is 11 hours on the
// clock face, as the device's date arithmetic does).
using LocalTime = std::chrono::local_seconds;

// Titles with the body text of the same index, for weekdays or for the weekend.
struct NotificationTexts {
  std::vector<std::string> weekdayTitle;
  std::vector<std::string> weekdayDescribe;
  std::vector<std::string> weekendTitle;
  std::vector<std::string> weekendDescribe;
};

struct PlannedNotification {
  LocalTime fireTime;
  std::string title;
  std::string text;
};

// Shuffles a list of indices in place (the game's seeded shuffle).
using IndexShuffle = std::function<void(std::vector<int32_t>&)>;

inline constexpr int kNotificationsPerWeek = 14;

// The first reminder: today 08:00 before 08:00, today 19:00 from 08:00 to 18:59, tomorrow
// 08:00 from 19:00 on.
LocalTime FirstFireTime(LocalTime now);

// The 14 reminders after `now`, alternating 11 and 13 hours apart. Weekend days (Saturday,
// Sunday) draw from the weekend set, other days from the weekday set, each in a shuffled
// order that starts over when used up. Only indices with both a title and a body count;
// a day whose set has none gets no reminder (its time slot stays empty).
std::vector<PlannedNotification> PlanWeek(LocalTime now, const NotificationTexts& texts,
                                          const IndexShuffle& shuffle);

// Three-letter English weekday of a local time ("Wed").
std::string WeekdayName(LocalTime time);
