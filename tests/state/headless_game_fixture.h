#pragma once
// The game on a headless engine for one test: services on a fresh temp data dir with the
// packaged assets, an engine, the silent sound device that records what played, and
// frames stepped as the headless driver steps them. StartGame again (after StopGame) is
// a new run of the game on the same data dir.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "../platform/frames.h"
#include "../platform/store_temp_dir.h"
#include "app/FirstScene.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "state/AudioManager.h"
#include "state/DontDestroyManager.h"

class HeadlessGameTest : public ::testing::Test {
 protected:
  static constexpr double kFrame_s = 1.0 / 60.0;

  void TearDown() override { StopGame(); }

  void StartGame(uint64_t seed, std::optional<LocalClock::TimePoint> clock = std::nullopt) {
    LogCapture quiet;
    ServicesDesc desc;
    desc.dataDir = _dir.Path() / "data";
    desc.assetsDir = DECANT_ASSETS_DIR;
    desc.seed = seed;
    desc.headless = true;
    desc.clock = clock;
    Services::Start(desc);
    _engine = std::make_unique<Engine>();
    InstallAudioOutput(&_audio);
  }

  void StopGame() {
    _engine.reset();
    InstallAudioOutput(nullptr);
    Services::Stop();
  }

  // Registers the first scene (the real one), "MainMenu" and "Main", and opens the first
  // scene: it is built at the end of the first frame and started in the second.
  void OpenFirstScene(SceneBuilder level, SceneBuilder menu = [](Scene&) {}) {
    DontDestroyManager::LoadGameData.Level.reset();
    SceneManager::Register("Loading", [](Scene& scene) { EXPECT_EQ(BuildFirstScene(scene), ""); });
    SceneManager::Register("MainMenu", std::move(menu));
    SceneManager::Register("Main", std::move(level));
    SceneManager::LoadScene("Loading");
    Frames(2);
  }

  // An empty scene named "Screen" for tests that build their own objects.
  void OpenEmptyScene() {
    SceneManager::Register("Screen", [](Scene&) {});
    SceneManager::LoadScene("Screen");
    Frames(1);
  }

  // The sound service every scene of the game has, on the silent device, for tests that
  // build their own objects on the empty scene.
  AudioManager& AddSoundService() {
    GameObject* object = GameObject::Create("AudioManager");
    object->SetActive(false);
    auto* audio = object->AddComponent<AudioManager>();
    audio->sfxSource = &_audio.Sfx();
    audio->musicSource = &_audio.Music();
    object->SetActive(true);
    return *audio;
  }

  void Frames(int count) {
    StepFrames(*_engine, count, [] { Services::Pump(kFrame_s); });
  }
  void Seconds(double seconds) { Frames(FramesIn(seconds)); }

  StoreTempDir _dir;
  HeadlessAudio _audio;
  std::unique_ptr<Engine> _engine;
};
