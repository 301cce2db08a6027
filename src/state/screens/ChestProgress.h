#pragma once
// The menu's chest progress: how far the player has come from the chest reached last
// toward the next one. Pure, so the menu and its tests share one truth.
#include <cstdint>
#include <string>
#include <vector>

#include "state/PlayerData.h"

struct ChestProgress {
  bool visible = false;  // a chest is still ahead; the bar is hidden otherwise
  float fill = 0;        // 0..1 of the way from the last chest to the next
  std::string text;      // "<percent>%", the percent rounded half to even
};

// levelUnlock: levels won (L); nextChestLevel: GetChestRewardLevel(L) (R); tempChest: the
// record's chest reached last (P). L == R shows 0 %, otherwise (L - P) / (R - P).
ChestProgress ChestProgressFor(int32_t levelUnlock, const std::vector<ChestItem>& chests, int32_t nextChestLevel,
                               int32_t tempChest);
