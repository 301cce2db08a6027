#pragma once
// The items a win at a level hands out, and the writes that grant them. An item has one
// record in the player's `collection`: a grant fills the record that exists (for instance
// an empty one made by a tap in the collection) and creates one only when there is none.
#include <cstdint>
#include <optional>
#include <vector>

#include "state/PlayerData.h"

// Tube skins and themes are told apart only where the current one is set.
enum class ESkinKind { Tube, Theme };

struct SkinTarget {
  ESkinKind kind = ESkinKind::Tube;
  BaseItem item;
};

// The first `Level` item of `items` whose level is at least `level`, when its level is
// `level` itself (the win at `level` reaches it); none otherwise.
std::optional<BaseItem> ReachedItem(const std::vector<BaseItem>& items, int32_t level);
// What the new-skin offer acts on at `level`: the reached tube and the reached theme (both
// when one level earns a tube and a theme, so neither is lost), tube first.
std::vector<SkinTarget> OfferTargets(int32_t level);

// The item's record, or nullptr.
SaveDataBaseItem* FindRecord(PlayerData& record, int32_t id);
// The item's record, created from `item` (count 0) when there is none.
SaveDataBaseItem& RecordOf(PlayerData& record, const BaseItem& item);

// Owns each item (its record's count = its value); also makes it current when `select`.
// One write with the record.
void GrantItems(const std::vector<SkinTarget>& targets, bool select);
// A declined reward becomes an advert item needing one advert: its definition in memory
// and its record turn to `Ads` with value 1, the record's count to 0. One write.
void TurnIntoAdvertItems(const std::vector<SkinTarget>& targets);
