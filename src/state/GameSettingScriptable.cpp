#include "state/GameSettingScriptable.h"

#include <nlohmann/json.hpp>

#include "platform/services/JsonText.h"
#include "state/JsonFields.h"

namespace {

using ::ReadKey;  // the shared form, beside the overloads below

using nlohmann::json;

GameSettingScriptable& Loaded() {
  static GameSettingScriptable settings;
  return settings;
}

void ReadKey(const json& object, const char* key, Vector2& field) {
  auto it = object.find(key);
  if (it == object.end()) return;
  ReadKey(*it, "x", field.x);
  ReadKey(*it, "y", field.y);
}

// Colours are {"r": .., "g": .., "b": .., "a": ..} with channels 0..1; alpha defaults to 1.
Color ReadColor(const json& object) {
  Color color;
  ReadKey(object, "r", color.r);
  ReadKey(object, "g", color.g);
  ReadKey(object, "b", color.b);
  ReadKey(object, "a", color.a);
  return color;
}

TubeTemplate ReadTubeTemplate(const json& object) {
  TubeTemplate tube;
  ReadKey(object, "name", tube.name);
  ReadKey(object, "tubeSprite", tube.tubeSprite);
  ReadKey(object, "tapSize", tube.tapSize);
  ReadKey(object, "leftPoint", tube.leftPoint);
  ReadKey(object, "rightPoint", tube.rightPoint);
  ReadKey(object, "corkStartPos", tube.corkStartPos);
  ReadKey(object, "corkFinalPos", tube.corkFinalPos);
  ReadKey(object, "lineLiquidOffset", tube.lineLiquidOffset);
  return tube;
}

void ReadFive(const json& object, const char* key, std::array<float, 5>& field) {
  auto it = object.find(key);
  if (it == object.end()) return;
  if (!it->is_array() || it->size() != field.size())
    throw std::invalid_argument(std::string(key) + " must list exactly five numbers");
  it->get_to(field);
}

void ReadNumbers(const json& object, GameSettingScriptable& settings) {
  ReadKey(object, "CoinBasic", settings.CoinBasic);
  ReadKey(object, "CoinWatchVideo", settings.CoinWatchVideo);
  ReadKey(object, "CoinPopup", settings.CoinPopup);
  ReadKey(object, "HelpWatchVideo", settings.HelpWatchVideo);
  ReadKey(object, "PurcharseForHelp", settings.PurcharseForHelp);
  ReadKey(object, "MaxLevelGame", settings.MaxLevelGame);
  ReadKey(object, "TimeCoinAnim", settings.TimeCoinAnim);
  ReadKey(object, "LevelUnlockAds", settings.LevelUnlockAds);
  ReadKey(object, "LevelUnlockChallnge", settings.LevelUnlockChallnge);
  ReadKey(object, "MaxCellLiquidTube", settings.MaxCellLiquidTube);
  ReadKey(object, "MinDistance2Tube", settings.MinDistance2Tube);
  ReadKey(object, "SpeedWave", settings.SpeedWave);
  ReadKey(object, "ScaleALiquid", settings.ScaleALiquid);
  ReadKey(object, "LevelStartInterstitialAd", settings.LevelStartInterstitialAd);
  ReadKey(object, "RemoteConfigUrl", settings.RemoteConfigUrl);
  ReadFive(object, "FillTubes", settings.FillTubes);
  ReadFive(object, "DegreeValueTubes", settings.DegreeValueTubes);
}

void ReadLists(const json& object, GameSettingScriptable& settings) {
  ReadKey(object, "ScaleRotateCurve", settings.ScaleRotateCurve);
  ReadKey(object, "FillAmountCurve", settings.FillAmountCurve);
  ReadKey(object, "RotateSpeedCurve", settings.RotateSpeedCurve);
  ReadKey(object, "PositionYWave4Curve", settings.PositionYWave4Curve);
  ReadList(object, "ListTubePrefab", settings.ListTubePrefab, ReadTubeTemplate);
  ReadList(object, "ColorBottles", settings.ColorBottles, ReadColor);
  ReadKey(object, "TubeMaskSprites", settings.TubeMaskSprites);
  ReadKey(object, "TubeSprites", settings.TubeSprites);
  ReadKey(object, "LockTube", settings.LockTube);
  ReadKey(object, "Backgrounds", settings.Backgrounds);
  ReadKey(object, "LockBackground", settings.LockBackground);
}

}  // namespace

const TubeTemplate* GameSettingScriptable::FindTubeTemplate(int32_t skinId) const {
  const std::string name = "Tube-" + std::to_string(skinId);
  for (const TubeTemplate& tube : ListTubePrefab)
    if (tube.name == name) return &tube;
  return nullptr;
}

const GameSettingScriptable& GameSettingScriptable::Instance() { return Loaded(); }

void GameSettingScriptable::SetInstance(GameSettingScriptable settings) { Loaded() = std::move(settings); }

JsonRead<GameSettingScriptable> GameSettingsFromJson(std::string_view text) {
  try {
    JsonText read = ReadJsonText(text);
    if (!read.ok()) return {std::nullopt, std::move(read.error)};
    const json& object = read.value;
    if (!object.is_object()) return {std::nullopt, "not a JSON object"};
    GameSettingScriptable settings;
    ReadNumbers(object, settings);
    ReadLists(object, settings);
    return {std::move(settings), {}};
  } catch (const std::exception& error) {
    return {std::nullopt, error.what()};
  }
}
