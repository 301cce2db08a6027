#include "app/Scenes.h"

#include "app/Game.h"
#include "platform/engine/SceneManager.h"

void RegisterScenes() {
  SceneManager::Register(Game::kFirstScene, [](Scene&) {});
  SceneManager::Register(Game::kMenuScene, [](Scene&) {});
  SceneManager::Register(Game::kLevelScene, [](Scene&) {});
}

void OnApplicationPause(bool) {}

void OnApplicationQuit() {}

void DumpGameState(nlohmann::json& dump) { dump["board"] = nullptr; }

std::optional<Vector2> TubeScreenPoint(int) { return std::nullopt; }

std::string TakeScreenshot(const std::string&) { return "no renderer"; }
