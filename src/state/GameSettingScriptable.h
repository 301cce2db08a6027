#pragma once
// The game's settings asset: tuning numbers read all over the game, and the made-by-hand
// lists (colours, curves, sprite names, tube templates). Read once at start-up from the
// packaged resource "GameSettingScriptable"; any key the asset leaves out keeps the
// default written beside its field.
//
// JSON form: one object keyed by the field names below; points are {"x": .., "y": ..},
// colours {"r": .., "g": .., "b": .., "a": ..} with channels 0..1 (alpha 1 when left out),
// curves as AnimationCurve reads them, sprite lists as arrays of names, ListTubePrefab as
// an array of objects keyed by TubeTemplate's field names.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector.h"
#include "platform/math/AnimationCurve.h"
#include "state/PlayerDataJson.h"  // JsonRead

// One tube skin's template: what the board builds a tube from. Points are in the tube's
// own units, relative to its centre.
struct TubeTemplate {
  std::string name;              // "Tube-" + skin id
  std::string tubeSprite;        // the glass image
  Vector2 tapSize{0.5f, 1.6f};   // size of the tap area
  Vector2 leftPoint;             // left lip: pivot of a pour to the left
  Vector2 rightPoint;            // right lip: pivot of a pour to the right
  Vector2 corkStartPos;          // the cork's hidden position
  Vector2 corkFinalPos;          // the cork's position once the tube is closed
  float lineLiquidOffset = 1.0f; // stream length factor
};

// What one piece of the daily prize wheel pays.
enum class ESpinPrize : int32_t { Coin = 0, Hint = 1, Undo = 2, AddTube = 3 };

struct SpinPiece {
  ESpinPrize prize = ESpinPrize::Coin;
  int32_t amount = 0;
};

struct GameSettingScriptable {
  int32_t CoinBasic = 10;          // coins for a win without the advert bonus
  int32_t CoinWatchVideo = 50;     // coins for the advert after a win
  int32_t CoinPopup = 100;         // coins per advert in the coin popup
  int32_t HelpWatchVideo = 2;      // helps per purchase or advert in the more-help popup
  int32_t PurcharseForHelp = 200;  // coin price of those helps
  int32_t MaxLevelGame = 1900;     // highest playable level
  float TimeCoinAnim = 0.9f;       // seconds of a coin fly and count-up
  int32_t LevelUnlockAds = 4;      // read by nothing
  int32_t LevelUnlockChallnge = 15;  // levels won from which the challenge button opens
  int32_t MaxCellLiquidTube = 4;   // layers a tube holds
  float MinDistance2Tube = 0.5f;   // horizontal spacing of neighbouring tubes
  float SpeedWave = 1.25f;         // liquid wave speed
  float ScaleALiquid = 0.21f;      // read by nothing
  AnimationCurve ScaleRotateCurve;     // tilt (degrees) -> liquid shape factor
  AnimationCurve FillAmountCurve;      // tilt -> fill level left in the tube
  AnimationCurve RotateSpeedCurve;     // tilt -> speed factor of a pour's clock (> 0)
  AnimationCurve PositionYWave4Curve;  // tilt -> height of the pour-out wave
  std::array<float, 5> FillTubes{-0.5f, -0.29f, -0.08f, 0.13f, 0.34f};  // fill per 0..4 layers
  std::array<float, 5> DegreeValueTubes{90, 84, 81, 68, 32};  // tilt with the surface at the lip, per layers
  std::vector<TubeTemplate> ListTubePrefab;
  std::vector<SpinPiece> SpinWheelPieces;    // the prize wheel's pieces, piece 1 first
  std::vector<std::string> TubeMaskSprites;  // read by nothing
  std::vector<Color> ColorBottles;           // liquid colour of each colour id
  std::vector<std::string> TubeSprites;      // skin images, named by item id
  std::vector<std::string> LockTube;         // locked skin images, named by item id
  std::vector<std::string> Backgrounds;      // theme images, named by item id
  std::vector<std::string> LockBackground;   // locked theme images
  int32_t LevelStartInterstitialAd = 3;      // read by nothing the game runs
  std::string RemoteConfigUrl;  // where remote configuration is fetched; "" = assets/remote/RemoteConfig.json

  // The first template named "Tube-<skinId>", or nullptr.
  const TubeTemplate* FindTubeTemplate(int32_t skinId) const;

  // The packaged asset once start-up has read it; the defaults before that.
  static const GameSettingScriptable& Instance();
  static void SetInstance(GameSettingScriptable settings);
};

// Reads the asset text. Refuses text that is not a JSON object (or refused by
// ReadJsonText), a known key holding a value of the wrong kind, and FillTubes or
// DegreeValueTubes without exactly five entries. A number out of its field's range keeps
// the default and logs a line naming the field.
JsonRead<GameSettingScriptable> GameSettingsFromJson(std::string_view text);
// The settings as the reader reads them (round-trip checks and tools).
std::string GameSettingsToJson(const GameSettingScriptable& settings);
