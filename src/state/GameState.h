#pragma once
// The game state's entry points for the app (main, the headless driver, the window):
//  - CheckPackagedAssets: called by the app before the first frame, so a broken package
//    stops the game at start with its reason (headless: a non-zero exit);
//  - PrintNotificationSchedule: `decant --notifications`;
//  - DumpCounters / DumpPlayer / DumpSound: the dump's "counters", "player" and "sound";
//  - GameStatePause / GameStateResume / GameStateQuit: the application's lifecycle, called
//    by the driver's "lifecycle" command and by the window's background and quit events.
#include <filesystem>
#include <iosfwd>
#include <string>

#include <nlohmann/json.hpp>

// Reads the settings asset and the four catalogues; answers the first packaging error, or "".
std::string CheckPackagedAssets();

// One line per scheduled reminder of the data dir: "2026-12-23T08:00 Wed<TAB>title<TAB>text".
void PrintNotificationSchedule(const std::filesystem::path& dataDir, std::ostream& out);

// {"Coins", "Hints", "Undos", "AddTubes", "LevelUnlock", "TubeCurrent", "ThemeCurrent"}.
nlohmann::json DumpCounters();
// The player record as it would be saved; null before the data store exists.
nlohmann::json DumpPlayer();
// {"music", "musicPlaying", "musicMuted", "sfxMuted", "sfx": [effects played since the
// previous call], "musicStarts": [music clips started from their beginning since then]};
// the two lists are only filled by the silent headless output.
nlohmann::json DumpSound();

// Going to the background: the record is saved and the reminders rebuilt.
void GameStatePause();
// Coming back: the app-open advert may show; nothing is written.
void GameStateResume();
// Quitting: an unfinished challenge board is kept first, then the record is saved (so the
// board reaches storage) and the reminders are rebuilt.
void GameStateQuit();
