/*
 * Turns the player record and the catalogues into JSON text and back. One VisitFields table per
 * record serves both directions: JsonFieldWriter and JsonFieldReader are handed the same key,
 * member and optional range, so a field added to a table is both written and read. Derived records
 * run their base's table first and then add their own keys. The readers parse with ReadJsonText,
 * check the outer kind, visit the fields, and return either the value or an error text in a
 * JsonRead.
 */
#include "state/PlayerDataJson.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/services/JsonText.h"
#include "platform/services/JsonFields.h"

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Upper bound for amounts limited only from below.
constexpr int32_t kMost = std::numeric_limits<int32_t>::max();

}  // namespace

// The field tables: one per record, in the order the text is written. Amounts, levels and
// progress are never negative; the bars' fractions lie in 0..1.

template <class R, class Field>
  requires IsRecord<R, BaseItem>
void VisitFields(R& item, Field&& field) {
  field("id", item.id);
  // The bounds are the first and last enumerators, so an unlock type added after Ads needs the
  // upper one moved, or the reader will refuse it.
  field("unlocktype", item.unlocktype, ItemUnlockType::Level, ItemUnlockType::Ads);
  field("value", item.value, 0, kMost);
}

template <class R, class Field>
  requires IsRecord<R, Item>
void VisitFields(R& item, Field&& field) {
  field("undo", item.undo, 0, kMost);
  field("hint", item.hint, 0, kMost);
  field("addtube", item.addtube, 0, kMost);
  field("coin", item.coin, 0, kMost);
  // Passed without a range, unlike the amounts above, so negative values are allowed.
  field("visual", item.visual);
}

template <class R, class Field>
  requires IsRecord<R, ChestItem>
void VisitFields(R& chest, Field&& field) {
  field("level", chest.level, 0, kMost);
  field("listItem", chest.listItem);
}

template <class R, class Field>
  requires IsRecord<R, LevelChallenge>
void VisitFields(R& challenge, Field&& field) {
  field("level", challenge.level, 0, kMost);
  field("unlockCost", challenge.unlockCost, 0, kMost);
  field("reward", challenge.reward, 0, kMost);
}

template <class R, class Field>
  requires IsRecord<R, SaveDataBaseItem>
void VisitFields(R& entry, Field&& field) {
  // `field` is handed on as it is, so the same visitor carries on after the base's keys, and these
  // come before `count` in the text.
  VisitFields(AsBase<BaseItem>(entry), field);
  field("count", entry.count, 0, kMost);
  field.WriteOnly("HasUnlock", entry.HasUnlock());  // follows from count and value
}

template <class R, class Field>
  requires IsRecord<R, SaveDataChestItem>
void VisitFields(R& entry, Field&& field) {
  VisitFields(AsBase<ChestItem>(entry), field);
  field("count", entry.count, 0, kMost);
}

template <class R, class Field>
  requires IsRecord<R, SaveLevelChallenge>
void VisitFields(R& entry, Field&& field) {
  VisitFields(AsBase<LevelChallenge>(entry), field);
  field("hasDone", entry.hasDone);
  field("hasUnlock", entry.hasUnlock);
  field("hasPurchase", entry.hasPurchase);
}

template <class R, class Field>
  requires IsRecord<R, SaveSessionGameModel>
void VisitFields(R& session, Field&& field) {
  field("level", session.level);
  field("levelData", session.levelData);
}

template <class R, class Field>
  requires IsRecord<R, LevelBest>
void VisitFields(R& best, Field&& field) {
  // The range starts at 1, so a stored 0 is refused and the member keeps its default 0, the mark
  // by which PlayerDataFromJson drops the entry.
  field("level", best.level, 1, kMost);
  field("pours", best.pours, 1, kMost);
}

template <class R, class Field>
  requires IsRecord<R, PlayerData>
void VisitFields(R& data, Field&& field) {
  field("vibrations", data.vibrations);
  field("sound", data.sound);
  field("music", data.music);
  field("hasRated", data.hasRated);
  field("isChallengeMode", data.isChallengeMode);
  field("collection", data.collection);
  field("chestCollection", data.chestCollection);
  field("levelChallengeUnlock", data.levelChallengeUnlock);
  field("saveSessions", data.saveSessions);
  field("tempTube", data.tempTube, 0, kMost);
  field("tempBG", data.tempBG, 0, kMost);
  field("tempChest", data.tempChest, 0, kMost);
  // Fractions, not percentages: a bar a quarter full is 0.25, and 25 would be out of range.
  field("percentTube", data.percentTube, 0.0f, 1.0f);
  field("percentBG", data.percentBG, 0.0f, 1.0f);
  field("percentChest", data.percentChest, 0.0f, 1.0f);
  field("levelBests", data.levelBests);
  field("spinDay", data.spinDay);
  field("spinsOnDay", data.spinsOnDay, 0, kMost);
  field("colorSymbols", data.colorSymbols);
}

namespace {

// Parses a catalogue text: a JSON array of objects, each read by T's field table.
template <typename T>
JsonRead<std::vector<T>> ReadCatalogue(std::string_view text, const char* name) {
  // A json exception thrown while the fields are read becomes the error text, so callers only have
  // to look at the JsonRead.
  try {
    JsonText read = ReadJsonText(text);
    if (!read.ok()) return {std::nullopt, std::move(read.error)};
    const json& array = read.value;
    // An empty array passes and gives an empty list, not an error.
    if (!array.is_array()) return {std::nullopt, "not a JSON array"};
    std::vector<T> list;
    list.reserve(array.size());
    for (const json& element : array) {
      // One entry of another kind refuses the whole catalogue, and the entries read so far are
      // dropped.
      if (!element.is_object()) return {std::nullopt, "an entry is not a JSON object"};
      T entry{};
      // Entries are named counting from 1: `list` is still empty at the first, which gives
      // "ChestData[1]" for the chests.
      VisitFields(entry, JsonFieldReader(element, std::string(name) + "[" + std::to_string(list.size() + 1) + "]"));
      list.push_back(std::move(entry));
    }
    return {std::move(list), {}};
  } catch (const json::exception& error) {
    return {std::nullopt, error.what()};
  }
}

}  // namespace

std::string PlayerDataToJson(const PlayerData& data) { return JsonFieldWriter::Object(data).dump(); }

JsonRead<PlayerData> PlayerDataFromJson(std::string_view text) {
  try {
    JsonText read = ReadJsonText(text);
    if (!read.ok()) return {std::nullopt, std::move(read.error)};
    if (!read.value.is_object()) return {std::nullopt, "not a JSON object"};
    PlayerData data;
    VisitFields(data, JsonFieldReader(read.value, "PlayerData"));
    // A best refused by its range is left at 0 by the reader: it names no level, so it goes.
    std::erase_if(data.levelBests, [](const LevelBest& best) { return best.level < 1 || best.pours < 1; });
    return {std::move(data), {}};
  } catch (const json::exception& error) {
    return {std::nullopt, error.what()};
  }
}

std::string BaseItemsToJson(const std::vector<BaseItem>& items) {
  // ordered_json keeps keys in the order they were added, where plain json would sort them by
  // name, so entries keep their table's order.
  ordered_json array = ordered_json::array();
  for (const BaseItem& item : items) array.push_back(JsonFieldWriter::Object(item));
  return array.dump();
}

std::string ChestItemsToJson(const std::vector<ChestItem>& chests) {
  ordered_json array = ordered_json::array();
  for (const ChestItem& chest : chests) array.push_back(JsonFieldWriter::Object(chest));
  return array.dump();
}

std::string LevelChallengesToJson(const std::vector<LevelChallenge>& challenges) {
  ordered_json array = ordered_json::array();
  for (const LevelChallenge& challenge : challenges) array.push_back(JsonFieldWriter::Object(challenge));
  return array.dump();
}

JsonRead<std::vector<BaseItem>> BaseItemsFromJson(std::string_view text) {
  // Tubes and themes share this reader, so an entry of either is named "items[1]", "items[2]" and
  // so on.
  return ReadCatalogue<BaseItem>(text, "items");
}

JsonRead<std::vector<ChestItem>> ChestItemsFromJson(std::string_view text) {
  return ReadCatalogue<ChestItem>(text, "ChestData");
}

JsonRead<std::vector<LevelChallenge>> LevelChallengesFromJson(std::string_view text) {
  return ReadCatalogue<LevelChallenge>(text, "ChallengeData");
}
