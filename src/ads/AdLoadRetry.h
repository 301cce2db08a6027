#pragma once
// When a failed advert load is tried again. Networks answer "no fill" in runs of bad luck,
// so the first retry comes soon and each further failure in a row waits twice as long, up
// to a ceiling: the kind is never left empty for the rest of the run, and a network that
// keeps failing is asked at most once per ceiling.

inline constexpr float kFirstLoadRetry_s = 10;
inline constexpr float kLongestLoadRetry_s = 320;

// Real seconds to wait after the `failures`-th failure in a row (1 for the first).
constexpr float LoadRetryDelay(int failures) {
  float delay_s = kFirstLoadRetry_s;
  for (int i = 1; i < failures && delay_s < kLongestLoadRetry_s; ++i) delay_s *= 2;
  return delay_s < kLongestLoadRetry_s ? delay_s : kLongestLoadRetry_s;
}
