#pragma once
// What a chest pays and the one write that pays it. A chest is recorded and paid in the
// same write (the record's `chestCollection` and `tempChest` with the four counters), so
// a chest is never recorded without its contents, nor paid twice by a second opening.
#include <cstdint>
#include <vector>

#include "state/PlayerData.h"

// The first entry of a chest's `listItem`; all zero for a chest without entries.
struct ChestContents {
  int32_t undo = 0;
  int32_t hint = 0;
  int32_t addTube = 0;
  int32_t coin = 0;
};

ChestContents ContentsOf(const ChestItem& chest);
// The catalogue's chest of `level`, or nullptr.
const ChestItem* ChestOfLevel(const std::vector<ChestItem>& chests, int32_t level);
// Adds the contents to Undos, Hints, AddTubes and Coins (each announces its change).
void AddChestContents(const ChestContents& contents);
// Appends the chest to `chestCollection` (count = its level), sets `tempChest` to its
// level and pays its contents, in one write. Returns the recorded entry.
SaveDataChestItem RecordAndPayChest(const ChestItem& chest);
// Pays the contents again (the advert's doubling), in one write.
void PayChestAgain(const ChestContents& contents);
