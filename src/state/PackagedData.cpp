/*
 * Loads the packaged JSON assets in turn into one PackagedData, each through ReadAsset, which runs
 * the parser for that asset and fills the matching member.
 */
#include "state/PackagedData.h"

#include "platform/services/Services.h"

namespace {

// Reads one packaged JSON resource with `read`; on failure `error` names it and says why.
template <typename T, typename Read>
bool ReadAsset(const char* name, Read read, T& into, std::string& error) {
  const std::optional<std::string> text = Services::Assets().Load(name);
  if (!text) {
    error = std::string("packaged asset \"") + name + "\" is missing";
    return false;
  }
  auto result = read(*text);
  if (!result.value) {
    error = std::string("packaged asset \"") + name + "\" cannot be read: " + result.error;
    return false;
  }
  // `into` is touched only here, after both checks have passed.
  into = std::move(*result.value);
  return true;
}

}  // namespace

JsonRead<PackagedData> ReadPackagedData() {
  PackagedData data;
  std::string error;
  // The chain stops at the first failure, so `error` names that asset, later ones are not loaded,
  // and the partly filled `data` is dropped.
  if (!ReadAsset("GameSettingScriptable", GameSettingsFromJson, data.settings, error) ||
      !ReadAsset("TubeData", BaseItemsFromJson, data.tubeItems, error) ||
      !ReadAsset("ThemeData", BaseItemsFromJson, data.themeItems, error) ||
      !ReadAsset("ChestData", ChestItemsFromJson, data.chestItems, error) ||
      !ReadAsset("ChallengeData", LevelChallengesFromJson, data.levelChallenges, error))
    return {std::nullopt, error};
  return {std::move(data), {}};
}
