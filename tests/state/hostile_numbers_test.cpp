// Numbers read from outside (the record, catalogues, settings, remote configuration and
// the stored counters) are range-checked: a value that cannot be right keeps its default
// and a log line names it; nothing converts out of range.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ads/AdsConfig.h"
#include "platform/services/Log.h"
#include "state/GameSettingScriptable.h"
#include "state/PlayerDataJson.h"
#include "state/PrefManager.h"
#include "state/Store2.h"
#include "state/StoredCounterCheck.h"
#include "prefs_fixture.h"

namespace {

// Each text spoils one field and must give exactly one warning. The values cover overflow (1e20
// into an int), a negative, a real outside 0..1 and 4294967296, which is 2^32 and would turn into
// 0 if it were cut to 32 bits. Indexes in the logged names count from one, so collection[1] is the
// first element.
TEST(HostileNumbersTest, RecordFieldsOutOfRangeKeepTheirDefaultsAndAreNamed) {
  const struct {
    const char* text;
    const char* logged;  // the start of the one log line
  } cases[] = {
      {R"({"tempTube": 1e20})", "PlayerData.tempTube is 1e+20, outside 0..2147483647; it keeps 0"},
      {R"({"tempBG": -3})", "PlayerData.tempBG is -3, outside 0..2147483647; it keeps 0"},
      {R"({"tempChest": 4294967296})", "PlayerData.tempChest is 4294967296, outside"},
      {R"({"percentTube": 1e300})", "PlayerData.percentTube is 1e+300, outside 0..1; it keeps 0"},
      {R"({"percentBG": -0.5})", "PlayerData.percentBG is -0.5, outside 0..1"},
      {R"({"collection": [{"id": 1, "value": 2, "count": 1e300}]})",
       "PlayerData.collection[1].count is 1e+300, outside 0..2147483647; it keeps 0"},
      {R"({"collection": [{"id": 1e20}]})", "PlayerData.collection[1].id is 1e+20, outside"},
      {R"({"collection": [{"id": 1, "unlocktype": 7}]})", "PlayerData.collection[1].unlocktype is 7, outside 0..2"},
      {R"({"chestCollection": [{"level": 5, "listItem": [{"coin": -100}]}]})",
       "PlayerData.chestCollection[1].listItem[1].coin is -100, outside"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    LogCapture log;
    const JsonRead<PlayerData> read = PlayerDataFromJson(c.text);
    // A bad number does not refuse the record: the read still answers a value, with the default in
    // place of that field.
    ASSERT_TRUE(read.value) << read.error;
    // This has to be an ASSERT, because the next two checks index Lines()[0] and would read past
    // the end of an empty log.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, ELogLevel::Warn);
    // rfind with position 0 can match only at the very start, so this is a "starts with" test. It
    // lets a table entry stop early, as at "outside", and leave out the range and the default.
    EXPECT_EQ(log.Lines()[0].text.rfind(c.logged, 0), 0u) << log.Lines()[0].text;
  }
}

// The checks must not be stricter than the fields need: 12.0 is a whole number and fits an int,
// and the integer 1 is accepted for a real field, right on the upper bound of 0..1. The empty log
// shows that none of these was replaced.
TEST(HostileNumbersTest, InRangeRealsAndWholeNumbersStillRead) {
  LogCapture log;
  const JsonRead<PlayerData> read = PlayerDataFromJson(R"({"tempTube": 12.0, "percentChest": 1, "tempBG": 7})");
  ASSERT_TRUE(read.value) << read.error;
  EXPECT_EQ(read.value->tempTube, 12);
  EXPECT_EQ(read.value->tempBG, 7);
  EXPECT_EQ(read.value->percentChest, 1.0f);
  EXPECT_TRUE(log.Lines().empty());
}

TEST(HostileNumbersTest, CataloguesSettingsAndAdvertConfigurationAreChecked) {
  LogCapture log;
  // One bad field costs only that field, not its item or the array. Both entries are still there,
  // the first with id 0 and the second with value 0.
  const auto tubes = BaseItemsFromJson(R"([{"id": 1e20, "value": 0}, {"id": 2, "value": -1}])");
  ASSERT_TRUE(tubes.value) << tubes.error;
  EXPECT_EQ((*tubes.value)[0].id, 0);
  EXPECT_EQ((*tubes.value)[1].value, 0);

  const auto settings =
      GameSettingsFromJson(R"({"CoinBasic": 1e30, "MaxCellLiquidTube": 9, "FillTubes": [0, 1, 2, 3, 1e300],
                              "FillAmountCurve": {"keys": [{"time": 1e300, "value": 2}]}})");
  ASSERT_TRUE(settings.value) << settings.error;
  EXPECT_EQ(settings.value->CoinBasic, 10);
  EXPECT_EQ(settings.value->MaxCellLiquidTube, 4);
  // The expected value is taken from a default-constructed object, so the check follows the
  // default if it changes. Index 4 here is the fifth entry, which the log calls FillTubes[5].
  EXPECT_EQ(settings.value->FillTubes[4], GameSettingScriptable{}.FillTubes[4]);
  EXPECT_EQ(settings.value->FillAmountCurve.keys().at(0).time, 0.0f);

  AdsConfig config;
  // The good "time" next to the bad "level" is still taken over, so one refused key does not stop
  // the rest of the object from being read.
  nlohmann::json(nlohmann::json::parse(R"({"level": 1e20, "time": 40})")).get_to(config);
  EXPECT_EQ(config.level, 0);
  EXPECT_EQ(config.time, 40);

  // Comparing the whole list pins the order of the lines as well as their wording, and would show
  // any extra line. The ranges differ by field: an id may be negative, a value may not, and
  // MaxCellLiquidTube has to lie in 1..4, which is why 9 falls back to 4.
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                             "items[1].id is 1e+20, outside -2147483648..2147483647; it keeps 0",
                             "items[2].value is -1, outside 0..2147483647; it keeps 0",
                             "GameSettingScriptable.CoinBasic is 1e+30, outside 0..2147483647; it keeps 10",
                             "GameSettingScriptable.MaxCellLiquidTube is 9, outside 1..4; it keeps 4",
                             "GameSettingScriptable.FillTubes[5] is 1e+300, outside -3.40282e+38..3.40282e+38; it keeps 0.34",
                             "AdsConfig.level is 1e+20, outside 0..2147483647; it keeps 0",
                         }));
}

// Supplies what CheckStoredCounters compares the stored numbers with: a record that owns chosen
// items, and two small catalogues. Tube ids (1, 2) and theme ids (111, 112) do not overlap, so one
// list of owned ids can serve both.
class StoredCountersTest : public PrefsTest {
 protected:
  // Builds a record owning just these ids. Only the id of each item is set; its other fields keep
  // their defaults.
  PlayerData Owning(std::initializer_list<int32_t> ids) {
    PlayerData record;
    for (int32_t id : ids) record.AddCollectionItem(BaseItem{.id = id});
    return record;
  }
  const std::vector<BaseItem> _tubes{{.id = 1}, {.id = 2}};
  const std::vector<BaseItem> _themes{{.id = 111}, {.id = 112}};
};

// Mixes good and bad counters, so the test also shows that good ones are left alone: Hint stays 3
// and ThemeCurrent stays 112, with no log line for either.
TEST_F(StoredCountersTest, ValuesThatCannotBeRightAreReplacedAndLogged) {
  Store2::SetInt("Coin", -5);
  Store2::SetInt("Hint", 3);
  Store2::SetInt("Undo", -1);
  Store2::SetInt("TubeCurrent", 999);
  Store2::SetInt("ThemeCurrent", 112);
  // The largest 32-bit integer: adding one to it to get the next level would overflow. It is
  // brought down to 1900, the last level passed to the check below.
  PrefManager::SetInt("LevelUnlock", 2147483647);
  LogCapture log;
  CheckStoredCounters(Owning({2, 112}), _tubes, _themes, 1900);
  // The fallback 9 differs from each expected value here, so a key that had been deleted instead
  // of rewritten would show up as 9.
  EXPECT_EQ(Store2::GetInt("Coin", 9), 0);
  EXPECT_EQ(Store2::GetInt("Hint", 9), 3);
  EXPECT_EQ(Store2::GetInt("Undo", 9), 0);
  // The unknown tube 999 is replaced by 2, the tube this record owns, and not by 1, which comes
  // first in the catalogue but is not owned.
  EXPECT_EQ(Store2::GetInt("TubeCurrent", 9), 2);
  EXPECT_EQ(Store2::GetInt("ThemeCurrent", 9), 112);
  EXPECT_EQ(PrefManager::GetInt("LevelUnlock", 9), 1900);
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                             "stored counter \"Coin\" is -5, negative; it is set to 0",
                             "stored counter \"Undo\" is -1, negative; it is set to 0",
                             "stored counter \"LevelUnlock\" is 2147483647, beyond the last level; it is set to 1900",
                             "stored counter \"TubeCurrent\" is 999, not an item of the catalogue; it is set to 2",
                         }));
}

// A string is not converted, even when it holds digits: "12" does not become level 12. The read
// answers the default and the log says so.
TEST_F(StoredCountersTest, AValueOfAnotherKindIsLoggedAndReadsAsItsDefault) {
  PrefManager::SetString("LevelUnlock", "12");
  LogCapture log;
  CheckStoredCounters(Owning({1, 111}), _tubes, _themes, 1900);
  EXPECT_EQ(PrefManager::GetInt("LevelUnlock", 0), 0);
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                             "stored counter \"LevelUnlock\" is not a 32-bit integer; it reads as its default 0"}));
}

}  // namespace
