#pragma once
// What a browser test reads of the game in the page: the driver's dump, and where on the
// canvas (CSS pixels, origin top-left) the board's tubes and the visible, interactable
// named controls are, so that it can click them as a player would.
#include <nlohmann/json.hpp>

class Game;

// {"dump": {...}, "tubes": [[x, y], ...], "controls": {"UIMenuPanel._playBtn": [x, y], ...}}
nlohmann::json ProbeForPage(Game& game);
