#pragma once
// The names the three scenes are registered and loaded under. The dump prints them and
// the headless scripts compare them, so they never change.
namespace scenes {

inline constexpr const char* kLoading = "Loading";  // the loading screen and the run-long managers
inline constexpr const char* kMenu = "MainMenu";
inline constexpr const char* kLevel = "Main";       // the board and the gameplay screen

}  // namespace scenes
