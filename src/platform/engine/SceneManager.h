#pragma once
// Scenes by name, for game code. A builder makes the objects of a scene; loading a scene
// replaces the active one: at the end of the frame every object of the active scene that
// is not kept by DontDestroyOnLoad is destroyed, then the builder runs for the new one
// (its components get Awake/OnEnable as they are added, Start on the next frame).
//
// A background load (LoadSceneAsync) becomes ready on the frame after the request and
// then waits while allowSceneActivation is false (progress 0.9), as a loading screen
// needs. A newer load request replaces an older one that has not happened yet: the older
// operation ends without activating, so the scene asked for last is the one loaded.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Event.h"

class Scene;

// Builds the objects of a scene that has just been made active.
using SceneBuilder = std::function<void(Scene& scene)>;

// A background load, shared between the scene layer and whoever asked for it.
struct AsyncOperation {
  std::string sceneName = {};
  bool allowSceneActivation = true;  // false holds the load at 0.9 until released
  float progress = 0;                // 0 asked, 0.9 ready and held, 1 done
  bool isDone = false;               // activated, or superseded by a newer request
  bool activated = false;            // the scene was actually loaded by this operation
};

class SceneManager {
 public:
  // Adds or replaces the builder of a scene name.
  static void Register(std::string name, SceneBuilder builder);
  static bool HasScene(std::string_view name);
  // Asks for the scene at the end of this frame. Unknown names are refused (false) with
  // a log line and change nothing.
  static bool LoadScene(std::string_view name);
  // Starts a background load; nullptr for an unknown name.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  // The active scene ("" before the first load).
  static Scene& GetActiveScene();
  static const std::string& activeSceneName();
  // Raised after a scene has been built, with its name.
  static Event<const std::string&>& sceneLoaded();
};
