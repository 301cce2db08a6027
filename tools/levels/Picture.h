#pragma once
// A small text picture of a level's tubes, top slot first, for `decant-levels describe`:
//
//   | 3| | 1| |  | |  |
//   | 0| | 1| |  | |  |
//   | 2| | 0| |  | |  |
//   | 1| | 2| |  | |  |
//    ==   ==   ==   ==
//     0    1    2    3

#include <string>

#include "state/Level.h"

std::string DrawLevel(const Level& level);
