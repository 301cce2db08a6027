/*
 * Reads the persistent counters and overwrites those whose value cannot be right.
 * CheckStoredCounters runs the checks; each gets its value through StoredInt, which turns a
 * missing or non-integer value into nullopt, and writes through Replace, which logs before it
 * stores. CounterStore lets the same helpers serve both stores, as the amounts and current items
 * live in Store2 and "LevelUnlock" in PrefManager.
 */
#include "state/StoredCounterCheck.h"

#include <limits>
#include <optional>
#include <string>

#include "platform/services/Log.h"
#include "state/PrefManager.h"
#include "state/Store2.h"

namespace {

// The two stores' fronts, as one shape.
struct CounterStore {
  bool (*hasKey)(std::string_view);
  int32_t (*getInt)(std::string_view, int32_t);
  void (*setInt)(std::string_view, int32_t);
};

const CounterStore kStore2{Store2::HasKey, Store2::GetInt, Store2::SetInt};
const CounterStore kPrefs{PrefManager::HasKey, PrefManager::GetInt, PrefManager::SetInt};

// The stored int32, or nullopt when the key is missing or (logged) holds another kind.
std::optional<int32_t> StoredInt(const CounterStore& store, const char* key, int32_t defaultValue) {
  if (!store.hasKey(key)) return std::nullopt;
  // The kind is found by reading twice with different defaults. A stored 7 answers 7 both times,
  // while a value that is no int32 answers each default in turn, so the two reads differ. A stored
  // minimum int32 still passes, because the second read returns it too.
  const int32_t low = store.getInt(key, std::numeric_limits<int32_t>::min());
  if (low == store.getInt(key, std::numeric_limits<int32_t>::max())) return low;
  Log::Warn("stored counter \"%s\" is not a 32-bit integer; it reads as its default %d", key, defaultValue);
  return std::nullopt;
}

void Replace(const CounterStore& store, const char* key, int32_t stored, int32_t value, const char* why) {
  Log::Warn("stored counter \"%s\" is %d, %s; it is set to %d", key, stored, why, value);
  store.setInt(key, value);
}

void CheckAmount(const char* key) {
  const std::optional<int32_t> stored = StoredInt(kStore2, key, 0);
  // A missing key is left missing, and 0 is accepted as a valid amount.
  if (stored && *stored < 0) Replace(kStore2, key, *stored, 0, "negative");
}

bool Owns(const PlayerData& record, int32_t id) {
  for (const SaveDataBaseItem& entry : record.collection)
    if (entry.id == id && entry.HasUnlock()) return true;
  return false;
}

void CheckCurrentItem(const char* key, int32_t defaultId, const PlayerData& record,
                      const std::vector<BaseItem>& catalogue) {
  // A missing or unreadable key is judged by its default, so the default is replaced too if the
  // catalogue lacks it. With items 5 and 6, of which only 6 is owned, a missing key under default
  // 1 becomes 6.
  const int32_t current = StoredInt(kStore2, key, defaultId).value_or(defaultId);
  bool inCatalogue = false;
  for (const BaseItem& item : catalogue) inCatalogue = inCatalogue || item.id == current;
  if (inCatalogue) return;
  for (const BaseItem& item : catalogue) {
    if (Owns(record, item.id)) {
      Replace(kStore2, key, current, item.id, "not an item of the catalogue");
      return;
    }
  }
}

}  // namespace

void CheckStoredCounters(const PlayerData& record, const std::vector<BaseItem>& tubeItems,
                         const std::vector<BaseItem>& themeItems, int32_t maxLevelGame) {
  for (const char* key : {"Coin", "Hint", "Undo", "AddTube"}) CheckAmount(key);
  if (const std::optional<int32_t> won = StoredInt(kPrefs, "LevelUnlock", 0)) {
    if (*won < 0) Replace(kPrefs, "LevelUnlock", *won, 0, "negative");
    if (*won > maxLevelGame) Replace(kPrefs, "LevelUnlock", *won, maxLevelGame, "beyond the last level");
  }
  CheckCurrentItem("TubeCurrent", 1, record, tubeItems);
  CheckCurrentItem("ThemeCurrent", 111, record, themeItems);
}
