#pragma once
// The page's storage behind the game's data folder (page/storage.js): whether it works,
// and writing the folder back to it after a change.

#include <string>

// The game's data folder in the page's file system, kept in IndexedDB.
inline constexpr const char* kBrowserDataDir = "/decant";

// Empty when the page's storage holds the data folder; else why not.
std::string BrowserStorageTrouble();
// Starts writing the data folder back to the page's storage (finishes on its own).
void PersistBrowserStorage();
