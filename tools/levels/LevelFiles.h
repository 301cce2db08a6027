#pragma once
// Level texts on disk: the packaged form {"no":7,"map":[{"values":[0,1,2,0]},...],"par":9}
// and the file names levels/Lv_<n>.json.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "state/Level.h"

// The level as one line of JSON, tubes in board order, layers bottom first; "par" last,
// written when the level has one.
std::string WriteLevelText(const Level& level);

// "Lv_<n>.json".
std::string LevelFileName(int32_t n);

// n of a file named "Lv_<n>.json" (n without leading zeros, at least 1); nothing otherwise.
std::optional<int32_t> LevelNumberOfFile(const std::filesystem::path& file);

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadTextFile(const std::filesystem::path& file);

// Writes the text; false when the file cannot be written.
bool WriteTextFile(const std::filesystem::path& file, const std::string& text);
