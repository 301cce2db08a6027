/*
 * Forwards each static call to the scene system of the current engine and holds no state itself,
 * so an engine must be current whenever one is made.
 */
#include "platform/engine/SceneManager.h"

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneSystem.h"

void SceneManager::Register(std::string name, SceneBuilder builder) {
  Engine::Current().scenes().Register(std::move(name), std::move(builder));
}

bool SceneManager::HasScene(std::string_view name) { return Engine::Current().scenes().Has(name); }

bool SceneManager::LoadScene(std::string_view name) { return Engine::Current().scenes().Load(name); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  Engine& engine = Engine::Current();
  // The frame number marks when the load was asked for; ProcessLoad compares later frames with it
  // to make the load wait at least one frame.
  return engine.scenes().LoadAsync(name, engine.clock().frameCount());
}

Scene& SceneManager::GetActiveScene() { return Engine::Current().scenes().active(); }

const std::string& SceneManager::activeSceneName() { return GetActiveScene().name(); }

Event<const std::string&>& SceneManager::sceneLoaded() { return Engine::Current().scenes().sceneLoaded(); }
