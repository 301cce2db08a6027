#pragma once
// Checks level texts the way the game will meet them, and measures their difficulty.
// A level passes when it parses (valid colour ids, no tube over capacity, at least one
// tube), its "no" matches its file, every colour fills whole tubes, no tube starts
// complete (the game corks only tubes completed by a pour, so such a tube would keep the
// level from ever being won), the solver finds a win with the tubes it starts with and
// proves it shortest, and the level's "par" is that win's number of pours.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "solver/Solver.h"
#include "state/Level.h"

struct VerifyOptions {
  int colourCount = 14;  // entries of the settings' ColorBottles
  SolverLimits limits;   // limits.capacity: the settings' MaxCellLiquidTube
};

// Difficulty figures of one level.
struct LevelFigures {
  int32_t no = 0;
  int colours = 0;
  int tubes = 0;
  int emptyTubes = 0;
  size_t pours = 0;      // length of the solution found
  bool shortest = false;  // the solution is proven shortest
  size_t explored = 0;    // positions the solver expanded
  // How the board opens (Opening.h).
  bool spareTubes = false;
  bool longRunOnTop = false;
  bool buriedColour = false;
};

// The figures of a level and the solution found for it.
LevelFigures MeasureLevel(const Level& level, const Solution& solution);

struct LevelCheck {
  std::optional<LevelFigures> figures;  // set when the level passed
  std::string error;                    // why it failed
  Solution solution;
};

// Checks one level text; `expectedNo` is the number its file name gives, if any.
LevelCheck CheckLevelText(const std::string& text, std::optional<int32_t> expectedNo, const VerifyOptions& options);

struct VerifyReport {
  std::vector<LevelFigures> levels;   // the levels that passed, by number
  std::vector<std::string> failures;  // "<file>: <reason>", one per failed or missing level
};

// Checks every "Lv_<n>.json" in `dir`; the numbers must run from 1 without gaps.
VerifyReport VerifyDirectory(const std::filesystem::path& dir, const VerifyOptions& options);
