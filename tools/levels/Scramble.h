#pragma once
// Builds one board the way the generator deals it: `colours` tubes each full of one
// colour, then `swaps` exchanges of two layers of different colours in different tubes,
// then the tubes shuffled, then `empties` empty tubes after them.

#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "solver/PourRules.h"

struct ScrambleShape {
  std::vector<int32_t> colourIds;  // the colour of each full tube before the swaps
  int empties = 0;
  int swaps = 0;
};

std::vector<PourRules::Tube> ScrambleBoard(const ScrambleShape& shape, std::mt19937& random);

// True when some tube of the board already holds a single colour to the brim: the game
// would never cork it, so a dealt board must not start with one.
bool HasCompleteTube(std::span<const PourRules::Tube> board);
