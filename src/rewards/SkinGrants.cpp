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
    if (item.unlocktype != ItemUnlockType::Level || item.value < level) continue;
    if (item.value == level) return item;
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<SkinTarget> OfferTarget(int32_t level) {
  const DataManager& data = DataManager::Instance();
  if (std::optional<BaseItem> tube = ReachedItem(data.tubeItems, level)) return SkinTarget{ESkinKind::Tube, *tube};
  if (std::optional<BaseItem> theme = ReachedItem(data.themeItems, level)) return SkinTarget{ESkinKind::Theme, *theme};
  return std::nullopt;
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

void GrantItem(const SkinTarget& target, bool select) {
  DataManager& data = DataManager::Instance();
  CommitWithRecord([&] {
    SaveDataBaseItem& saved = RecordOf(data.playerData, target.item);
    saved.count = saved.value;
    if (!select) return;
    if (target.kind == ESkinKind::Tube) {
      DontDestroyManager::SetTubeCurrent(target.item.id);
    } else {
      DontDestroyManager::SetThemeCurrent(target.item.id);
    }
  });
}

void TurnIntoAdvertItem(const SkinTarget& target) {
  DataManager& data = DataManager::Instance();
  CommitWithRecord([&] {
    BaseItem changed = target.item;
    for (BaseItem& item : ListOf(data, target.kind)) {
      if (item.id != target.item.id) continue;
      item.unlocktype = ItemUnlockType::Ads;
      item.value = 1;
      changed = item;
    }
    SaveDataBaseItem& saved = RecordOf(data.playerData, changed);
    static_cast<BaseItem&>(saved) = changed;
    saved.count = 0;
  });
}
