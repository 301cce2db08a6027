/*
 * Describes the settings asset once, as field tables, and uses them both to write it as JSON and
 * to read it back. Each VisitFields overload passes a record's keys, members and limits to a
 * visitor, which is a writer or a reader. The settings in use sit in one static object that
 * SetInstance overwrites as a whole.
 */
#include "state/GameSettingScriptable.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/services/JsonText.h"
#include "platform/services/JsonFields.h"

namespace {

using nlohmann::json;

// Serves as the upper limit where only the lower one matters, as every int32_t is at most kMost.
constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
constexpr float kFloatMost = std::numeric_limits<float>::max();

// Built with its defaults on first use, so Instance() works before SetInstance. Later settings are
// assigned into the same object: a reference to it stays valid but shows the new values, while a
// pointer from FindTubeTemplate must not be kept across the change.
GameSettingScriptable& Loaded() {
  static GameSettingScriptable settings;
  return settings;
}

}  // namespace

// The field tables of the settings asset, in the order the text is written. Amounts and
// prices are never negative; a tube holds one to four layers; colour channels lie in 0..1;
// other numbers need only be finite.

template <class R, class Field>
  requires IsRecord<R, Vector2>
void VisitFields(R& point, Field&& field) {
  field("x", point.x);
  field("y", point.y);
}

// R is deduced from the argument, so one table serves a const record being written and a mutable
// one being read. The constraint ties each overload to its own record type.
template <class R, class Field>
  requires IsRecord<R, Color>
void VisitFields(R& color, Field&& field) {
  field("r", color.r, 0.0f, 1.0f);
  field("g", color.g, 0.0f, 1.0f);
  field("b", color.b, 0.0f, 1.0f);
  field("a", color.a, 0.0f, 1.0f);
}

template <class R, class Field>
  requires IsRecord<R, TubeTemplate>
void VisitFields(R& tube, Field&& field) {
  field("name", tube.name);
  field("tubeSprite", tube.tubeSprite);
  field("tapSize", tube.tapSize);
  field("leftPoint", tube.leftPoint);
  field("rightPoint", tube.rightPoint);
  field("corkStartPos", tube.corkStartPos);
  field("corkFinalPos", tube.corkFinalPos);
  field("lineLiquidOffset", tube.lineLiquidOffset);
}

template <class R, class Field>
  requires IsRecord<R, SpinPiece>
void VisitFields(R& piece, Field&& field) {
  // The limits are enumerators, so a prize added outside Coin..AddTube is out of range until this
  // line changes.
  field("prize", piece.prize, ESpinPrize::Coin, ESpinPrize::AddTube);
  field("amount", piece.amount, 0, kMost);
}

template <class R, class Field>
  requires IsRecord<R, GameSettingScriptable>
void VisitFields(R& settings, Field&& field) {
  // The strings are the keys of the asset, so their spelling must match it exactly; renaming one
  // means changing the asset too.
  field("CoinBasic", settings.CoinBasic, 0, kMost);
  field("CoinWatchVideo", settings.CoinWatchVideo, 0, kMost);
  field("CoinPopup", settings.CoinPopup, 0, kMost);
  field("HelpWatchVideo", settings.HelpWatchVideo, 0, kMost);
  field("PurcharseForHelp", settings.PurcharseForHelp, 0, kMost);
  field("MaxLevelGame", settings.MaxLevelGame, 1, kMost);
  field("TimeCoinAnim", settings.TimeCoinAnim, 0.0f, kFloatMost);
  field("LevelUnlockAds", settings.LevelUnlockAds, 0, kMost);
  field("LevelUnlockChallnge", settings.LevelUnlockChallnge, 0, kMost);
  field("MaxCellLiquidTube", settings.MaxCellLiquidTube, 1, 4);
  field("MinDistance2Tube", settings.MinDistance2Tube, 0.0f, kFloatMost);
  field("SpeedWave", settings.SpeedWave);
  field("ScaleALiquid", settings.ScaleALiquid);
  field("LevelStartInterstitialAd", settings.LevelStartInterstitialAd, 0, kMost);
  field("RemoteConfigUrl", settings.RemoteConfigUrl);
  // The lowest finite float is -kFloatMost; numeric_limits<float>::min() would be the smallest
  // positive normal value instead.
  field("FillTubes", settings.FillTubes, -kFloatMost, kFloatMost);
  field("DegreeValueTubes", settings.DegreeValueTubes, -kFloatMost, kFloatMost);
  field("ScaleRotateCurve", settings.ScaleRotateCurve);
  field("FillAmountCurve", settings.FillAmountCurve);
  field("RotateSpeedCurve", settings.RotateSpeedCurve);
  field("PositionYWave4Curve", settings.PositionYWave4Curve);
  field("ListTubePrefab", settings.ListTubePrefab);
  field("SpinWheelPieces", settings.SpinWheelPieces);
  field("ColorBottles", settings.ColorBottles);
  field("TubeMaskSprites", settings.TubeMaskSprites);
  field("TubeSprites", settings.TubeSprites);
  field("LockTube", settings.LockTube);
  field("Backgrounds", settings.Backgrounds);
  field("LockBackground", settings.LockBackground);
}

const TubeTemplate* GameSettingScriptable::FindTubeTemplate(int32_t skinId) const {
  // Skin 3 looks for exactly "Tube-3". The first match wins, and a skin without a template gives
  // nullptr.
  const std::string name = "Tube-" + std::to_string(skinId);
  for (const TubeTemplate& tube : ListTubePrefab)
    if (tube.name == name) return &tube;
  return nullptr;
}

const GameSettingScriptable& GameSettingScriptable::Instance() { return Loaded(); }

void GameSettingScriptable::SetInstance(GameSettingScriptable settings) { Loaded() = std::move(settings); }

std::string GameSettingsToJson(const GameSettingScriptable& settings) {
  return JsonFieldWriter::Object(settings).dump();
}

JsonRead<GameSettingScriptable> GameSettingsFromJson(std::string_view text) {
  try {
    JsonText read = ReadJsonText(text);
    if (!read.ok()) return {std::nullopt, std::move(read.error)};
    // Valid JSON may also be an array or a bare number, which has no named fields to visit.
    if (!read.value.is_object()) return {std::nullopt, "not a JSON object"};
    // A local object is filled, so an exception halfway discards it and leaves the settings in use
    // alone.
    GameSettingScriptable settings;
    VisitFields(settings, JsonFieldReader(read.value, "GameSettingScriptable"));
    return {std::move(settings), {}};
  } catch (const std::exception& error) {
    // Turns an exception into the same result shape as the checks above: no value, and the reason
    // as text.
    return {std::nullopt, error.what()};
  }
}
