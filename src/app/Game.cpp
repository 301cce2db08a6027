/*
 * Starts the outside services, then the engine, then the art and the scenes, and asks for the
 * loading scene, which the first engine step builds. After that the caller drives everything:
 * PrepareFirstFrame before a window shows, then StepFrame, or PumpServices alone where the window
 * steps the engine itself. Pause, Resume, focus loss and quitting are handed on to the functions
 * of Scenes.cpp. The destructor takes engine and services down in the reverse order of their
 * start.
 */
#include "app/Game.h"

#include <cmath>
#include <vector>

#include "app/Scenes.h"
#include "app/art/ArtLibrary.h"
#include "app/driver/NamedControls.h"
#include "app/keyboard/KeyboardPlay.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Object.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/services/Platform.h"
#include "platform/services/Services.h"
#include "state/GameState.h"
#include "state/SceneNames.h"

namespace {

// An installed game's own assets, else those of the source tree it was built from.
std::filesystem::path PackagedAssetsDir() {
  const std::filesystem::path installed = Platform::InstalledAssetsDir();
  return installed.empty() ? std::filesystem::path(DECANT_DEFAULT_ASSETS_DIR) : installed;
}

// An assets folder given in the options wins over both the installed one and the source tree's.
// The clock is set only when the options carry one; otherwise the default of ServicesDesc stands.
ServicesDesc MakeServicesDesc(const AppOptions& options) {
  ServicesDesc desc;
  desc.dataDir = options.dataDir;
  desc.assetsDir = options.assetsDir.empty() ? PackagedAssetsDir() : std::filesystem::path(options.assetsDir);
  desc.seed = options.seed;
  desc.offline = options.offline;
  desc.headless = options.headless;
  desc.ephemeral = options.ephemeral;
  if (options.clock) desc.clock = LocalClock::Parse(*options.clock);
  return desc;
}

// Seconds rounded to microseconds, so that 60 frames of 1/60 s read as 1.0.
double Rounded(double seconds) { return std::round(seconds * 1e6) / 1e6; }

// Paints the picture of every shown image and sprite, which the first frame draws: the
// renderer then only uploads them.
void PaintShownPictures() {
  std::vector<GameObject*> roots;
  CollectRootObjects(roots);
  std::vector<Image*> images;
  std::vector<SpriteRenderer*> sprites;
  for (const GameObject* root : roots) {
    root->GetComponentsInChildren(images);
    root->GetComponentsInChildren(sprites);
  }
  for (const Image* image : images) {
    // Get is called for its side effect, the painting, and its result is dropped. An empty name
    // means the image has no picture, so there is nothing to look up.
    if (!image->sprite.empty()) SpriteLibrary::Get(image->sprite);
  }
  for (const SpriteRenderer* sprite : sprites) {
    if (!sprite->sprite.empty()) SpriteLibrary::Get(sprite->sprite);
  }
}

}  // namespace

Game::Game(const AppOptions& options) {
  Services::Start(MakeServicesDesc(options));
  if (const std::string error = CheckPackagedAssets(); !error.empty()) {
    // A constructor that throws never gets its destructor run, so the services started above must
    // be stopped here by hand.
    Services::Stop();
    throw StartupError(error);
  }
  _engine = std::make_unique<Engine>();
  RegisterGameArt();
  RegisterScenes();
  SceneManager::LoadScene(scenes::kLoading);
}

Game::~Game() {
  // The engine goes first, while the services its objects may use are still up. Left to the
  // member's own destruction, it would go after this body, and so after Services::Stop.
  _engine.reset();
  Services::Stop();
}

void Game::StepFrame(double realDelta_s) {
  // Services come before the engine, so that what they deliver is seen by this same frame's step.
  PumpServices(realDelta_s);
  _engine->StepFrame(realDelta_s);
}

void Game::PumpServices(double realDelta_s) { Services::Pump(realDelta_s); }

void Game::PrepareFirstFrame(int screenWidth, int screenHeight) {
  // The size is set before the first step, because that step builds the scene and should lay it
  // out for this screen.
  _engine->SetScreenSize(screenWidth, screenHeight);
  _engine->StepFrame(Engine::kFixedStep_s);
  _engine->StepFrame(Engine::kFixedStep_s);
  PaintShownPictures();
  // Pictures these steps asked the worker to paint (a landscape window's wide backdrop)
  // are waited for here and taken by one more step, so the first frame shows them.
  if (Services::Worker().Undelivered() > 0) {
    Services::Worker().WaitIdle();
    Services::Worker().Pump();
    _engine->StepFrame(Engine::kFixedStep_s);
  }
}

void Game::Pause() { OnApplicationPause(true); }

void Game::Resume() { OnApplicationPause(false); }

void Game::KeyDown(EKey key) {
  // KeyboardPlay is made while the loading scene is built, so a key that arrives earlier is
  // dropped.
  if (KeyboardPlay::Exists()) KeyboardPlay::Instance().KeyDown(key);
}

void Game::FocusLost() { OnFocusLost(); }

void Game::Quit() {
  // A second call does nothing, so the quit hand-over runs once however often the backend reports
  // closing.
  if (_quit) return;
  OnApplicationQuit();
  _quit = true;
}

std::string Game::StoreTrouble() const {
  const Database& database = Services::StoreDatabase();
  // A problem with the store itself is reported ahead of single failed writes, since only one
  // reason is returned.
  if (!database.Problem().empty()) return database.Problem();
  if (database.FailedWrites() > 0) return std::to_string(database.FailedWrites()) + " store writes failed and were not kept";
  return "";
}

nlohmann::json Game::Dump() {
  const Clock& clock = _engine->clock();
  nlohmann::json dump = {
      {"scene", SceneManager::activeSceneName()},
      {"frame", clock.frameCount()},
      {"realTime", Rounded(clock.unscaledTime())},
      {"gameTime", Rounded(clock.time())},
      {"timeScale", clock.timeScale()},
  };
  DumpGameState(dump);
  if (KeyboardPlay::Exists()) dump["focus"] = KeyboardPlay::Instance().FocusName();
  dump["ui"] = DumpNamedControls();
  return dump;
}
