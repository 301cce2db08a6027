/*
 * Checks how LevelTable fills itself from named text resources. LoadLevel asks a lookup function
 * for "levels/Lv_1" up to "levels/Lv_" plus totalLevel, parses what it gets and stores each good
 * level under the number in the resource's name. GetLevel then answers a pointer to it, or null
 * for a number that has no level. totalLevel has to be set before LoadLevel, since it decides how
 * many names are asked for. A fake set of resources stands in for the assets and records the names
 * requested.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/services/Log.h"
#include "state/LevelTable.h"

namespace {

// Resources by name, as the packaged assets would answer; counts every lookup.
struct FakeResources {
  std::map<std::string, std::string> texts;
  // Names in the order they were requested, including those that were not found.
  std::vector<std::string> asked;

  // The function refers back to this object, so the object must stay alive and in place for as
  // long as the function is used.
  TextLookup Lookup() {
    return [this](const std::string& name) -> std::optional<std::string> {
      asked.push_back(name);
      const auto found = texts.find(name);
      return found == texts.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
  }
};

// Builds the smallest level that can be accepted: one tube with four layers of one colour.
// LevelText(1, 0) gives number 1 and the values 0,0,0,0.
std::string LevelText(int no, int colour) {
  const std::string id = std::to_string(colour);
  return R"({"no": )" + std::to_string(no) + R"(, "map": [{"values": [)" + id + "," + id + "," + id + "," + id + "]}]}";
}

TEST(LevelTable, SkipsMissingResourcesAndKeysByResourceNumber) {
  FakeResources resources;
  resources.texts["levels/Lv_1"] = LevelText(1, 0);
  resources.texts["levels/Lv_2"] = LevelText(2, 1);
  resources.texts["levels/Lv_4"] = LevelText(40, 2);  // its own "no" differs from its key
  resources.texts["levels/Lv_5"] = LevelText(5, 3);   // beyond totalLevel
  LevelTable table;
  table.totalLevel = 4;
  table.LoadLevel(resources.Lookup(), 4);

  std::vector<int32_t> keys;
  for (const auto& [key, level] : table.levels) {
    keys.push_back(key);
  }
  EXPECT_EQ(keys, (std::vector<int32_t>{1, 2, 4}));
  // Each number from 1 to totalLevel is asked for once. The gap at 3 does not end the loading, and
  // Lv_5 is never requested although it exists.
  EXPECT_EQ(resources.asked, (std::vector<std::string>{"levels/Lv_1", "levels/Lv_2", "levels/Lv_3", "levels/Lv_4"}));
  ASSERT_NE(table.GetLevel(4), nullptr);
  EXPECT_EQ(table.GetLevel(4)->no, 40);
  EXPECT_EQ(table.GetLevel(3), nullptr);
  EXPECT_EQ(table.GetLevel(5), nullptr);
}

// totalLevel is left at its initial value here, so loading has nothing to ask for even though a
// level is available.
TEST(LevelTable, ZeroTotalLeavesTheTableEmpty) {
  FakeResources resources;
  resources.texts["levels/Lv_1"] = LevelText(1, 0);
  LevelTable table;
  table.LoadLevel(resources.Lookup(), 4);
  EXPECT_TRUE(table.levels.empty());
  EXPECT_TRUE(resources.asked.empty());
  EXPECT_EQ(table.GetLevel(1), nullptr);
}

// One bad text must not cost the others. The 4 passed to LoadLevel is the number of colours, so id
// 7 is outside 0..3, and the warning carries the parser's own reason after the resource's name.
TEST(LevelTable, RefusedTextIsSkippedAndLogged) {
  FakeResources resources;
  resources.texts["levels/Lv_1"] = LevelText(1, 0);
  resources.texts["levels/Lv_2"] = LevelText(2, 7);  // colour 7 of 4
  resources.texts["levels/Lv_3"] = "{not json";
  LevelTable table;
  table.totalLevel = 3;
  // The capture has to exist before LoadLevel runs, or the warnings would be missed.
  LogCapture log;
  table.LoadLevel(resources.Lookup(), 4);

  EXPECT_EQ(table.levels.size(), 1u);
  EXPECT_NE(table.GetLevel(1), nullptr);
  EXPECT_EQ(log.Lines(), (std::vector<LogLine>{
                             {ELogLevel::Warn, "LevelTable: refused levels/Lv_2: column 0: colour id 7 is outside 0..3"},
                             {ELogLevel::Warn, "LevelTable: refused levels/Lv_3: the text is not valid JSON"},
                         }));
}

}  // namespace
