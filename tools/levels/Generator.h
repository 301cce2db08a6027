#pragma once
// Deals the packaged level sequence. Levels 1 and 2 are the hand-made tutorials; every
// later level is dealt from its plan (LevelPlan.h): several candidate boards are dealt
// from one generator seeded by (seed, level number), each is solved, and the level keeps
// the candidate its plan ranks for. A candidate is kept only when the exact search proves
// its shortest solution within `maxExplored` positions, and it starts with no complete
// tube. The same seed and knobs always give the same levels.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "solver/Solver.h"
#include "state/Level.h"

struct GeneratorOptions {
  LevelGenerator knobs;
  uint32_t seed = 1;
  int paletteSize = 14;         // colour ids are drawn from 0..paletteSize-1
  int candidates = 8;           // candidates dealt and solved per level
  int attempts = 400;           // deals tried per level before giving up
  size_t maxExplored = 20'000;  // positions a candidate's proof may take
  SolverLimits limits;
};

// The knobs the packaged levels were made with.
LevelGenerator DefaultKnobs();

// The first level number that is dealt rather than hand-made.
inline constexpr int32_t kFirstDealtLevel = 3;

// The tutorial levels 1 and 2: level 1 wins with one pour; level 2 has the three tubes
// its marks point at (pick the first tube: the second takes it, the third does not).
Level TutorialLevel(int32_t n);

struct DealtLevel {
  std::optional<Level> level;
  Solution solution;
  std::string error;  // why no level could be dealt
};

// Level `n` of the sequence.
DealtLevel DealLevel(int32_t n, const GeneratorOptions& options);

// Checks the knobs and the palette against each other; the reason when they do not fit.
std::optional<std::string> CheckOptions(const GeneratorOptions& options);
