#pragma once
// The positions a search has met: each stored once under its key (the sorted packed
// tubes), with the position it was first reached from and its distance from the start.
// Keys live in one flat array; an open-addressing table finds them. The store counts the
// bytes it holds so that a search can stop at a memory budget instead of exhausting the
// machine.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "solver/PackedBoard.h"

using StateId = uint32_t;
inline constexpr StateId kNoState = UINT32_MAX;

class StateStore {
 public:
  explicit StateStore(size_t tubesPerState);

  struct Insert {
    StateId id;
    bool added;  // false: the key was stored before, under `id`
  };
  // Stores `key` reached from `parent` at distance `depth`, unless it is stored already.
  Insert Add(std::span<const PackedTube> key, StateId parent, uint16_t depth);

  std::span<const PackedTube> Key(StateId id) const {
    return {_keys.data() + static_cast<size_t>(id) * _width, _width};
  }
  StateId Parent(StateId id) const { return _parents[id]; }
  uint16_t Depth(StateId id) const { return _depths[id]; }
  // A shorter way to a stored position was found.
  void Relink(StateId id, StateId parent, uint16_t depth) {
    _parents[id] = parent;
    _depths[id] = depth;
  }

  size_t Size() const { return _parents.size(); }
  // Bytes held by the keys, links and table, as reserved.
  size_t Bytes() const;

 private:
  size_t Slot(std::span<const PackedTube> key) const;
  void Grow();

  size_t _width;
  std::vector<PackedTube> _keys;
  std::vector<StateId> _parents;
  std::vector<uint16_t> _depths;
  std::vector<StateId> _table;  // kNoState = free slot; size a power of two
};
