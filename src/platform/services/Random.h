#pragma once
// The one random generator of the game (PCG32). Seeded by --seed, so a run with the same
// seed draws the same numbers on every platform; the draws never depend on the standard
// library's distributions, whose results differ between implementations.

#include <cstdint>

class Random {
 public:
  explicit Random(uint64_t seed);
  // A seed from the operating system, for runs without --seed.
  static uint64_t FreshSeed();

  uint64_t Seed() const { return _seed; }

  // Uniform int in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int32_t Range(int32_t minInclusive, int32_t maxExclusive);
  // Uniform float in [minInclusive, maxExclusive); minInclusive when the range is empty.
  float Range(float minInclusive, float maxExclusive);

  // The next raw 32 random bits.
  uint32_t Next();

 private:
  uint64_t _seed;
  uint64_t _state = 0;
  uint64_t _increment = 0;
};
