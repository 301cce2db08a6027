/*
 * Runs a level's text through checks that go from cheap to costly and stop at the first failure,
 * with the solver last. The helpers return a message on failure and nothing on success, which lets
 * CheckLevelText chain them. Figures are set only for a level that passed, and VerifyDirectory
 * relies on this to sort each file into levels or failures.
 */
#include "tools/levels/Verifier.h"

#include <algorithm>
#include <map>
#include <set>

#include "solver/PackedBoard.h"
#include "state/Level.h"
#include "tools/levels/LevelFiles.h"
#include "tools/levels/Opening.h"

namespace {

std::optional<std::string> CheckCapacity(const Level& level, int capacity) {
  for (size_t i = 0; i < level.map.size(); ++i) {
    if (level.map[i].values.size() > static_cast<size_t>(capacity)) {
      return "tube " + std::to_string(i) + " holds more than " + std::to_string(capacity) + " layers";
    }
  }
  return std::nullopt;
}

// Counts layers over the whole board, since a colour may be spread over several tubes. With a
// capacity of 4, 8 layers pass and 6 fail; the capacity must not be 0, as it divides the count.
std::optional<std::string> CheckColourCounts(const Level& level, int capacity) {
  std::map<int32_t, int> layers;
  for (const LevelColumn& column : level.map) {
    for (int32_t id : column.values) {
      ++layers[id];
    }
  }
  for (const auto& [id, count] : layers) {
    if (count % capacity != 0) {
      return "colour " + std::to_string(id) + " has " + std::to_string(count) + " layers, not a multiple of " +
             std::to_string(capacity);
    }
  }
  return std::nullopt;
}

std::optional<std::string> CheckNoCompleteTube(const std::vector<PourRules::Tube>& board, int capacity) {
  for (size_t i = 0; i < board.size(); ++i) {
    if (PourRules::IsComplete(board[i].layers(), capacity)) {
      return "tube " + std::to_string(i) + " starts complete; the game would never cork it";
    }
  }
  return std::nullopt;
}

std::optional<std::string> CheckSolution(const Solution& solution, const SolverLimits& limits) {
  if (solution.status == ESolveStatus::Unsolvable) {
    return std::string("unsolvable with the tubes it starts with");
  }
  if (solution.status == ESolveStatus::BudgetReached) {
    // Shifting by 20 bits turns bytes into MB: 268435456 is shown as 256.
    return "the solver's memory budget of " + std::to_string(limits.memoryBudgetBytes >> 20) +
           " MB ran out after " + std::to_string(solution.statesStored) + " positions";
  }
  return std::nullopt;
}

// Par can be compared only with a win proven shortest; the length of any other win is just an
// upper limit on the fewest pours.
std::optional<std::string> CheckPar(const Level& level, const Solution& solution) {
  if (!solution.shortest) {
    return "no shortest win proven within " + std::to_string(solution.statesExplored) +
           " positions, so its par cannot be checked (raise --exact-states)";
  }
  const auto fewest = static_cast<int32_t>(solution.moves.size());
  // Handled before the comparison so that a par of 0 gets its own message, which also gives the
  // number to fill in.
  if (level.par == 0) {
    return "has no usable \"par\" (the fewest pours, " + std::to_string(fewest) + ")";
  }
  if (level.par != fewest) {
    return "\"par\" is " + std::to_string(level.par) + " but the fewest pours are " + std::to_string(fewest);
  }
  return std::nullopt;
}

}  // namespace

// Takes the solver's figures as they are and counts the rest from the level itself. It does not
// check that the solution belongs to the level; the caller must pass a matching pair.
LevelFigures MeasureLevel(const Level& level, const Solution& solution) {
  std::set<int32_t> colours;
  LevelFigures figures;
  figures.no = level.no;
  figures.tubes = static_cast<int>(level.map.size());
  for (const LevelColumn& column : level.map) {
    colours.insert(column.values.begin(), column.values.end());
    figures.emptyTubes += column.values.empty();
  }
  figures.colours = static_cast<int>(colours.size());
  figures.pours = solution.moves.size();
  figures.shortest = solution.shortest;
  figures.explored = solution.statesExplored;
  // A level that can't be turned into a board keeps the three opening flags false.
  if (const BoardResult board = BoardFromLevel(level); board.tubes) {
    figures.spareTubes = HasSpareTubes(*board.tubes);
    figures.longRunOnTop = HasLongRunOnTop(*board.tubes);
    figures.buriedColour = HasBuriedColour(*board.tubes);
  }
  return figures;
}

LevelCheck CheckLevelText(const std::string& text, std::optional<int32_t> expectedNo, const VerifyOptions& options) {
  LevelCheck check;
  LevelParseResult parsed = ParseLevel(text, options.colourCount);
  if (!parsed.level) {
    check.error = parsed.error;
    return check;
  }
  const Level& level = *parsed.level;
  const int capacity = options.limits.capacity;
  // Compared only when the caller knows the number, so a text without a numbered file can be
  // checked too.
  if (expectedNo && level.no != *expectedNo) {
    check.error = "\"no\" is " + std::to_string(level.no) + " but the file is level " + std::to_string(*expectedNo);
    return check;
  }
  const BoardResult board = BoardFromLevel(level);
  if (!board.tubes) {
    check.error = board.error;
  } else if (auto capacityError = CheckCapacity(level, capacity)) {
    check.error = *capacityError;
  } else if (auto countError = CheckColourCounts(level, capacity)) {
    check.error = *countError;
  } else if (auto completeError = CheckNoCompleteTube(*board.tubes, capacity)) {
    check.error = *completeError;
  } else {
    // Stored before it is judged, so the solution is there for the caller even when the win or the
    // par is then refused.
    check.solution = Solve(*board.tubes, options.limits);
    if (auto error = CheckSolution(check.solution, options.limits)) {
      check.error = *error;
    } else if (auto parError = CheckPar(level, check.solution)) {
      check.error = *parError;
    } else {
      check.figures = MeasureLevel(level, check.solution);
    }
  }
  return check;
}

VerifyReport VerifyDirectory(const std::filesystem::path& dir, const VerifyOptions& options) {
  VerifyReport report;
  // Keyed by number because a directory is listed in no particular order, while the search for
  // gaps and the report need ascending numbers.
  std::map<int32_t, std::filesystem::path> files;
  std::error_code error;
  for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    // Separate from the walk's own error: an entry whose type can't be read is passed over without
    // ending the walk.
    std::error_code kind;
    if (const auto n = LevelNumberOfFile(it->path()); n && it->is_regular_file(kind)) {
      files.emplace(*n, it->path());
    }
  }
  // An incomplete listing would make levels that exist look missing, so nothing is checked after a
  // failed walk.
  if (error) {
    report.failures.push_back(dir.string() + ": " + error.message());
    return report;
  }
  if (files.empty()) {
    report.failures.push_back(dir.string() + ": no level files (Lv_<n>.json)");
  }
  int32_t expected = 1;
  for (const auto& [n, path] : files) {
    // Reports each number skipped before this file. With files 1, 2 and 5, expected is 3 on
    // reaching 5, so 3 and 4 are reported and the next expected number is 6.
    for (; expected < n; ++expected) {
      report.failures.push_back((dir / LevelFileName(expected)).string() + ": missing");
    }
    ++expected;
    const std::optional<std::string> text = ReadTextFile(path);
    // An unreadable file gets a check without figures, so it lands among the failures like a level
    // that was refused, and the remaining files are still checked.
    LevelCheck check = text ? CheckLevelText(*text, n, options) : LevelCheck{std::nullopt, "cannot be read", {}};
    if (check.figures) {
      report.levels.push_back(*check.figures);
    } else {
      report.failures.push_back(path.string() + ": " + check.error);
    }
  }
  return report;
}
