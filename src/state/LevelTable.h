#pragma once
// The level table: every packaged level text read once at start-up, keyed by the number
// of the resource "levels/Lv_<n>" it came from.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "state/Level.h"

// Finds a packaged text resource by name ("levels/Lv_12"); nothing when there is none.
using TextLookup = std::function<std::optional<std::string>(const std::string&)>;

// Name of the resource that holds level n: "levels/Lv_" and n in decimal.
std::string LevelResourceName(int32_t n);

struct LevelTable {
  std::map<int32_t, Level> levels;  // key = n of the resource "levels/Lv_<n>"
  int32_t totalLevel = 0;           // how many resources LoadLevel tries (1..totalLevel)

  // Reads "levels/Lv_1" .. "levels/Lv_<totalLevel>" into `levels` under their n (even
  // when a text's "no" differs). A missing resource is skipped silently; a refused text
  // is skipped with a log line naming the resource and the reason.
  void LoadLevel(const TextLookup& lookup, int colourCount);

  // The level under key `no`, or nullptr. The record is shared: callers only read it.
  const Level* GetLevel(int32_t no) const;
};
