#pragma once
// The local wall-clock date and time of the game. It follows the system clock, unless a
// start is fixed (the driver's --clock); from then on it advances only by the real frame
// time handed to Advance(), so a headless run sees the same dates every time.

#include <chrono>
#include <optional>
#include <string_view>

// A local date and time split into its calendar fields.
struct LocalDateTime {
  int year = 1970;
  int month = 1;   // 1..12
  int day = 1;     // 1..31
  int hour = 0;    // 0..23
  int minute = 0;  // 0..59
  int second = 0;  // 0..59

  bool operator==(const LocalDateTime&) const = default;
};

class LocalClock {
 public:
  using TimePoint = std::chrono::local_time<std::chrono::milliseconds>;

  // Reads "YYYY-MM-DDTHH:MM" (a real calendar date, 24-hour time); nullopt otherwise.
  static std::optional<TimePoint> Parse(std::string_view text);
  static LocalDateTime Split(TimePoint time);
  static TimePoint Join(const LocalDateTime& fields);

  // Fixes the clock at `start`; it then moves only through Advance().
  void Fix(TimePoint start);
  bool IsFixed() const { return _fixed; }
  // Called once per frame with the real frame time; moves a fixed clock forward.
  void Advance(double realDelta_s);

  TimePoint Now() const;
  LocalDateTime NowFields() const { return Split(Now()); }

 private:
  bool _fixed = false;
  TimePoint _start{};
  double _advanced_s = 0.0;
};
