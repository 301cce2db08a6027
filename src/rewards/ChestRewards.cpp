/*
 * Turns a catalogue chest into four counter amounts and pays them, with the recording of a first
 * opening inside the same CommitWithRecord call and a repeat payment touching the counters alone.
 */
#include "rewards/ChestRewards.h"

#include "state/DataManager.h"
#include "state/DontDestroyManager.h"
#include "state/RecordWrite.h"

ChestContents ContentsOf(const ChestItem& chest) {
  if (chest.listItem.empty()) return {};
  const Item& item = chest.listItem.front();
  return {.undo = item.undo, .hint = item.hint, .addTube = item.addtube, .coin = item.coin};
}

const ChestItem* ChestOfLevel(const std::vector<ChestItem>& chests, int32_t level) {
  for (const ChestItem& chest : chests)
    if (chest.level == level) return &chest;
  return nullptr;
}

void AddChestContents(const ChestContents& contents) {
  DontDestroyManager::SetUndos(DontDestroyManager::Undos() + contents.undo);
  DontDestroyManager::SetHints(DontDestroyManager::Hints() + contents.hint);
  DontDestroyManager::SetAddTubes(DontDestroyManager::AddTubes() + contents.addTube);
  DontDestroyManager::SetCoins(DontDestroyManager::Coins() + contents.coin);
}

SaveDataChestItem RecordAndPayChest(const ChestItem& chest) {
  SaveDataChestItem recorded;
  CommitWithRecord([&] {
    PlayerData& record = DataManager::Instance().playerData;
    // The entry is held by reference, so the count set on the next line changes the record's own
    // entry and not a copy.
    SaveDataChestItem& entry = record.AddChestItem(chest);
    entry.count = entry.level;
    // Copied out because the caller gets the entry by value once the commit is over, independent
    // of later changes to the record.
    recorded = entry;
    record.tempChest = chest.level;
    AddChestContents(ContentsOf(chest));
  });
  return recorded;
}

void PayChestAgain(const ChestContents& contents) {
  CommitWithRecord([&] { AddChestContents(contents); });
}
