#pragma once
// The difficulty curve of the level sequence: for each generated level, how many colours,
// empty tubes and layer swaps its board is dealt with, and how its candidate boards are
// ranked. Difficulty rises with the level number and rides a ten-level wave whose low
// points are breathers: smaller, easier boards between the hard ones.

#include <cstdint>

#include "state/Level.h"

struct LevelShape {
  int colours = 0;
  int empties = 0;
  int swaps = 0;
  // Which of the dealt candidates the level keeps, ranked by shortest solution: 0 the
  // shortest (breathers), 1 the longest (peaks of the wave); ordinary levels move from
  // the shorter towards the longer ones along the sequence.
  double rank = 0.5;
  bool breather = false;
};

// Plan of level `n`, for generated levels first..knobs._targetLevelCount. The knob ranges
// give the values at the easiest and the hardest point of the curve.
LevelShape PlanLevel(int32_t n, int32_t first, const LevelGenerator& knobs);
