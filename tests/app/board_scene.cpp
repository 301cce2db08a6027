/*
 * Sets up a headless game whose "Main" scene is the real level scene, and helps tests read
 * pictures of it. The constructor prepares services, engine, audio and art, runs "Boot" for the
 * managers and then installs the packaged settings. Start passes a level in through
 * DontDestroyManager and loads "Main", so it must come before Pour, board or Tube. ToScreen,
 * PixelAt and NearestLiquid lead from a world point to a pixel and on to a palette index. The
 * destructor undoes the global settings and audio output.
 */
#include "board_scene.h"
#include "../platform/frames.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "app/art/ArtLibrary.h"
#include "app/art/ThemeBackdrop.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/services/Services.h"
#include "puzzle/LevelManager.h"
#include "puzzle/LevelScene.h"
#include "puzzle/TubeController.h"
#include "state/AudioManager.h"
#include "state/DataManager.h"
#include "state/DontDestroyManager.h"
#include "state/GameSettingScriptable.h"

namespace {

GameSettingScriptable PackagedSettings(const std::filesystem::path& assetsDir) {
  std::ifstream in(assetsDir / "GameSettingScriptable.json");
  std::stringstream text;
  text << in.rdbuf();
  JsonRead<GameSettingScriptable> read = GameSettingsFromJson(text.str());
  EXPECT_TRUE(read.value.has_value()) << read.error;
  // A failed read is reported above, yet default settings are returned so that construction can
  // finish.
  return read.value.value_or(GameSettingScriptable{});
}

}  // namespace

BoardScene::BoardScene(const std::filesystem::path& assetsDir) {
  // The process id keeps test processes running side by side out of each other's data; leftovers
  // under the same name are removed next.
  _dir = std::filesystem::temp_directory_path() / ("decant_render_" + std::to_string(::getpid()));
  std::filesystem::remove_all(_dir);
  _services = std::make_unique<ScopedServices>(
      ServicesDesc{.dataDir = _dir / "data", .assetsDir = assetsDir, .seed = 7, .headless = true});
  _engine = std::make_unique<Engine>();
  InstallAudioOutput(&_audio);
  RegisterGameArt();
  SceneManager::Register("Boot", [this](Scene&) {
    GameObject::Create("DataManager")->AddComponent<DataManager>();
    auto* audio = GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    audio->sfxSource = &_audio.Sfx();
    audio->musicSource = &_audio.Music();
  });
  SceneManager::Register("Main", [](Scene& scene) {
    BuildLevelScene(scene);
    MakeThemeBackdrop(111);
  });
  SceneManager::Register("MainMenu", [](Scene&) {});
  SceneManager::LoadScene("Boot");
  Frames(1);
  GameSettingScriptable::SetInstance(PackagedSettings(assetsDir));
}

BoardScene::~BoardScene() {
  // The engine goes first, while the audio output and services its objects may use are still in
  // place.
  _engine.reset();
  InstallAudioOutput(nullptr);
  _services.reset();
  GameSettingScriptable::SetInstance(GameSettingScriptable{});
  std::filesystem::remove_all(_dir);
}

LevelManager& BoardScene::Start(const Columns& columns, int32_t levelNo) {
  ::Level level;
  level.no = levelNo;
  // Each inner list becomes one tube, and an empty list an empty tube.
  for (const auto& values : columns) level.map.push_back({values});
  // Has to be set before the scene loads, because LoadScene itself is given only a name.
  DontDestroyManager::LoadGameData.Level = level;
  SceneManager::LoadScene("Main");
  Frames(2);
  return board();
}

void BoardScene::Frames(int count) {
  StepFrames(*_engine, count);
}

void BoardScene::Pour(int from, int to) {
  board().OnClickHolder(Tube(from));
  board().OnClickHolder(Tube(to));
}

LevelManager& BoardScene::board() const { return *LevelManager::Instance(); }

TubeController& BoardScene::Tube(int index) const { return *board().Holders()[static_cast<size_t>(index)]; }

Vector2 BoardScene::ToScreen(Vector3 world) const {
  return Camera::main()->WorldToScreenPoint(world).xy();
}

Color PixelAt(const Bitmap& picture, Vector2 screen) {
  // A point off the picture reads the nearest edge pixel instead of going out of bounds.
  const int x = std::clamp(static_cast<int>(screen.x), 0, picture.width - 1);
  const int y = std::clamp(static_cast<int>(screen.y), 0, picture.height - 1);
  return picture.ColorAt(x, y);
}

int NearestLiquid(Color pixel, const std::vector<Color>& palette, float* residual) {
  // Stays -1 when the palette is empty.
  int best = -1;
  float bestError = 1e9f;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const Color c = palette[i];
    // pixel ~ shade * c + white, shade in 0.7..1.05, white in 0..0.2: try a small grid.
    for (float shade = 0.7f; shade <= 1.051f; shade += 0.05f) {
      // The limits lie slightly above 1.05 and 0.2 so that rounding in the repeated additions does
      // not drop the last step.
      for (float white = 0.0f; white <= 0.201f; white += 0.02f) {
        // For a red of 0.5, shade 0.8 and white 0.1, the expected value is 0.8 * 0.5 * 0.9 + 0.1 =
        // 0.46.
        const float dr = pixel.r - (shade * c.r * (1 - white) + white);
        const float dg = pixel.g - (shade * c.g * (1 - white) + white);
        const float db = pixel.b - (shade * c.b * (1 - white) + white);
        const float error = dr * dr + dg * dg + db * db;
        // On a tie the earlier palette index wins.
        if (error < bestError) {
          bestError = error;
          best = static_cast<int>(i);
        }
      }
    }
  }
  if (residual) *residual = std::sqrt(bestError);
  return best;
}
