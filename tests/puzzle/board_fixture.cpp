/*
 * Puts a complete game around each board test and drives it frame by frame. SetUp creates the
 * services, engine, audio output and persistent objects, then replaces settings and player data
 * with known values. StartBoard hands a level over through DontDestroyManager and loads the scene
 * that reads it, so SetUp must have run first. Tests then tap through Pour and let time pass
 * through Frames.
 */
#include "board_fixture.h"

#include <cstdlib>

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "puzzle/LevelScene.h"
#include "state/AudioManager.h"
#include "state/DataManager.h"
#include "state/DontDestroyManager.h"

namespace {

// A curve through (time, value) points with flat tangents, monotone between keys.
AnimationCurve Through(std::vector<std::pair<float, float>> points) {
  std::vector<Keyframe> keys;
  for (auto [time, value] : points) keys.push_back({.time = time, .value = value, .inTangent = 0, .outTangent = 0});
  return AnimationCurve(std::move(keys));
}

}  // namespace

GameSettingScriptable BoardTest::TestSettings() {
  GameSettingScriptable settings;
  for (int i = 0; i < 8; ++i) {
    settings.ColorBottles.push_back({0.1f * static_cast<float>(i), 0.5f, 1.0f - 0.1f * static_cast<float>(i), 1});
  }
  TubeTemplate tube;
  tube.name = "Tube-1";
  tube.tubeSprite = "Tube-1";
  tube.tapSize = {0.36f, 1.06f};
  tube.leftPoint = {-0.15f, 0.5f};
  tube.rightPoint = {0.15f, 0.5f};
  tube.corkStartPos = {0, 0.9f};
  tube.corkFinalPos = {0, 0.5f};
  tube.lineLiquidOffset = 1;
  settings.ListTubePrefab.push_back(tube);
  std::vector<std::pair<float, float>> fill;
  for (int k = 4; k >= 0; --k) fill.emplace_back(-settings.DegreeValueTubes[k], settings.FillTubes[k]);
  fill.emplace_back(0, settings.FillTubes[4] + 0.1f);
  for (int k = 4; k >= 0; --k) fill.emplace_back(settings.DegreeValueTubes[k], settings.FillTubes[k]);
  // The points were gathered by k, so sorting the pairs puts them in order of angle, from the
  // negative side through 0 to the positive.
  std::sort(fill.begin(), fill.end());
  settings.FillAmountCurve = Through(fill);
  settings.ScaleRotateCurve = Through({{-90, 0.6f}, {0, 1}, {90, 0.6f}});
  // One key holds the factor at 1 for every angle, so tests can turn frames into seconds: 135
  // frames are 2.25 s.
  settings.RotateSpeedCurve = Through({{0, 1}});
  settings.PositionYWave4Curve = Through({{-90, -0.4f}, {0, 0.3f}, {90, -0.4f}});
  return settings;
}

::Level BoardTest::MakeLevel(int32_t no, const Columns& columns) {
  ::Level level;
  level.no = no;
  for (const auto& values : columns) level.map.push_back({values});
  return level;
}

void BoardTest::SetUp() {
  // The process id and test name keep test processes running at the same time out of each other's
  // files.
  _dir = std::filesystem::temp_directory_path() /
         ("decant_board_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(_dir);
  std::filesystem::create_directories(_dir / "assets");
  _services = std::make_unique<ScopedServices>(
      ServicesDesc{.dataDir = _dir / "data", .assetsDir = _dir / "assets", .seed = 7, .headless = true});
  _engine = std::make_unique<Engine>();
  InstallAudioOutput(&_audio);
  SceneManager::Register("Boot", [this](Scene&) {
    GameObject::Create("DataManager")->AddComponent<DataManager>();
    auto* audio = GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    audio->sfxSource = &_audio.Sfx();
    audio->musicSource = &_audio.Music();
    for (const char* name : {"ws_Pick", "ws_Put", "ws_water_1", "ws_water_2", "ws_water_3", "ws_mSound_1",
                             "ws_mSound_2", "ws_mSound_3", "ws_mSound_4", "ws_Win"}) {
      audio->listSfx.push_back({name});
    }
  });
  SceneManager::Register("Main", [](Scene& scene) { BuildLevelScene(scene); });
  SceneManager::Register("MainMenu", [](Scene&) {});
  SceneManager::LoadScene("Boot");
  // Boot is built within this frame; data() below needs its DataManager.
  Frames(1);
  GameSettingScriptable::SetInstance(TestSettings());
  // The level is static and would otherwise carry over from an earlier test.
  DontDestroyManager::LoadGameData.Level.reset();
  data().playerData = PlayerData{};
}

void BoardTest::TearDown() {
  // The engine goes first, while the audio output and services its objects use still exist.
  _engine.reset();
  InstallAudioOutput(nullptr);
  _services.reset();
  GameSettingScriptable::SetInstance(GameSettingScriptable{});
  std::filesystem::remove_all(_dir);
}

LevelManager& BoardTest::StartBoard(const ::Level& level) {
  DontDestroyManager::LoadGameData.Level = level;
  SceneManager::LoadScene("Main");
  Frames(2);  // the scene is built at the end of the first, the board starts in the second
  // Drops the sounds of the start, so a test's own TakeSfx holds just what followed.
  TakeSfx();
  return board();
}

void BoardTest::Frames(int count) {
  StepFrames(*_engine, count);
}

std::vector<int32_t> BoardTest::LayersOf(int index) const {
  const PourRules::Layers layers = Tube(index).Layers();
  return {layers.begin(), layers.end()};
}

// No frame runs between the taps, so this returns with the pour only begun. A tube picked up
// beforehand would change what the first tap means.
void BoardTest::Pour(int from, int to) {
  board().OnClickHolder(Tube(from));
  board().OnClickHolder(Tube(to));
}

DataManager& BoardTest::data() const { return DataManager::Instance(); }
