#pragma once
// The persistent counters are outside input too: another program, an old build or a
// damaged file may have left any value under their keys. Checked once at start, after the
// catalogues and the record are read, so every screen sees values that can be right.
#include <cstdint>
#include <vector>

#include "state/PlayerData.h"

// Each check logs one line for a value it replaces:
// - "Coin", "Hint", "Undo", "AddTube": negative -> 0;
// - "LevelUnlock": negative -> 0, above `maxLevelGame` -> `maxLevelGame` (the progress
//   kept as far as it can be right);
// - "TubeCurrent" / "ThemeCurrent": not a tube skin / theme of the catalogue -> the first
//   owned one in catalogue order (left alone when none is owned);
// - any of them holding text, a real or a 64-bit integer reads as its default: logged.
void CheckStoredCounters(const PlayerData& record, const std::vector<BaseItem>& tubeItems,
                         const std::vector<BaseItem>& themeItems, int32_t maxLevelGame);
