/*
 * Fills the level table by trying each resource number in turn and answers lookups from it. Set
 * totalLevel before calling LoadLevel; at 0 nothing is read.
 */
#include "state/LevelTable.h"

#include "platform/services/Log.h"

std::string LevelResourceName(int32_t n) { return "levels/Lv_" + std::to_string(n); }

void LevelTable::LoadLevel(const TextLookup& lookup, int colourCount) {
  for (int32_t n = 1; n <= totalLevel; ++n) {
    const std::string resource = LevelResourceName(n);
    const std::optional<std::string> text = lookup(resource);
    if (!text) {
      continue;
    }
    LevelParseResult parsed = ParseLevel(*text, colourCount);
    if (!parsed.level) {
      Log::Warn("LevelTable: refused " + resource + ": " + parsed.error);
      continue;
    }
    // On a repeated load this replaces the old level, whereas a skipped number keeps its earlier
    // entry.
    levels.insert_or_assign(n, std::move(*parsed.level));
  }
}

const Level* LevelTable::GetLevel(int32_t no) const {
  const auto found = levels.find(no);
  return found == levels.end() ? nullptr : &found->second;
}
