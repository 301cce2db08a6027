#pragma once
// The JSON text of the player record and of the four catalogues. Objects are keyed by
// field name; readers ignore unknown keys and leave missing fields at their defaults.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/PlayerData.h"

// What a reader gives back: the value, or the reason it could not read the text.
template <typename T>
struct JsonRead {
  std::optional<T> value;
  std::string error;  // empty when `value` is set
};

// The record as stored under "PlayerData": fields in declaration order, no indentation,
// each collection entry with an informative "HasUnlock".
std::string PlayerDataToJson(const PlayerData& data);
// Refuses text that is not a JSON object, refused by ReadJsonText, or whose known keys
// hold values of the wrong kind. A number out of its field's range keeps the default and
// logs a line naming the field.
JsonRead<PlayerData> PlayerDataFromJson(std::string_view text);

// The catalogues: each a JSON array of entries, kept in array order. The writers give
// the same form (tools and round-trip checks use them; the game only reads catalogues).
std::string BaseItemsToJson(const std::vector<BaseItem>& items);
std::string ChestItemsToJson(const std::vector<ChestItem>& chests);
std::string LevelChallengesToJson(const std::vector<LevelChallenge>& challenges);
JsonRead<std::vector<BaseItem>> BaseItemsFromJson(std::string_view text);
JsonRead<std::vector<ChestItem>> ChestItemsFromJson(std::string_view text);
JsonRead<std::vector<LevelChallenge>> LevelChallengesFromJson(std::string_view text);
