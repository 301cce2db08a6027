#pragma once
// The app's side of the subsystems: the builders of the three scenes, the lifecycle
// hand-over and the game's part of the dump. One place, so a newcomer sees the whole
// wiring of the game at a glance.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/engine/Vector.h"

// Registers "Loading" (the first scene), "MainMenu" and "Main" with the scene manager.
void RegisterScenes();
// The application goes to the background (true) or comes back (false).
void OnApplicationPause(bool paused);
void OnApplicationQuit();
// Escape closes the pause panel when it is open and otherwise pauses a level in play;
// losing the window's focus pauses a level in play.
void OnEscapeKey();
void OnFocusLost();
// Adds the counters, the player record, the board and the sound to a dump.
void DumpGameState(nlohmann::json& dump);
// The screen point (origin lower left) at the centre of tube `index` of the board, or
// nothing when no board is shown or it has no such tube.
std::optional<Vector2> TubeScreenPoint(int index);
// Writes a PNG of the current frame, as seen with full colour vision or, when `vision` is
// "protanopia", "deuteranopia" or "tritanopia", as a viewer with that deficiency sees it;
// answers why it could not, or "".
std::string TakeScreenshot(const std::string& pngPath, const std::string& vision = "");
