#pragma once
// The win popup in the real level scene on a headless engine: the first scene's
// persistent objects on a temp data dir and the packaged assets, with small hand-made
// catalogues put in the data store so each test states its reward levels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../state/headless_game_fixture.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Text.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "puzzle/LevelManager.h"
#include "puzzle/LevelScene.h"
#include "rewards/UIWinPopup.h"
#include "rewards/WinPopupBuilder.h"
#include "state/DataManager.h"
#include "state/DontDestroyManager.h"
#include "state/GameSettingScriptable.h"
#include "state/GameState.h"

class WinPopupTest : public HeadlessGameTest {
 protected:
  void SetUp() override {
    StartGame(5);
    _popup = nullptr;
    OpenFirstScene([](Scene& scene) { _popup = BuildWinPopup(scene, BuildLevelScene(scene)); });
    _settings = GameSettingScriptable::Instance();
  }

  void TearDown() override {
    StopGame();
    GameSettingScriptable::SetInstance(_settings);
  }

  // Tube skins, themes and chests handed out at these levels, no challenges.
  void Rewards(std::vector<int32_t> tubeLevels, std::vector<int32_t> themeLevels, std::vector<int32_t> chestLevels) {
    DataManager& store = Store();
    store.tubeItems = {{1, ItemUnlockType::Level, 0}};
    for (int32_t level : tubeLevels) store.tubeItems.push_back({10 + level, ItemUnlockType::Level, level});
    store.themeItems = {{111, ItemUnlockType::Level, 0}};
    for (int32_t level : themeLevels) store.themeItems.push_back({200 + level, ItemUnlockType::Level, level});
    store.chestItems = {};
    for (int32_t level : chestLevels) store.chestItems.push_back({level, {Item{.coin = level}}});
    store.levelChallenges = {};
    store.RewardLevelPresets();
  }

  // Enters level `no` of the packaged table and wins it at once.
  void PlayAndWin(int32_t no) {
    DontDestroyManager::LoadGame(DontDestroyManager::GetLevel(no));
    Frames(3);
    ASSERT_NE(_popup, nullptr);
    ASSERT_EQ(Board().CurrentState, LevelManager::State::Playing);
    Board().OverTheGame();
  }

  static DataManager& Store() { return DataManager::Instance(); }
  static PlayerData& Record() { return Store().playerData; }
  static LevelManager& Board() { return *LevelManager::Instance(); }
  static UIWinPopup& Popup() { return *_popup; }
  static bool Visible(const GameObject* object) { return object && object->activeInHierarchy(); }
  template <class T>
  static bool Visible(const T* part) { return part && part->gameObject().activeInHierarchy(); }
  static std::string SceneName() { return SceneManager::GetActiveScene().name(); }
  // Scene of the next frame and the level it was handed.
  static int32_t HandedLevel() { return DontDestroyManager::LoadGameData.Level ? DontDestroyManager::LoadGameData.Level->no : 0; }

  void SetSettings(GameSettingScriptable settings) { GameSettingScriptable::SetInstance(std::move(settings)); }

  static inline UIWinPopup* _popup = nullptr;
  GameSettingScriptable _settings;
};
