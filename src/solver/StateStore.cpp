/*
 * Keeps each distinct position once, with its parent and depth. The keys lie one after another in
 * a flat array, and a hash table of ids with linear probing finds them. Ids count up from 0 and
 * survive growth, whereas spans into the keys do not.
 */
#include "solver/StateStore.h"

#include <algorithm>

namespace {

// Has to be a power of two, because Slot masks the hash with size - 1; doubling keeps it one.
constexpr size_t kFirstTableSize = 1024;

uint64_t HashKey(std::span<const PackedTube> key) {
  uint64_t hash = 0x9E3779B97F4A7C15ull;
  for (PackedTube word : key) {
    hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
    hash ^= hash >> 32;
  }
  return hash;
}

}  // namespace

StateStore::StateStore(size_t tubesPerState) : _width(tubesPerState), _table(kFirstTableSize, kNoState) {}

// Gives the slot that holds the key, or the empty one where it belongs. The walk ends because Add
// keeps at least half of the table empty.
size_t StateStore::Slot(std::span<const PackedTube> key) const {
  const size_t mask = _table.size() - 1;
  size_t slot = HashKey(key) & mask;
  while (_table[slot] != kNoState && !std::equal(key.begin(), key.end(), Key(_table[slot]).begin())) {
    slot = (slot + 1) & mask;
  }
  return slot;
}

void StateStore::Grow() {
  std::vector<StateId> old(_table.size() * 2, kNoState);
  _table.swap(old);
  for (StateId id = 0; id < _parents.size(); ++id) {
    _table[Slot(Key(id))] = id;
  }
}

StateStore::Insert StateStore::Add(std::span<const PackedTube> key, StateId parent, uint16_t depth) {
  const size_t slot = Slot(key);
  if (_table[slot] != kNoState) {
    // A known key keeps its parent and depth; the caller decides whether to relink it.
    return {_table[slot], false};
  }
  const auto id = static_cast<StateId>(_parents.size());
  _keys.insert(_keys.end(), key.begin(), key.end());
  _parents.push_back(parent);
  _depths.push_back(depth);
  _table[slot] = id;
  // The 513th position makes 1026 > 1024 and doubles the table to 2048.
  if (_parents.size() * 2 > _table.size()) {
    Grow();
  }
  return {id, true};
}

size_t StateStore::Bytes() const {
  return _keys.capacity() * sizeof(PackedTube) + _parents.capacity() * sizeof(StateId) +
         _depths.capacity() * sizeof(uint16_t) + _table.capacity() * sizeof(StateId);
}
