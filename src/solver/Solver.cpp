/*
 * Finds a win by best-first search over sorted, packed boards. SolverRun owns a Progress, which
 * holds one Search at a time: Step runs it, and End books its figures and either finishes the
 * solve or replaces an exact search that hit its position limit with a weighted one. A Search
 * keeps all its state in members, so it can pause between two positions and go on later. Since
 * sorted keys lose the tube order, the moves are worked out afterwards by replaying the found
 * positions on the real board.
 */
#include "solver/Solver.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "solver/PackedBoard.h"
#include "solver/StateStore.h"

namespace {

constexpr int kColorSlots = kMaxPackedColor + 2;  // packed bytes 0..255
constexpr int kWeightedBound = 3;                 // weight of the bound once exactness is given up
constexpr size_t kBudgetCheckEvery = 1024;        // stored positions between memory checks
constexpr size_t kClockCheckEvery = 16;           // positions taken out of the queue between clock (and stop) checks

// Layers of each colour, and how many full tubes each colour fills at the end.
struct ColorCounts {
  std::array<int, kColorSlots> layers{};
  std::array<int, kColorSlots> tubesNeeded{};
};

// Counts are indexed by the packed byte, id + 1, so they can be looked up straight from a key;
// index 0, the empty slot, stays unused. The capacity must not be 0, as it divides here.
ColorCounts CountColors(std::span<const PourRules::Tube> board, int capacity) {
  ColorCounts counts;
  for (const PourRules::Tube& tube : board) {
    for (int32_t id : tube.layers()) {
      ++counts.layers[id + 1];
    }
  }
  for (int c = 1; c < kColorSlots; ++c) {
    counts.tubesNeeded[c] = counts.layers[c] / capacity;
  }
  return counts;
}

// A won board holds each colour in full tubes only, so with capacity 4 a colour of 6 layers rules
// out a win, and so do more full tubes than the board has.
bool CountsCanWin(const ColorCounts& counts, size_t tubes, int capacity) {
  size_t needed = 0;
  for (int c = 1; c < kColorSlots; ++c) {
    if (counts.layers[c] % capacity != 0) {
      return false;
    }
    needed += static_cast<size_t>(counts.tubesNeeded[c]);
  }
  return needed <= tubes;
}

// LowerBound over a packed key: boundaries inside tubes plus surplus bottom colours.
int PackedLowerBound(std::span<const PackedTube> key, const ColorCounts& counts,
                     std::array<int, kColorSlots>& bottoms) {
  int bound = 0;
  for (PackedTube word : key) {
    const uint32_t bottom = word & 0xFF;
    ++bottoms[bottom];
    for (int k = 1; k < PourRules::kTubeSlots; ++k) {
      const uint32_t above = (word >> (8 * k)) & 0xFF;
      // Layers 1, 1, 2, 1 have two boundaries; the empty slots above the top layer count for none.
      bound += above != 0 && above != ((word >> (8 * (k - 1))) & 0xFF);
    }
  }
  for (PackedTube word : key) {
    const uint32_t bottom = word & 0xFF;
    if (bottom != 0 && bottoms[bottom] > 0) {
      // A colour at the bottom of three tubes that needs one adds 2. Zeroing its count below makes
      // its other tubes add nothing more.
      bound += std::max(0, bottoms[bottom] - counts.tubesNeeded[bottom]);
    }
    bottoms[bottom] = 0;
  }
  return bound;
}

// Sorts a key that had two of its words replaced.
void SortKey(std::vector<PackedTube>& key) {
  for (size_t i = 1; i < key.size(); ++i) {
    const PackedTube word = key[i];
    size_t j = i;
    for (; j > 0 && key[j - 1] > word; --j) {
      key[j] = key[j - 1];
    }
    key[j] = word;
  }
}

// Open positions by priority, last in first out within one priority.
class BucketQueue {
 public:
  void Push(int priority, StateId id) {
    const auto index = static_cast<size_t>(priority);
    if (index >= _buckets.size()) {
      _buckets.resize(index + 1);
    }
    _buckets[index].push_back(id);
    // No filled bucket may lie below _lowest, or Pop would miss it; a child can have a lower
    // priority than the position just taken out.
    _lowest = std::min(_lowest, index);
    ++_size;
  }
  std::optional<std::pair<int, StateId>> Pop() {
    if (_size == 0) {
      return std::nullopt;
    }
    // Ends within the buckets, because a size above 0 means that one at or above _lowest is
    // filled.
    while (_buckets[_lowest].empty()) {
      ++_lowest;
    }
    const StateId id = _buckets[_lowest].back();
    _buckets[_lowest].pop_back();
    --_size;
    return std::pair{static_cast<int>(_lowest), id};
  }
  size_t Bytes() const {
    size_t bytes = 0;
    for (const auto& bucket : _buckets) {
      bytes += bucket.capacity() * sizeof(StateId);
    }
    return bytes;
  }

 private:
  std::vector<std::vector<StateId>> _buckets;
  size_t _lowest = 0;
  size_t _size = 0;
};

enum class EOutcome { Won, Exhausted, StateLimit, MemoryLimit };

// One best-first search with priority depth + weight x bound.
class Search {
 public:
  Search(std::span<const PourRules::Tube> board, const SolverLimits& limits, int weight, size_t stateLimit)
      : _limits(limits), _weight(weight), _stateLimit(stateLimit), _counts(CountColors(board, limits.capacity)),
        _store(board.size()), _tubes(board.size()), _childKey(board.size()) {
    _layers.reserve(board.size());
    Canonicalize(board, _childKey);
    // The outcome can be dropped: the start is queued before any limit is tested, so even a limit
    // of 0 leaves Run a position to look at.
    AddState(_childKey, kNoState, 0);
  }

  // Searches on from where the last call stopped, until the search ends, `deadline`
  // passes or `stop` is raised (then nothing, and the next call goes on).
  std::optional<EOutcome> Run(SolverRun::Clock::time_point deadline, const std::atomic<bool>* stop) {
    const bool timed = deadline != SolverRun::Clock::time_point::max();
    for (size_t taken = 1;; ++taken) {
      // Counting from 1 lets 15 entries leave the queue before the first check, so a Run whose
      // deadline has passed still gets somewhere. The check comes before Pop, so a pause loses no
      // entry.
      if (taken % kClockCheckEvery == 0 && ((stop != nullptr && stop->load(std::memory_order_relaxed)) ||
                                            (timed && SolverRun::Clock::now() >= deadline))) {
        return std::nullopt;
      }
      const auto next = _queue.Pop();
      if (!next) {
        return EOutcome::Exhausted;
      }
      const StateId id = next->second;
      // A position reached again by a shorter way is queued a second time and its old entry stays.
      // With bound 3, depths 5 and then 4 give entries at 8 and 7 under weight 1; the one at 7 is
      // expanded and the one at 8 is skipped here.
      if (_closed[id] || next->first != Priority(id)) {
        continue;
      }
      _closed[id] = 1;
      ++_explored;
      LoadTubes(id);
      // The win is tested when a position leaves the queue, not when it is stored: a win just
      // stored may still have a shorter rival waiting.
      if (PourRules::IsWon(_layers, _limits.capacity)) {
        _goal = id;
        return EOutcome::Won;
      }
      // A limit can end the expansion halfway, with the position already closed and some of its
      // children never stored. Such a search cannot be resumed, and End discards it.
      if (auto ended = Expand(id)) {
        return *ended;
      }
    }
  }

  // Keys from the start to the win, start first.
  std::vector<std::vector<PackedTube>> Path() const {
    std::vector<std::vector<PackedTube>> keys;
    for (StateId id = _goal; id != kNoState; id = _store.Parent(id)) {
      const auto key = _store.Key(id);
      keys.emplace_back(key.begin(), key.end());
    }
    std::reverse(keys.begin(), keys.end());
    return keys;
  }

  size_t Explored() const { return _explored; }
  size_t Stored() const { return _store.Size(); }
  size_t Bytes() const { return _store.Bytes() + _queue.Bytes() + _closed.capacity() + _bounds.capacity(); }

 private:
  int Priority(StateId id) const { return _store.Depth(id) + _weight * _bounds[id]; }

  // The tubes come in key order, not board order, so index i here is also word i of the key.
  // _layers points into _tubes, which keeps its size, so the spans stay valid until the next load.
  void LoadTubes(StateId id) {
    const auto key = _store.Key(id);
    _layers.clear();
    for (size_t i = 0; i < key.size(); ++i) {
      _tubes[i] = UnpackTube(key[i]);
      _layers.push_back(_tubes[i].layers());
    }
  }

  // Handles a position in one of three ways: a new one is stored with its bound, an open one
  // reached by fewer pours gets the new parent and depth, and any other is dropped. Closed
  // positions are not reopened; under weight 1 they already have their least depth, since one pour
  // lowers the bound by at most one.
  std::optional<EOutcome> AddState(const std::vector<PackedTube>& key, StateId parent, uint16_t depth) {
    const StateStore::Insert insert = _store.Add(key, parent, depth);
    if (insert.added) {
      // Ids are given out in order from 0, so _closed and _bounds must grow by one entry with
      // every position added.
      _closed.push_back(0);
      _bounds.push_back(static_cast<uint8_t>(PackedLowerBound(key, _counts, _bottoms)));
    } else if (_closed[insert.id] || depth >= _store.Depth(insert.id)) {
      return std::nullopt;
    } else {
      _store.Relink(insert.id, parent, depth);
    }
    _queue.Push(Priority(insert.id), insert.id);
    if (_store.Size() > _stateLimit) {
      return EOutcome::StateLimit;
    }
    // Adding up the bytes walks all buckets, so it is done only at multiples of 1024 positions;
    // memory can pass the budget somewhat between two checks.
    if (_store.Size() % kBudgetCheckEvery == 0 && Bytes() > _limits.memoryBudgetBytes) {
      return EOutcome::MemoryLimit;
    }
    return std::nullopt;
  }

  std::optional<EOutcome> Expand(StateId id) {
    const auto stored = _store.Key(id);  // moves when the store grows: work on a copy
    _parentKey.assign(stored.begin(), stored.end());
    const auto depth = static_cast<uint16_t>(_store.Depth(id) + 1);
    for (size_t from = 0; from < _tubes.size(); ++from) {
      const PourRules::Tube& source = _tubes[from];
      if (source.count == 0 || PourRules::IsComplete(source.layers(), _limits.capacity)) {
        continue;
      }
      const bool oneColor = PourRules::GetTopRun(source.layers()).length == source.count;
      bool triedEmpty = false;
      for (size_t to = 0; to < _tubes.size(); ++to) {
        const PourRules::Tube& target = _tubes[to];
        const int amount = from == to ? 0 : PourRules::PourAmount(source.layers(), target.layers(), _limits.capacity);
        // Pouring a tube of one colour into an empty one turns {3}, {} into {}, {3}, and both sort
        // to the words 0, 4.
        if (amount == 0 || (target.count == 0 && (oneColor || triedEmpty))) {
          continue;
        }
        triedEmpty = triedEmpty || target.count == 0;
        // Pours on copies, because _tubes must keep the parent's layers for the remaining pairs.
        PourRules::Tube poured = source;
        PourRules::Tube filled = target;
        PourRules::ApplyPour(poured, filled, amount);
        _childKey = _parentKey;
        _childKey[from] = PackTube(poured);
        _childKey[to] = PackTube(filled);
        SortKey(_childKey);
        if (auto stop = AddState(_childKey, id, depth)) {
          return stop;
        }
      }
    }
    return std::nullopt;
  }

  // Only a reference, so the limits must outlive the search; Progress passes its own copy.
  const SolverLimits& _limits;
  int _weight;
  size_t _stateLimit;
  ColorCounts _counts;
  StateStore _store;
  BucketQueue _queue;
  std::vector<uint8_t> _closed;
  std::vector<uint8_t> _bounds;
  std::array<int, kColorSlots> _bottoms{};
  std::vector<PourRules::Tube> _tubes;
  std::vector<PourRules::Layers> _layers;
  std::vector<PackedTube> _parentKey;
  std::vector<PackedTube> _childKey;
  StateId _goal = kNoState;
  size_t _explored = 0;
};

// The pour, in board order, that turns `tubes` into the position `next`; applies it.
std::optional<Move> FindMove(std::vector<PourRules::Tube>& tubes, const std::vector<PackedTube>& next, int capacity) {
  std::vector<PourRules::Tube> trial;
  std::vector<PackedTube> key;
  for (int from = 0; from < static_cast<int>(tubes.size()); ++from) {
    for (int to = 0; to < static_cast<int>(tubes.size()); ++to) {
      const int amount = from == to ? 0 : PourRules::PourAmount(tubes[from].layers(), tubes[to].layers(), capacity);
      if (amount == 0) {
        continue;
      }
      trial = tubes;
      PourRules::ApplyPour(trial[from], trial[to], amount);
      Canonicalize(trial, key);
      if (key == next) {
        tubes.swap(trial);
        return Move{from, to};
      }
    }
  }
  return std::nullopt;
}

// The pours, in board order, that lead through the positions `keys` from `board`.
std::vector<Move> MovesAlong(std::span<const PourRules::Tube> board,
                             const std::vector<std::vector<PackedTube>>& keys, int capacity) {
  std::vector<PourRules::Tube> tubes(board.begin(), board.end());
  std::vector<Move> moves;
  // The first key is the board itself and needs no pour, so a board that is already won gives no
  // moves.
  for (size_t step = 1; step < keys.size(); ++step) {
    if (const auto move = FindMove(tubes, keys[step], capacity)) {
      moves.push_back(*move);
    }
  }
  return moves;
}

}  // namespace

int LowerBound(std::span<const PourRules::Tube> board, int capacity) {
  std::vector<PackedTube> key;
  Canonicalize(board, key);
  std::array<int, kColorSlots> bottoms{};
  return PackedLowerBound(key, CountColors(board, capacity), bottoms);
}

// The search under way: the exact one first, then, past its position limit, the weighted one.
struct SolverRun::Progress {
  // The board is copied, so the caller's span need not outlive the constructor.
  Progress(std::span<const PourRules::Tube> start, const SolverLimits& given) : board(start.begin(), start.end()), limits(given) {}

  // Adds the figures of the search that ended to the solution and, on a win, its moves;
  // starts the weighted search when the exact one ran out of positions.
  void End(EOutcome outcome) {
    solution.statesExplored += search->Explored();
    solution.statesStored = search->Stored();
    solution.peakBytes = std::max(solution.peakBytes, search->Bytes());
    if (outcome == EOutcome::Won) {
      solution.status = ESolveStatus::Solved;
      if (limits.wantMoves) {
        solution.moves = MovesAlong(board, search->Path(), limits.capacity);
      }
    }
    const bool exact = weight == 1;
    // Dropped only after its path and figures have been read, and before a second search is made,
    // so two stores are never held at once.
    search.reset();
    if (exact) {
      solution.shortest = outcome == EOutcome::Won;
    }
    if (exact && outcome == EOutcome::StateLimit) {
      weight = kWeightedBound;
      // SIZE_MAX leaves the memory budget as the only limit on the weighted search. An exhausted
      // search matches neither branch and keeps the default status, Unsolvable.
      search = std::make_unique<Search>(board, limits, weight, SIZE_MAX);
    } else if (outcome == EOutcome::MemoryLimit) {
      solution.status = ESolveStatus::BudgetReached;
    }
  }

  std::vector<PourRules::Tube> board;
  SolverLimits limits;
  Solution solution;
  int weight = 1;
  std::unique_ptr<Search> search;  // none once the solve has ended
};

SolverRun::SolverRun(std::span<const PourRules::Tube> board, const SolverLimits& limits)
    : _progress(std::make_unique<Progress>(board, limits)) {
  // Some colour that cannot fill whole tubes means no win exists: nothing to search.
  if (CountsCanWin(CountColors(board, limits.capacity), board.size(), limits.capacity)) {
    // Without a search, Step returns true at once and the result keeps its default, Unsolvable,
    // with no positions explored.
    _progress->search = std::make_unique<Search>(_progress->board, _progress->limits, 1, limits.exactStateLimit);
  }
}

// Defined here because the unique_ptr needs the complete Progress to delete it.
SolverRun::~SolverRun() = default;

bool SolverRun::Step(Clock::time_point deadline, const std::atomic<bool>* stop) {
  Progress& progress = *_progress;
  // When End starts the weighted search, the same Step carries on with it under the same deadline.
  // Once the solve has ended, further calls just return true.
  while (progress.search) {
    const std::optional<EOutcome> outcome = progress.search->Run(deadline, stop);
    if (!outcome) {
      return false;
    }
    progress.End(*outcome);
  }
  return true;
}

// Before Step has returned true the status may read Unsolvable merely because that is its default.
const Solution& SolverRun::Result() const { return _progress->solution; }

Solution Solve(std::span<const PourRules::Tube> board, const SolverLimits& limits) {
  SolverRun run(board, limits);
  run.Step();
  return run.Result();
}
