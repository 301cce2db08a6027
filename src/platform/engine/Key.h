#pragma once
// The keys the game answers, as the window backend and the headless driver hand them in.
// Ctrl+Z is one key here: the backend folds the modifier in, so the game never tracks
// modifier state. F11 and Alt+Enter (fullscreen) stay inside the window backend.
#include <optional>
#include <string_view>

enum class EKey { Escape, Return, Space, Left, Right, Up, Down, CtrlZ, R, H, T };

// "escape", "return", "space", "left", "right", "up", "down", "ctrl+z", "r", "h", "t".
std::optional<EKey> KeyFromName(std::string_view name);
const char* KeyName(EKey key);
