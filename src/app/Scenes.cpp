/*
 * Ties the subsystems together: it registers a builder for each scene and turns application events
 * into calls on the game state and the panels. The scene manager runs a builder when its scene is
 * loaded, so registering builds nothing yet. The dump and the tube lookup ask for the current
 * board each time and cope with there being none. TakeScreenshot either saves the frame as it is
 * or captures it, recolours it in memory and writes the result.
 */
#include "app/Scenes.h"

#include <cmath>

#include "app/FirstScene.h"
#include "app/Game.h"
#include "ads/AdsController.h"
#include "ads/NativeAdItemAdvance.h"
#include "app/art/ColorVision.h"
#include "app/art/ThemeBackdrop.h"
#include "app/keyboard/KeyboardPlay.h"
#include "app/window/ScreenFit.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/ColorSymbols.h"
#include "platform/ads/HouseAdNetwork.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderEntry.h"
#include "platform/services/Services.h"
#include "puzzle/LevelManager.h"
#include "puzzle/LevelScene.h"
#include "platform/engine/GameObject.h"
#include "puzzle/screens/GamePlayScreen.h"
#include "state/screens/PanelManager.h"
#include "puzzle/screens/UIGamePlay.h"
#include "rewards/UIWinPopup.h"
#include "rewards/WinPopupBuilder.h"
#include "state/ColorSymbolSwitch.h"
#include "state/DontDestroyManager.h"
#include "state/GameSettingScriptable.h"
#include "state/GameState.h"
#include "state/SceneNames.h"
#include "state/screens/MenuScene.h"

void RegisterScenes() {
  SceneManager::Register(scenes::kLoading, [](Scene& scene) {
    // The returned text becomes an exception here, so after a failed build none of the lines below
    // run.
    if (const std::string error = BuildFirstScene(scene); !error.empty()) throw StartupError(error);
    BuildKeyboardPlay();
    BuildScreenFit();
    SetColorSymbolPalette(GameSettingScriptable::Instance().ColorBottles);
    // The picture names must be set before Refresh, which brings the switch up to date with them.
    ColorSymbolSwitch::pictures = {"icon/symbols_on", "icon/symbols_off"};
    ColorSymbolSwitch::Refresh();
  });
  SceneManager::Register(scenes::kMenu, BuildMenuScene);
  SceneManager::Register(scenes::kLevel, [](Scene& scene) {
    MakeThemeBackdrop(DontDestroyManager::ThemeCurrent());
    // The order follows the needs: the play screen and the win popup both take the board, and the
    // popup also keeps a pointer to the play screen's object.
    LevelManager* board = BuildLevelScene(scene);
    UIGamePlay* screen = BuildGamePlayScreen(scene, board);
    BuildWinPopup(scene, board)->gameplayScreen = &screen->gameObject();
  });
}

void OnApplicationPause(bool paused) {
  if (paused) {
    GameStatePause();
  } else {
    GameStateResume();
  }
}

void OnApplicationQuit() { GameStateQuit(); }

void OnEscapeKey() {
  // A full-screen advert is in front of every panel: until its own close button shows,
  // the way back waits for it rather than pausing or closing what lies behind.
  const HouseAdNetwork* house = Services::HouseAds();
  if (house != nullptr && house->IsShowingFullScreen()) return;
  // The advert's listeners hear of the key first, then the panels act on it; both happen on the
  // same press.
  NativeAdItemAdvance::OnBackKey.Invoke();
  PanelManager::Escape();
}

void OnFocusLost() { PanelManager::Pause(); }

void DumpGameState(nlohmann::json& dump) {
  dump["counters"] = DumpCounters();
  dump["player"] = DumpPlayer();
  const LevelManager* board = LevelManager::Instance();
  // Without a board the entry is an explicit null, so the key is in the dump in every scene.
  dump["board"] = board ? board->DumpBoard() : nlohmann::json(nullptr);
  dump["sound"] = DumpSound();
  dump["colorSymbols"] = ColorSymbolSwitch::IsOn();
  const AdsController* ads = AdsController::Instance();
  dump["ads"] = ads ? ads->Describe() : nlohmann::json::object();
  // This must follow the assignment of "ads" above, which replaces the whole entry and would wipe
  // out "house" if it came later.
  if (const HouseAdNetwork* house = Services::HouseAds()) dump["ads"]["house"] = house->Describe();
}

std::optional<Vector2> TubeScreenPoint(int index) {
  const LevelManager* board = LevelManager::Instance();
  // Outside a level there is no board, and the caller gets nothing rather than a point.
  if (!board) return std::nullopt;
  return board->TubeScreenPoint(index);
}

namespace {

// Every pixel of an opaque picture as a viewer with that vision sees it.
void SimulatePicture(Bitmap& picture, EVision vision) {
  // Four bytes make one pixel. Testing i + 3 keeps the last read inside the buffer even if its
  // size is no multiple of four. The fourth byte, alpha, is left as it was.
  for (std::size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
    std::uint8_t* p = &picture.rgba[i];
    const Color seen = SimulateVision({p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1}, vision);
    // Rounded, not cut off: a channel that comes back as 199.99998 must be 200 again, not 199.
    p[0] = static_cast<std::uint8_t>(std::lround(seen.r * 255));
    p[1] = static_cast<std::uint8_t>(std::lround(seen.g * 255));
    p[2] = static_cast<std::uint8_t>(std::lround(seen.b * 255));
  }
}

}  // namespace

std::string TakeScreenshot(const std::string& pngPath, const std::string& vision) {
  const std::string failed = "cannot write " + pngPath + " (no GL context, or the file cannot be written)";
  // With no vision named, the frame is written directly, without the capture and recolouring
  // below.
  if (vision.empty()) return Screenshot(pngPath) ? "" : failed;
  Bitmap picture;
  if (!CaptureFrame(picture)) return failed;
  // Every other non-empty text counts as tritanopia, so a further kind of vision needs its own
  // test here.
  SimulatePicture(picture, vision == "protanopia"     ? EVision::Protanopia
                           : vision == "deuteranopia" ? EVision::Deuteranopia
                                                      : EVision::Tritanopia);
  return WritePng(pngPath, picture) ? "" : failed;
}
