/*
 * Turns a level number and a set of options into a board with its solution. For a dealt level, the
 * plan's shape goes to DealCandidate, which draws colours, scrambles a board and solves it, again
 * and again until enough boards pass or the attempts run out. One survivor is then chosen by rank
 * or by nearness to a pour count. One random generator feeds the draws of a level, so adding,
 * dropping or reordering a draw changes its later boards. The options must have passed
 * CheckOptions first, because the drawing code relies on their ranges.
 */
#include "tools/levels/Generator.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "solver/PackedBoard.h"
#include "tools/levels/LevelPlan.h"
#include "tools/levels/Opening.h"
#include "tools/levels/Scramble.h"

namespace {

constexpr size_t kFewestPours = 2;  // a dealt level never wins with a single pour

// Colour ids past a level's colour count that it may draw from: small levels keep to the
// first, most distinct colours of the palette.
constexpr int kSpareColours = 2;

// A level aiming at a number of pours weighs this many more candidates.
constexpr int kAimedCandidateFactor = 2;

// `count` distinct colour ids out of the first count + kSpareColours of the palette.
std::vector<int32_t> DrawColours(int count, int paletteSize, std::mt19937& random) {
  // Must not be below `count`, or the modulo below reaches zero; CheckOptions keeps the colour
  // range within the palette. Three colours from a palette of 14 are drawn from ids 0..4.
  const int palette = std::min(paletteSize, count + kSpareColours);
  std::vector<int32_t> ids(static_cast<size_t>(palette));
  for (int i = 0; i < palette; ++i) {
    ids[i] = i;
  }
  // A partial shuffle: slot i swaps with a random slot from i on, so an id already drawn cannot
  // come up again.
  for (int i = 0; i < count; ++i) {
    std::swap(ids[i], ids[i + static_cast<int>(random() % static_cast<uint32_t>(palette - i))]);
  }
  ids.resize(static_cast<size_t>(count));
  return ids;
}

Level ToLevel(int32_t n, const std::vector<PourRules::Tube>& board, const Solution& solution) {
  Level level;
  level.no = n;
  // Par is the length of the given solution, so it is a true minimum only when the solver proved
  // that solution shortest.
  level.par = static_cast<int32_t>(solution.moves.size());
  for (const PourRules::Tube& tube : board) {
    const PourRules::Layers layers = tube.layers();
    level.map.push_back({{layers.begin(), layers.end()}});
  }
  return level;
}

struct Candidate {
  std::vector<PourRules::Tube> board;
  Solution solution;
};

std::optional<Candidate> DealCandidate(const LevelShape& shape, const GeneratorOptions& options,
                                       std::mt19937& random) {
  std::vector<int32_t> colourIds = DrawColours(shape.colours, options.paletteSize, random);
  // With 14 colours and 16 tubes, entries 0 and 1 are repeated. The ids were shuffled, so which
  // colours double up is random too.
  for (int extra = shape.colours; extra < shape.colourTubes; ++extra) {
    colourIds.push_back(colourIds[static_cast<size_t>(extra - shape.colours)]);  // a second tube of that colour
  }
  Candidate candidate{ScrambleBoard({std::move(colourIds), shape.empties, shape.swaps}, random), {}};
  // Runs before the checks below because it moves layers between tubes and may leave the board
  // partly changed when it fails.
  if (shape.opening == EOpening::LongRunOnTop && !RaiseLongRun(candidate.board, random)) {
    return std::nullopt;
  }
  // These cheap checks come before the solver, which is the costly step.
  if (HasCompleteTube(candidate.board) || !Opens(candidate.board, shape.opening)) {
    return std::nullopt;
  }
  SolverLimits limits = options.limits;
  // Only ever lowers the caller's limit, so a smaller one still holds.
  limits.exactStateLimit = std::min(limits.exactStateLimit, options.maxExplored);
  candidate.solution = Solve(candidate.board, limits);
  const Solution& s = candidate.solution;
  if (s.status != ESolveStatus::Solved || !s.shortest || s.moves.size() < kFewestPours) {
    return std::nullopt;
  }
  return candidate;
}

// The candidate at `rank` (0 shortest .. 1 longest), fewer explored positions first
// among equals.
Candidate& PickRanked(std::vector<Candidate>& candidates, double rank) {
  std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    if (a.solution.moves.size() != b.solution.moves.size()) {
      return a.solution.moves.size() < b.solution.moves.size();
    }
    return a.solution.statesExplored < b.solution.statesExplored;
  });
  // `candidates` must not be empty, or size() - 1 wraps round. With eight candidates, rank 0.2
  // gives 1.4, which rounds to index 1, and rank 1 gives index 7.
  const auto last = static_cast<double>(candidates.size() - 1);
  return candidates[static_cast<size_t>(std::lround(rank * last))];
}

// The candidate whose shortest solution comes nearest `pours`, fewer explored positions
// first among equals.
Candidate& PickNearest(std::vector<Candidate>& candidates, int pours) {
  // The size is cast before subtracting, since an unsigned difference would wrap for solutions
  // below the target. For a target of 45, solutions of 43 and 47 pours tie at distance 2.
  auto distance = [pours](const Candidate& c) { return std::abs(static_cast<int>(c.solution.moves.size()) - pours); };
  return *std::min_element(candidates.begin(), candidates.end(), [&](const Candidate& a, const Candidate& b) {
    if (distance(a) != distance(b)) return distance(a) < distance(b);
    return a.solution.statesExplored < b.solution.statesExplored;
  });
}

}  // namespace

LevelGenerator DefaultKnobs() {
  LevelGenerator knobs;
  knobs._targetSwapRange = {3, 70};
  knobs._targetGroupRange = {3, 14};
  knobs._extraHolderRange = {1, 3};
  knobs._targetLevelCount = 1900;
  return knobs;
}

// Any number other than 1 gives level 2. Par is not set here; DealLevel fills it in from the
// solver.
Level TutorialLevel(int32_t n) {
  if (n == 1) {
    return Level{1, {{{0, 0, 0}}, {{0}}}};
  }
  return Level{2, {{{0, 1, 1}}, {{1, 1}}, {{0, 0, 0}}}};
}

std::optional<std::string> CheckOptions(const GeneratorOptions& options) {
  const LevelGenerator& k = options.knobs;
  if (k._targetGroupRange.first < 2 || k._targetGroupRange.second > options.paletteSize ||
      k._targetGroupRange.first > k._targetGroupRange.second) {
    return "colours per level must lie within 2.." + std::to_string(options.paletteSize) + ", min <= max";
  }
  if (k._extraHolderRange.first < 1 || k._extraHolderRange.first > k._extraHolderRange.second) {
    return "empty tubes per level must be at least 1, min <= max";
  }
  if (k._targetSwapRange.first < 1 || k._targetSwapRange.first > k._targetSwapRange.second) {
    return "swaps per level must be at least 1, min <= max";
  }
  if (k._targetLevelCount < 1) {
    return "the level count must be at least 1";
  }
  if (options.candidates < 1 || options.attempts < options.candidates) {
    return "candidates must be at least 1 and attempts at least as many";
  }
  return std::nullopt;
}

DealtLevel DealLevel(int32_t n, const GeneratorOptions& options) {
  if (n < kFirstDealtLevel) {
    Level level = TutorialLevel(n);
    Solution solution = Solve(*BoardFromLevel(level).tubes, options.limits);
    level.par = static_cast<int32_t>(solution.moves.size());
    return {level, std::move(solution), {}};
  }
  const LevelShape shape = PlanLevel(n, kFirstDealtLevel, options.knobs);
  // Seeding from the level number as well makes a level independent of the others, so levels can
  // be dealt in any order.
  std::seed_seq seed{options.seed, static_cast<uint32_t>(n)};
  std::mt19937 random(seed);
  std::vector<Candidate> candidates;
  // With the default eight candidates an aimed level wants 16. If the attempts run out sooner, the
  // choice is made among those found.
  const int wanted = options.candidates * (shape.targetPours > 0 ? kAimedCandidateFactor : 1);
  for (int attempt = 0; attempt < options.attempts && static_cast<int>(candidates.size()) < wanted; ++attempt) {
    if (auto candidate = DealCandidate(shape, options, random)) {
      candidates.push_back(std::move(*candidate));
    }
  }
  if (candidates.empty()) {
    return {std::nullopt, {}, "no solvable deal of " + std::to_string(shape.colours) + " colours and " +
                                  std::to_string(shape.empties) + " empty tubes in " +
                                  std::to_string(options.attempts) + " attempts"};
  }
  Candidate& kept = shape.targetPours > 0 ? PickNearest(candidates, shape.targetPours)
                                          : PickRanked(candidates, shape.rank);
  // Braced initialisers are evaluated left to right, so ToLevel reads the solution before it is
  // moved away.
  return {ToLevel(n, kept.board, kept.solution), std::move(kept.solution), {}};
}
