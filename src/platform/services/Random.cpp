/*
 * Steps a 64-bit state linearly and scrambles each 32-bit output from the state before the step.
 * Both Range overloads draw through Next, so one sequence serves all draws and a repeated run must
 * make the same calls in the same order.
 */
#include "platform/services/Random.h"

#include <cmath>
#include <random>

// The low bit is forced to 1 because the generator reaches its full period only with an odd
// increment.
Random::Random(uint64_t seed) : _seed(seed), _increment((seed << 1u) | 1u) {
  Next();
  _state += seed;
  Next();
}

uint64_t Random::FreshSeed() {
  std::random_device device;
  return (static_cast<uint64_t>(device()) << 32u) | device();
}

uint32_t Random::Next() {
  const uint64_t old = _state;
  _state = old * 6364136223846793005ULL + _increment;
  const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rotation = static_cast<uint32_t>(old >> 59u);
  // The mask turns a shift of 32 into 0 when the rotation is 0; shifting by the full width would
  // be undefined.
  return (xorshifted >> rotation) | (xorshifted << ((32u - rotation) & 31u));
}

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, since the difference can exceed int32_t: the full range gives 4294967295.
  const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Lemire's multiply-and-reject: unbiased without a division in the common case.
  uint64_t product = static_cast<uint64_t>(Next()) * span;
  auto low = static_cast<uint32_t>(product);
  if (low < span) {
    // This is 2^32 mod span. For span 6 it is 4, so low words 0 to 3 are redrawn.
    const uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      product = static_cast<uint64_t>(Next()) * span;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<int32_t>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(product >> 32u));
}

float Random::Range(float minInclusive, float maxExclusive) {
  // Written as a negation so that a NaN bound also ends here.
  if (!(maxExclusive > minInclusive)) return minInclusive;
  const float unit = static_cast<float>(Next() >> 8u) * (1.0f / 16777216.0f);  // [0, 1) in 2^-24 steps
  const float value = minInclusive + (maxExclusive - minInclusive) * unit;
  // Rounding can land on the upper bound; keep the range half-open.
  return value < maxExclusive ? value : std::nextafter(maxExclusive, minInclusive);
}
