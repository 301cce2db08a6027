#pragma once
// Counts heap allocations made through the global operator new (linked into every
// benchmark), so a benchmark can report allocations per iteration:
//
//   const auto before = AllocCounter::count();
//   ...steady work...
//   state.counters["allocs_per_frame"] = AllocCounter::count() - before;

#include <cstdint>

class AllocCounter {
 public:
  // Allocations since the program started (every thread).
  static std::uint64_t count();
};
