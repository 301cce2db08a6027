#pragma once
// Level records and the reader of level texts. Every level is one small JSON text:
//   {"no": 7, "map": [{"values": [0, 1, 2, 0]}, {"values": []}]}
// "no" is the number shown to the player (a JSON number or a string of digits, as the
// saved challenge boards write it); "map" lists the tubes in board order, each with its
// colour ids bottom first. "par", written by the level tool, is the fewest pours that win
// the level. Unknown keys are ignored.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One tube of a level: its layers' colour ids, bottom first; empty for an empty tube.
struct LevelColumn {
  std::vector<int32_t> values;

  bool operator==(const LevelColumn&) const = default;
};

// A level: its number and its tubes in board order.
struct Level {
  int32_t no = 0;
  std::vector<LevelColumn> map;
  int32_t par = 0;  // fewest pours that win it; 0 when the text gives none (or none usable)

  bool operator==(const Level&) const = default;
};

// Largest par a level text may give: far above any board of 21 tubes.
inline constexpr int32_t kMostPar = 1000;

// Many levels in one text. The game defines it but reads no such text.
struct LevelGroup {
  std::vector<Level> levels;
};

// Knobs of the level generator (the decant-levels tool); the game itself reads none.
struct LevelGenerator {
  static constexpr std::string_view TARGET_SWAP_RANGE = "_targetSwapRange";
  static constexpr std::string_view TARGET_GROUP_RANGE = "_targetGroupRange";
  static constexpr std::string_view EXTRA_HOLDER_RANGE = "_extraHolderRange";
  static constexpr std::string_view TARGET_LEVEL_COUNT = "_targetLevelCount";

  std::pair<int32_t, int32_t> _targetSwapRange{0, 0};   // layer swaps away from sorted, min..max
  std::pair<int32_t, int32_t> _targetGroupRange{0, 0};  // colours per level, min..max
  std::pair<int32_t, int32_t> _extraHolderRange{0, 0};  // empty tubes per level, min..max
  int32_t _targetLevelCount = 0;                        // levels to write
};

// An unfinished challenge board kept in the player record: its level number and the
// board as a level text.
struct SaveSessionGameModel {
  int32_t level = 0;
  std::string levelData;
};

// The outcome of reading a level text: the level, or the reason it was refused.
struct LevelParseResult {
  std::optional<Level> level;
  std::string error;  // empty when `level` holds a value
};

// Largest number of layers a column may list: a tube has four slots.
inline constexpr size_t kMaxColumnValues = 4;
// Most tubes a board holds, extra tubes included; a level may list no more columns.
inline constexpr size_t kMaxLevelTubes = 21;

// Reads a level text. Refuses, with a reason and without a partial level: text that is
// not JSON or not an object, a "no" that is neither an integer nor a string of digits, a
// missing or empty "map", more than kMaxLevelTubes columns, a column with more than four
// values, a colour id outside 0 .. colourCount-1, a colour whose layers do not fill whole
// tubes, a level with no colour at all, and text refused by ReadJsonText. A "par" that is
// not a whole number in 1..kMostPar is left out (par 0), as a text without one. Never throws.
// Texts of the packaged files' plain shape are read without a JSON tree (ReadPlainLevel);
// every other text, and every refusal's reason, comes from ParseLevelTree.
LevelParseResult ParseLevel(std::string_view text, int colourCount);

// The same reading through a JSON tree of the whole text: slower, and the reference for
// every shape the plain reader leaves to it.
LevelParseResult ParseLevelTree(std::string_view text, int colourCount);
