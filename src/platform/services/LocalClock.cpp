/*
 * Gives the local date and time, either from the system clock or from a fixed start plus the frame
 * time added so far. Local times are held as milliseconds on a time line without a zone, and Split
 * and Join convert between that and calendar fields. Fix has to come before Advance, which does
 * nothing while the clock follows the system.
 */
#include "platform/services/LocalClock.h"

#include <charconv>
#include <cmath>
#include <ctime>

namespace chrono = std::chrono;

namespace {

// Reads exactly `width` digits at `at`; nullopt when they are not all digits.
std::optional<int> Digits(std::string_view text, size_t at, size_t width) {
  int value = 0;
  const char* begin = text.data() + at;
  const auto [end, error] = std::from_chars(begin, begin + width, value);
  if (error != std::errc() || end != begin + width) return std::nullopt;
  return value;
}

LocalClock::TimePoint SystemLocalNow() {
  const auto now = chrono::system_clock::now();
  const std::time_t seconds = chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto sinceEpoch = chrono::duration_cast<chrono::milliseconds>(now.time_since_epoch());
  // tm_gmtoff is the zone's offset at this very moment, daylight saving included: 12:00 UTC with
  // an offset of 3600 becomes 13:00 local.
  return LocalClock::TimePoint(sinceEpoch + chrono::seconds(local.tm_gmtoff));
}

}  // namespace

std::optional<LocalClock::TimePoint> LocalClock::Parse(std::string_view text) {
  // The length is tested first, so the indexing here and the fixed positions read below stay
  // inside the text.
  if (text.size() != 16 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':') {
    return std::nullopt;
  }
  const auto year = Digits(text, 0, 4);
  const auto month = Digits(text, 5, 2);
  const auto day = Digits(text, 8, 2);
  const auto hour = Digits(text, 11, 2);
  const auto minute = Digits(text, 14, 2);
  if (!year || !month || !day || !hour || !minute || *hour > 23 || *minute > 59) return std::nullopt;
  const chrono::year_month_day date{chrono::year(*year), chrono::month(static_cast<unsigned>(*month)),
                                    chrono::day(static_cast<unsigned>(*day))};
  // Join would not refuse a day the month lacks: it would carry 2026-02-30 over to 2 March.
  if (!date.ok()) return std::nullopt;
  return Join({*year, *month, *day, *hour, *minute, 0});
}

LocalDateTime LocalClock::Split(TimePoint time) {
  // Rounding down, not towards zero, keeps the time of day from going negative before 1970: one
  // second before the epoch is 1969-12-31 23:59:59.
  const auto days = chrono::floor<chrono::days>(time);
  const chrono::year_month_day date(days);
  const chrono::hh_mm_ss clock(chrono::floor<chrono::seconds>(time - days));
  return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day())), static_cast<int>(clock.hours().count()),
          static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count())};
}

LocalClock::TimePoint LocalClock::Join(const LocalDateTime& fields) {
  const chrono::local_days days{chrono::year(fields.year) / chrono::month(static_cast<unsigned>(fields.month)) /
                                chrono::day(static_cast<unsigned>(fields.day))};
  return TimePoint(days) + chrono::hours(fields.hour) + chrono::minutes(fields.minute) +
         chrono::seconds(fields.second);
}

void LocalClock::Fix(TimePoint start) {
  _fixed = true;
  _start = start;
  _advanced_s = 0.0;
}

void LocalClock::Advance(double realDelta_s) {
  if (_fixed && realDelta_s > 0.0) _advanced_s += realDelta_s;
}

LocalClock::TimePoint LocalClock::Now() const {
  if (!_fixed) return SystemLocalNow();
  // Rounding happens only here, on the sum. Sixty frames of 1/60 s give 1000 ms, whereas rounding
  // each frame to 17 ms would give 1020.
  return _start + chrono::milliseconds(std::llround(_advanced_s * 1000.0));
}
