#pragma once
// The difficulty curve of the level sequence: for each generated level, how many colours,
// empty tubes and layer swaps its board is dealt with, and how its candidate boards are
// ranked. Difficulty rises with the level number and rides a ten-level wave whose low
// points are breathers: smaller, easier boards between the hard ones.
//
// Boards are full size by level 1000. From kAimedFrom on the plan no longer grows the
// board's shape but aims each level at a number of pours of its shortest solution, rising
// gently to the last level, with peaks and breathers around it; such boards may give a
// colour two tubes, and each opens in its own way (Opening.h).

#include <cstdint>

#include "state/Level.h"
#include "tools/levels/Opening.h"

// The first level whose plan aims at a number of pours.
inline constexpr int32_t kAimedFrom = 1001;

struct LevelShape {
  int colours = 0;
  int colourTubes = 0;  // full tubes dealt; past `colours` the first colours get a second tube
  int empties = 0;
  int swaps = 0;
  // Which of the dealt candidates the level keeps, ranked by shortest solution: 0 the
  // shortest (breathers), 1 the longest (peaks of the wave); ordinary levels move from
  // the shorter towards the longer ones along the sequence.
  double rank = 0.5;
  bool breather = false;
  // Pours the level's shortest solution aims at; 0: the level keeps its ranked candidate.
  int targetPours = 0;
  EOpening opening = EOpening::Plain;
};

// Plan of level `n`, for generated levels first..knobs._targetLevelCount. The knob ranges
// give the values at the easiest and the hardest point of the curve.
LevelShape PlanLevel(int32_t n, int32_t first, const LevelGenerator& knobs);
