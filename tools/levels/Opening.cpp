/*
 * Tests whether a board starts in a given way and, for the long run, rearranges a board so that it
 * does. Opens picks the test for an opening, while RaiseLongRun edits the board in place and then
 * applies the same long-run test to its result. Slots count from the bottom, so a tube's top layer
 * is at count - 1.
 */
#include "tools/levels/Opening.h"

#include <algorithm>
#include <map>
#include <optional>

namespace {

// Layers above slot `slot` of `tube`.
int Depth(const PourRules::Tube& tube, int slot) { return tube.count - 1 - slot; }

// A slot of colour `colour` outside tube `skip`, or nothing.
std::optional<std::pair<size_t, int>> FindLayer(std::span<PourRules::Tube> board, int32_t colour, size_t skip) {
  for (size_t t = 0; t < board.size(); ++t) {
    if (t == skip) continue;
    for (int s = 0; s < board[t].count; ++s) {
      if (board[t].slots[s] == colour) return std::pair{t, s};
    }
  }
  return std::nullopt;
}

}  // namespace

const char* OpeningName(EOpening opening) {
  switch (opening) {
    case EOpening::SpareTubes: return "spare tubes";
    case EOpening::LongRunOnTop: return "long run on top";
    case EOpening::BuriedColour: return "buried colour";
    case EOpening::Plain: break;
  }
  return "plain";
}

bool HasSpareTubes(std::span<const PourRules::Tube> board) {
  return std::count_if(board.begin(), board.end(), [](const PourRules::Tube& t) { return t.count == 0; }) >=
         kSpareTubes;
}

bool HasLongRunOnTop(std::span<const PourRules::Tube> board) {
  return std::any_of(board.begin(), board.end(), [](const PourRules::Tube& tube) {
    // A complete tube is one long run as well, but it does not count.
    return PourRules::GetTopRun(tube.layers()).length >= kLongRun && !PourRules::IsComplete(tube.layers());
  });
}

bool HasBuriedColour(std::span<const PourRules::Tube> board) {
  std::map<int32_t, bool> buried;  // colour -> every layer seen so far lies deep enough
  for (const PourRules::Tube& tube : board) {
    for (int s = 0; s < tube.count; ++s) {
      // try_emplace leaves an existing flag alone, so one layer too near the top rules its colour
      // out for good.
      auto [entry, added] = buried.try_emplace(tube.slots[s], true);
      entry->second = entry->second && Depth(tube, s) >= kBuriedUnder;
    }
  }
  return std::any_of(buried.begin(), buried.end(), [](const auto& entry) { return entry.second; });
}

bool Opens(std::span<const PourRules::Tube> board, EOpening opening) {
  switch (opening) {
    case EOpening::SpareTubes: return HasSpareTubes(board);
    case EOpening::LongRunOnTop: return HasLongRunOnTop(board);
    case EOpening::BuriedColour: return HasBuriedColour(board);
    case EOpening::Plain: break;
  }
  return true;
}

bool RaiseLongRun(std::vector<PourRules::Tube>& board, std::mt19937& random) {
  std::vector<size_t> full;
  for (size_t t = 0; t < board.size(); ++t) {
    if (board[t].count == PourRules::kTubeSlots) full.push_back(t);
  }
  // Also guards the modulo below against zero.
  if (full.empty()) return false;
  PourRules::Tube& tube = board[full[random() % full.size()]];
  const size_t index = static_cast<size_t>(&tube - board.data());
  const int top = tube.count - 1;
  const int32_t colour = tube.slots[top];
  // The top layer already counts towards the run, so only the kLongRun - 1 slots beneath it are
  // filled.
  for (int s = top - 1; s > top - kLongRun; --s) {
    if (tube.slots[s] == colour) continue;
    const auto other = FindLayer(board, colour, index);
    // Earlier swaps are not undone, so the caller must drop the board on false.
    if (!other) return false;
    // Swapping rather than overwriting keeps the number of layers of each colour unchanged.
    std::swap(tube.slots[s], board[other->first].slots[other->second]);
  }
  // Still false if the swaps made the tube complete and no other tube has a long run.
  return HasLongRunOnTop(board);
}
