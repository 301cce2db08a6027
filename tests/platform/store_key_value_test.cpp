// The key-value stores: values by kind, defaults, independence of the two tables, and
// persistence across close and reopen.

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/services/Database.h"
#include "platform/services/KeyValueStore.h"
#include "store_temp_dir.h"

namespace {

// The fixture opens one database file and puts two stores, "prefs" and "store2", on top of it.
// Tests write through a store and read back through the same one, or call Close and then Open to
// see what the file itself kept. The stores refer to the database, so they are released before it.
// Reads pass a default that differs from the expected value wherever a silent fallback could
// otherwise look like success.
class KeyValueStoreTest : public ::testing::Test {
 protected:
  // Call Close first when reopening: the assignment opens the new database before it destroys the
  // old one. On the first call the resets do nothing.
  void Open() {
    _prefs.reset();
    _store2.reset();
    _db = Database::Open(_dir.Path() / "decant.db");
    _prefs = std::make_unique<KeyValueStore>(*_db, "prefs");
    _store2 = std::make_unique<KeyValueStore>(*_db, "store2");
  }
  // Harmless when repeated, so a test may close by itself and TearDown still runs.
  void Close() {
    _prefs.reset();
    _store2.reset();
    _db.reset();
  }
  void SetUp() override { Open(); }
  void TearDown() override { Close(); }

  // Declared first so that it is destroyed last, after the database whose file lies in it.
  StoreTempDir _dir;
  std::unique_ptr<Database> _db;
  std::unique_ptr<KeyValueStore> _prefs;
  std::unique_ptr<KeyValueStore> _store2;
};

TEST_F(KeyValueStoreTest, IntsRoundTripAcrossTheWholeRange) {
  for (int32_t value : {0, 1, -1, 111, INT32_MAX, INT32_MIN}) {
    ASSERT_TRUE(_prefs->SetInt("LevelUnlock", value));
    // 42 is none of the stored values, so getting the default back would fail.
    EXPECT_EQ(_prefs->GetInt("LevelUnlock", 42), value);
  }
}

TEST_F(KeyValueStoreTest, StringsRoundTripByteForByte) {
  const std::string cases[] = {
      "",
      "{\"coins\": 12}",
      "caf\xC3\xA9 \xE2\x9C\x93",
      std::string("nul\0inside", 10),
      "'); DROP TABLE prefs; --",
  };
  for (const std::string& value : cases) {
    ASSERT_TRUE(_prefs->SetString("PlayerData", value));
    EXPECT_EQ(_prefs->GetString("PlayerData", "default"), value);
  }
}

TEST_F(KeyValueStoreTest, KeysAreTextNotSql) {
  // Pasted into a quoted comparison, this would make the condition true for every row, and HasKey
  // would find it because "Coin" exists.
  const std::string hostile = "x' OR '1'='1";
  ASSERT_TRUE(_prefs->SetInt("Coin", 5));
  EXPECT_FALSE(_prefs->HasKey(hostile));
  ASSERT_TRUE(_prefs->SetInt(hostile, 7));
  EXPECT_EQ(_prefs->GetInt(hostile, 0), 7);
  EXPECT_EQ(_prefs->GetInt("Coin", 0), 5);
  ASSERT_TRUE(_prefs->SetString("\"; DELETE FROM prefs; --", "v"));
  Close();
  Open();
  EXPECT_EQ(_prefs->GetInt("Coin", 0), 5);
  EXPECT_EQ(_prefs->GetInt(hostile, 0), 7);
  EXPECT_EQ(_prefs->GetString("\"; DELETE FROM prefs; --", ""), "v");
}

TEST_F(KeyValueStoreTest, MissingKeysAndOtherKindsGiveTheDefault) {
  EXPECT_FALSE(_store2->HasKey("Coin"));
  EXPECT_EQ(_store2->GetInt("Coin", 0), 0);
  EXPECT_EQ(_store2->GetInt("ThemeCurrent", 111), 111);
  EXPECT_EQ(_store2->GetString("AdsInfo.txt", ""), "");
  EXPECT_TRUE(_store2->GetBool("KeySfx", true));

  ASSERT_TRUE(_store2->SetString("Hint", "3"));
  ASSERT_TRUE(_store2->SetInt("AdsInfo.txt", 3));
  // The text "3" is not converted to a number: a value of the other kind counts as missing for the
  // getter, while HasKey still sees it.
  EXPECT_EQ(_store2->GetInt("Hint", -1), -1);
  EXPECT_EQ(_store2->GetString("AdsInfo.txt", "none"), "none");
  EXPECT_TRUE(_store2->HasKey("Hint"));
}

TEST_F(KeyValueStoreTest, EmptyKeyIsAnOrdinaryKey) {
  // A default string_view has a null data pointer, yet it must name the same key as "".
  ASSERT_TRUE(_prefs->SetInt(std::string_view(), 9));
  EXPECT_TRUE(_prefs->HasKey(""));
  EXPECT_EQ(_prefs->GetInt("", 0), 9);
}

TEST_F(KeyValueStoreTest, BoolsAreOneOrZeroAndOnlyOneIsTrue) {
  struct Case {
    int32_t stored;
    bool expected;
  };
  for (const Case& c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
    ASSERT_TRUE(_store2->SetInt("KeyMusic", c.stored));
    // The default is true, so false for 2 and -1 comes from the stored value and not from the
    // fallback.
    EXPECT_EQ(_store2->GetBool("KeyMusic", true), c.expected) << "stored " << c.stored;
  }
  ASSERT_TRUE(_store2->SetBool("KeyVibrate", false));
  EXPECT_EQ(_store2->GetInt("KeyVibrate", 7), 0);
  ASSERT_TRUE(_store2->SetBool("KeyVibrate", true));
  EXPECT_EQ(_store2->GetInt("KeyVibrate", 7), 1);
}

TEST_F(KeyValueStoreTest, TheTwoStoresNeverShareKeys) {
  ASSERT_TRUE(_prefs->SetInt("Coin", 1));
  ASSERT_TRUE(_store2->SetInt("Coin", 2));
  EXPECT_EQ(_prefs->GetInt("Coin", 0), 1);
  EXPECT_EQ(_store2->GetInt("Coin", 0), 2);

  ASSERT_TRUE(_prefs->SetString("PlayerData", "{}"));
  // Clears both kinds of value, but just in its own table.
  ASSERT_TRUE(_prefs->DeleteAll());
  EXPECT_FALSE(_prefs->HasKey("Coin"));
  EXPECT_FALSE(_prefs->HasKey("PlayerData"));
  EXPECT_EQ(_store2->GetInt("Coin", 0), 2);
}

TEST_F(KeyValueStoreTest, ValuesSurviveCloseAndReopen) {
  ASSERT_TRUE(_prefs->SetString("PlayerData", "{\"level\":3}"));
  ASSERT_TRUE(_prefs->SetInt("LevelUnlock", 12));
  ASSERT_TRUE(_store2->SetInt("Coin", 340));
  ASSERT_TRUE(_store2->SetBool("KeySfx", false));
  // Overwrites 340, so the reopened file must hold the later value.
  ASSERT_TRUE(_store2->SetInt("Coin", 350));
  Close();
  Open();
  // Rules out a store that was recovered or kept in memory.
  EXPECT_EQ(_db->Outcome(), EDatabaseOpen::Opened);
  EXPECT_EQ(_prefs->GetString("PlayerData", ""), "{\"level\":3}");
  EXPECT_EQ(_prefs->GetInt("LevelUnlock", 0), 12);
  EXPECT_EQ(_store2->GetInt("Coin", 0), 350);
  EXPECT_FALSE(_store2->GetBool("KeySfx", true));
}

TEST_F(KeyValueStoreTest, TableNamesMustBePlainIdentifiers) {
  // SQL cannot take a table name as a bound parameter, so the constructor must reject anything but
  // a plain identifier, the empty name included.
  for (const char* name : {"", "prefs; DROP TABLE store2", "a b", "t\""}) {
    EXPECT_THROW(KeyValueStore(*_db, name), std::invalid_argument) << name;
  }
}

}  // namespace
