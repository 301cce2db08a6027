/*
 * Turns a level text into a checked Level or a reason for refusing it. ParseLevel tries the plain
 * reader first and falls back to ParseLevelTree, which parses the whole text and passes the root
 * down through ReadLevel, ReadMap and ReadColumn. Each of these fills its part of one Level and
 * hands the first refusal straight back up. Both routes end in the same colour count check, so
 * they accept a board by the same rule.
 */
#include "state/Level.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/JsonText.h"
#include "state/PlainLevelReader.h"

namespace {

using nlohmann::json;

// The outcome of reading one part of a level: empty when it was fine, else the reason.
using Refusal = std::optional<std::string>;

std::optional<int32_t> ReadInt32(const json& value) {
  constexpr int64_t kLow = std::numeric_limits<int32_t>::min();
  constexpr int64_t kHigh = std::numeric_limits<int32_t>::max();
  // Unsigned must be tested first, because is_number_integer is also true for unsigned values.
  // Read as int64_t, 18446744073709551615 would turn into -1 and pass the range check. A number
  // with a fraction part, even 3.0, matches neither branch and is refused.
  if (value.is_number_unsigned()) {
    const auto number = value.get<uint64_t>();
    return number <= static_cast<uint64_t>(kHigh) ? std::optional<int32_t>(static_cast<int32_t>(number))
                                                  : std::nullopt;
  }
  if (value.is_number_integer()) {
    const auto number = value.get<int64_t>();
    return number >= kLow && number <= kHigh ? std::optional<int32_t>(static_cast<int32_t>(number))
                                             : std::nullopt;
  }
  return std::nullopt;
}

// A value as it reads in a refusal, cut short so that a huge value cannot flood the log.
std::string Quote(const json& value) {
  constexpr size_t kLongest = 40;
  // The replace handler matters: by default dump throws on invalid UTF-8, and reading a level must
  // not throw.
  std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
  if (text.size() > kLongest) {
    text.resize(kLongest);
    text += "...";
  }
  return text;
}

// "no" may be a number or a string of decimal digits (the saved boards write a string).
std::optional<int32_t> ReadLevelNumber(const json& value) {
  if (!value.is_string()) {
    return ReadInt32(value);
  }
  const auto& digits = value.get_ref<const std::string&>();
  // Testing for digits first keeps out a minus sign, which from_chars would accept. Leading zeros
  // are fine ("007" gives 7), while "2147483648" passes here and is refused below as out of range.
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  int32_t number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc() || end != digits.data() + digits.size()) {
    return std::nullopt;
  }
  return number;
}

Refusal ReadColumn(const json& item, size_t index, int colourCount, LevelColumn& column) {
  const std::string where = "column " + std::to_string(index);
  if (!item.is_object()) {
    return where + " is not an object";
  }
  const auto values = item.find("values");
  // A column without "values" is accepted as an empty tube.
  if (values == item.end()) {
    return std::nullopt;
  }
  if (!values->is_array()) {
    return where + ": \"values\" is not an array";
  }
  if (values->size() > kMaxColumnValues) {
    return where + " holds " + std::to_string(values->size()) + " values, more than a tube's " +
           std::to_string(kMaxColumnValues);
  }
  for (const json& value : *values) {
    const auto id = ReadInt32(value);
    if (!id) {
      return where + ": colour id " + Quote(value) + " is not an integer";
    }
    // CheckColoursFillTubes uses the ids as indexes into a vector of colourCount entries, so an id
    // outside the range must not get past this point.
    if (*id < 0 || *id >= colourCount) {
      return where + ": colour id " + std::to_string(*id) + " is outside 0.." +
             std::to_string(colourCount - 1);
    }
    column.values.push_back(*id);
  }
  return std::nullopt;
}

// A level can only be won when every colour fills whole tubes, and there is some colour.
// Colour ids are already checked to lie in 0 .. colourCount-1.
Refusal CheckColoursFillTubes(const Level& level, int colourCount) {
  // Clamped because a negative count converted to size_t would ask for a huge vector.
  std::vector<size_t> units(static_cast<size_t>(std::max(colourCount, 0)));
  bool anyColour = false;
  for (const LevelColumn& column : level.map)
    for (int32_t id : column.values) ++units[static_cast<size_t>(id)], anyColour = true;
  if (!anyColour) {
    return "the level holds no colour";
  }
  for (size_t id = 0; id < units.size(); ++id) {
    const size_t count = units[id];
    // A colour that isn't used counts 0 and passes. With tubes of 4, a colour with 8 layers passes
    // and one with 6 is refused, since 6 % 4 is 2.
    if (count % kMaxColumnValues != 0) {
      return "colour " + std::to_string(id) + " has " + std::to_string(count) + " layers, not a whole number of tubes of " +
             std::to_string(kMaxColumnValues);
    }
  }
  return std::nullopt;
}

Refusal ReadMap(const json& root, int colourCount, Level& level) {
  const auto map = root.find("map");
  if (map == root.end() || (map->is_array() && map->empty())) {
    return "the level has no columns";
  }
  if (!map->is_array()) {
    return "\"map\" is not an array";
  }
  // Checked before the resize below, so the text can't dictate how much is allocated.
  if (map->size() > kMaxLevelTubes) {
    return "the level has " + std::to_string(map->size()) + " columns, more than the board's " +
           std::to_string(kMaxLevelTubes);
  }
  level.map.resize(map->size());
  for (size_t i = 0; i < map->size(); ++i) {
    if (auto refusal = ReadColumn((*map)[i], i, colourCount, level.map[i])) {
      return refusal;
    }
  }
  return CheckColoursFillTubes(level, colourCount);
}

Refusal ReadLevel(const json& root, int colourCount, Level& level) {
  if (!root.is_object()) {
    return "the text is not a JSON object";
  }
  if (const auto no = root.find("no"); no != root.end()) {
    const auto number = ReadLevelNumber(*no);
    if (!number) {
      return "\"no\" is " + Quote(*no) + ", neither a number nor a string of digits";
    }
    level.no = *number;
  }
  if (const auto par = root.find("par"); par != root.end()) {
    const auto pours = ReadInt32(*par);
    // An unusable par is no reason to refuse the level: 0, 1001, 2.5 or a string all become 0,
    // which stands for "no par given".
    level.par = pours && *pours >= 1 && *pours <= kMostPar ? *pours : 0;
  }
  return ReadMap(root, colourCount, level);
}

}  // namespace

LevelParseResult ParseLevel(std::string_view text, int colourCount) {
  // An empty result here doesn't mean the level is bad, only that the tree reader has to decide
  // and word any refusal. A level that was read still needs the colour count check, which
  // ReadLevel would otherwise have run.
  if (std::optional<Level> plain = ReadPlainLevel(text, colourCount)) {
    if (auto refusal = CheckColoursFillTubes(*plain, colourCount)) return {std::nullopt, std::move(*refusal)};
    return {std::move(plain), {}};
  }
  return ParseLevelTree(text, colourCount);
}

LevelParseResult ParseLevelTree(std::string_view text, int colourCount) {
  JsonText read = ReadJsonText(text);
  if (!read.ok()) {
    return {std::nullopt, std::move(read.error)};
  }
  const json& root = read.value;
  Level level;
  // A refusal can leave this local level half filled; returning nullopt drops it, so callers never
  // see a partial board.
  if (auto refusal = ReadLevel(root, colourCount, level)) {
    return {std::nullopt, std::move(*refusal)};
  }
  return {std::move(level), {}};
}
