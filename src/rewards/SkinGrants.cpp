/*
 * Finds the tube skin and theme that a win at a level reaches, then writes the player's answer
 * into the record. OfferTargets copies the items out of the two tables, and GrantItems or
 * TurnIntoAdvertItems takes those copies and finds tables and records again by id. Each of the two
 * writers runs its whole loop inside one CommitWithRecord, so a tube and a theme earned together
 * are written together.
 */
#include "rewards/SkinGrants.h"

#include "state/DataManager.h"
#include "state/DontDestroyManager.h"
#include "state/RecordWrite.h"

namespace {

std::vector<BaseItem>& ListOf(DataManager& data, ESkinKind kind) {
  return kind == ESkinKind::Tube ? data.tubeItems : data.themeItems;
}

}  // namespace

std::optional<BaseItem> ReachedItem(const std::vector<BaseItem>& items, int32_t level) {
  for (const BaseItem& item : items) {
    // Relies on `items` being in ascending level order, because the first Level item not below
    // `level` decides. With levels 5, 10 and 20, a win at 10 returns the second item, while a win
    // at 7 stops at 10 and returns nothing.
    if (item.unlocktype != ItemUnlockType::Level || item.value < level) continue;
    if (item.value == level) return item;
    return std::nullopt;
  }
  return std::nullopt;
}

std::vector<SkinTarget> OfferTargets(int32_t level) {
  const DataManager& data = DataManager::Instance();
  std::vector<SkinTarget> targets;
  if (std::optional<BaseItem> tube = ReachedItem(data.tubeItems, level)) targets.push_back({ESkinKind::Tube, *tube});
  if (std::optional<BaseItem> theme = ReachedItem(data.themeItems, level)) targets.push_back({ESkinKind::Theme, *theme});
  return targets;
}

SaveDataBaseItem* FindRecord(PlayerData& record, int32_t id) {
  for (SaveDataBaseItem& saved : record.collection)
    if (saved.id == id) return &saved;
  return nullptr;
}

SaveDataBaseItem& RecordOf(PlayerData& record, const BaseItem& item) {
  if (SaveDataBaseItem* saved = FindRecord(record, item.id)) return *saved;
  return record.AddCollectionItem(item);
}

namespace {

void GrantItem(DataManager& data, const SkinTarget& target, bool select) {
  SaveDataBaseItem& saved = RecordOf(data.playerData, target.item);
  saved.count = saved.value;
  if (!select) return;
  if (target.kind == ESkinKind::Tube) {
    DontDestroyManager::SetTubeCurrent(target.item.id);
  } else {
    DontDestroyManager::SetThemeCurrent(target.item.id);
  }
}

void TurnIntoAdvertItem(DataManager& data, const SkinTarget& target) {
  BaseItem changed = target.item;
  for (BaseItem& item : ListOf(data, target.kind)) {
    if (item.id != target.item.id) continue;
    item.unlocktype = ItemUnlockType::Ads;
    item.value = 1;
    changed = item;
  }
  // Looked up after the table has changed, so a record created here already starts from the advert
  // version.
  SaveDataBaseItem& saved = RecordOf(data.playerData, changed);
  // An existing record still holds the old definition; this replaces its BaseItem part alone.
  static_cast<BaseItem&>(saved) = changed;
  saved.count = 0;
}

}  // namespace

void GrantItems(const std::vector<SkinTarget>& targets, bool select) {
  DataManager& data = DataManager::Instance();
  CommitWithRecord([&] {
    for (const SkinTarget& target : targets) GrantItem(data, target, select);
  });
}

void TurnIntoAdvertItems(const std::vector<SkinTarget>& targets) {
  DataManager& data = DataManager::Instance();
  CommitWithRecord([&] {
    for (const SkinTarget& target : targets) TurnIntoAdvertItem(data, target);
  });
}
