#include "state/PlayerDataJson.h"

#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/services/JsonText.h"
#include "state/JsonFields.h"

namespace {

using ::ReadKey;  // the shared form, beside the overloads below

using nlohmann::json;
using nlohmann::ordered_json;

// A float written with the fewest digits that read back to the same float (0.3, not
// 0.30000001192092896), as the record's reader expects to see it.
double ShortestDecimal(float value) {
  char text[32];
  auto end = std::to_chars(text, text + sizeof text - 1, value).ptr;
  *end = '\0';
  return std::strtod(text, nullptr);
}

void ReadKey(const json& object, const char* key, ItemUnlockType& field) {
  if (auto it = object.find(key); it != object.end())
    field = static_cast<ItemUnlockType>(it->get<int32_t>());
}

ordered_json BaseItemToJson(const BaseItem& item) {
  return {{"id", item.id}, {"unlocktype", static_cast<int32_t>(item.unlocktype)}, {"value", item.value}};
}

BaseItem ReadBaseItem(const json& object, BaseItem item = {}) {
  ReadKey(object, "id", item.id);
  ReadKey(object, "unlocktype", item.unlocktype);
  ReadKey(object, "value", item.value);
  return item;
}

ordered_json ItemToJson(const Item& item) {
  return {{"undo", item.undo}, {"hint", item.hint}, {"addtube", item.addtube},
          {"coin", item.coin}, {"visual", item.visual}};
}

Item ReadItem(const json& object) {
  Item item;
  ReadKey(object, "undo", item.undo);
  ReadKey(object, "hint", item.hint);
  ReadKey(object, "addtube", item.addtube);
  ReadKey(object, "coin", item.coin);
  ReadKey(object, "visual", item.visual);
  return item;
}

ordered_json ChestItemToJson(const ChestItem& chest) {
  ordered_json items = ordered_json::array();
  for (const Item& item : chest.listItem) items.push_back(ItemToJson(item));
  return {{"level", chest.level}, {"listItem", std::move(items)}};
}

ChestItem ReadChestItem(const json& object, ChestItem chest = {}) {
  ReadKey(object, "level", chest.level);
  ReadList(object, "listItem", chest.listItem, ReadItem);
  return chest;
}

ordered_json LevelChallengeToJson(const LevelChallenge& challenge) {
  return {{"level", challenge.level}, {"unlockCost", challenge.unlockCost}, {"reward", challenge.reward}};
}

LevelChallenge ReadLevelChallenge(const json& object, LevelChallenge challenge = {}) {
  ReadKey(object, "level", challenge.level);
  ReadKey(object, "unlockCost", challenge.unlockCost);
  ReadKey(object, "reward", challenge.reward);
  return challenge;
}

ordered_json CollectionEntryToJson(const SaveDataBaseItem& entry) {
  ordered_json object = BaseItemToJson(entry);
  object["count"] = entry.count;
  object["HasUnlock"] = entry.HasUnlock();
  return object;
}

SaveDataBaseItem ReadCollectionEntry(const json& object) {
  SaveDataBaseItem entry;
  static_cast<BaseItem&>(entry) = ReadBaseItem(object);
  ReadKey(object, "count", entry.count);
  return entry;  // "HasUnlock" follows from count and value; what was written is ignored
}

ordered_json ChestEntryToJson(const SaveDataChestItem& entry) {
  ordered_json object = ChestItemToJson(entry);
  object["count"] = entry.count;
  return object;
}

SaveDataChestItem ReadChestEntry(const json& object) {
  SaveDataChestItem entry;
  static_cast<ChestItem&>(entry) = ReadChestItem(object);
  ReadKey(object, "count", entry.count);
  return entry;
}

ordered_json ChallengeEntryToJson(const SaveLevelChallenge& entry) {
  ordered_json object = LevelChallengeToJson(entry);
  object["hasDone"] = entry.hasDone;
  object["hasUnlock"] = entry.hasUnlock;
  object["hasPurchase"] = entry.hasPurchase;
  return object;
}

SaveLevelChallenge ReadChallengeEntry(const json& object) {
  SaveLevelChallenge entry;
  static_cast<LevelChallenge&>(entry) = ReadLevelChallenge(object);
  ReadKey(object, "hasDone", entry.hasDone);
  ReadKey(object, "hasUnlock", entry.hasUnlock);
  ReadKey(object, "hasPurchase", entry.hasPurchase);
  return entry;
}

ordered_json SessionToJson(const SaveSessionGameModel& session) {
  return {{"level", session.level}, {"levelData", session.levelData}};
}

SaveSessionGameModel ReadSession(const json& object) {
  SaveSessionGameModel session;
  ReadKey(object, "level", session.level);
  ReadKey(object, "levelData", session.levelData);
  return session;
}

template <typename T, typename ToJson>
ordered_json ListToJson(const std::vector<T>& list, ToJson toJson) {
  ordered_json array = ordered_json::array();
  for (const T& element : list) array.push_back(toJson(element));
  return array;
}

// Parses a catalogue text: a JSON array whose elements are read by `readOne`.
template <typename T, typename ReadOne>
JsonRead<std::vector<T>> ReadCatalogue(std::string_view text, ReadOne readOne) {
  try {
    JsonText read = ReadJsonText(text);
    if (!read.ok()) return {std::nullopt, std::move(read.error)};
    const json& array = read.value;
    if (!array.is_array()) return {std::nullopt, "not a JSON array"};
    std::vector<T> list;
    list.reserve(array.size());
    for (const json& element : array) {
      if (!element.is_object()) return {std::nullopt, "an entry is not a JSON object"};
      list.push_back(readOne(element));
    }
    return {std::move(list), {}};
  } catch (const json::exception& error) {
    return {std::nullopt, error.what()};
  }
}

}  // namespace

std::string PlayerDataToJson(const PlayerData& data) {
  ordered_json object = {
      {"vibrations", data.vibrations},
      {"sound", data.sound},
      {"music", data.music},
      {"hasRated", data.hasRated},
      {"isChallengeMode", data.isChallengeMode},
      {"collection", ListToJson(data.collection, CollectionEntryToJson)},
      {"chestCollection", ListToJson(data.chestCollection, ChestEntryToJson)},
      {"levelChallengeUnlock", ListToJson(data.levelChallengeUnlock, ChallengeEntryToJson)},
      {"saveSessions", ListToJson(data.saveSessions, SessionToJson)},
      {"tempTube", data.tempTube},
      {"tempBG", data.tempBG},
      {"tempChest", data.tempChest},
      {"percentTube", ShortestDecimal(data.percentTube)},
      {"percentBG", ShortestDecimal(data.percentBG)},
      {"percentChest", ShortestDecimal(data.percentChest)},
  };
  return object.dump();
}

JsonRead<PlayerData> PlayerDataFromJson(std::string_view text) {
  try {
    JsonText read = ReadJsonText(text);
    if (!read.ok()) return {std::nullopt, std::move(read.error)};
    const json& object = read.value;
    if (!object.is_object()) return {std::nullopt, "not a JSON object"};
    PlayerData data;
    ReadKey(object, "vibrations", data.vibrations);
    ReadKey(object, "sound", data.sound);
    ReadKey(object, "music", data.music);
    ReadKey(object, "hasRated", data.hasRated);
    ReadKey(object, "isChallengeMode", data.isChallengeMode);
    ReadList(object, "collection", data.collection, ReadCollectionEntry);
    ReadList(object, "chestCollection", data.chestCollection, ReadChestEntry);
    ReadList(object, "levelChallengeUnlock", data.levelChallengeUnlock, ReadChallengeEntry);
    ReadList(object, "saveSessions", data.saveSessions, ReadSession);
    ReadKey(object, "tempTube", data.tempTube);
    ReadKey(object, "tempBG", data.tempBG);
    ReadKey(object, "tempChest", data.tempChest);
    ReadKey(object, "percentTube", data.percentTube);
    ReadKey(object, "percentBG", data.percentBG);
    ReadKey(object, "percentChest", data.percentChest);
    return {std::move(data), {}};
  } catch (const json::exception& error) {
    return {std::nullopt, error.what()};
  }
}

JsonRead<std::vector<BaseItem>> BaseItemsFromJson(std::string_view text) {
  return ReadCatalogue<BaseItem>(text, [](const json& object) { return ReadBaseItem(object); });
}

JsonRead<std::vector<ChestItem>> ChestItemsFromJson(std::string_view text) {
  return ReadCatalogue<ChestItem>(text, [](const json& object) { return ReadChestItem(object); });
}

JsonRead<std::vector<LevelChallenge>> LevelChallengesFromJson(std::string_view text) {
  return ReadCatalogue<LevelChallenge>(text,
                                       [](const json& object) { return ReadLevelChallenge(object); });
}
