// PrefManager and Store2, the static fronts of the two stores, on real services.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "prefs_fixture.h"
#include "state/PrefManager.h"
#include "state/Store2.h"

namespace {

using PrefManagerTest = PrefsTest;

TEST_F(PrefManagerTest, GetBoolAnswersWhetherTheIntIsOne) {
  struct Case {
    int32_t stored;
    bool expected;
  };
  // Only exactly 1 counts as true, so 2 and -1 are false, unlike the usual rule for integers. The
  // default passed below is true, which proves that the false answers come from the stored value.
  for (const Case& c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
    PrefManager::SetInt("ShowRate", c.stored);
    EXPECT_EQ(PrefManager::GetBool("ShowRate", true), c.expected) << c.stored;
  }
  EXPECT_TRUE(PrefManager::GetBool("Missing", true));
  EXPECT_FALSE(PrefManager::GetBool("Missing", false));
  PrefManager::SetBool("ShowRate", true);
  EXPECT_EQ(PrefManager::GetInt("ShowRate", 0), 1);
  PrefManager::SetBool("ShowRate", false);
  // The default of 5 tells a stored 0 apart from a missing key.
  EXPECT_EQ(PrefManager::GetInt("ShowRate", 5), 0);
}

TEST_F(PrefManagerTest, ClearEmptiesOnlyThePreferenceStore) {
  PrefManager::SetString("PlayerData", "{\"no\":1}");
  PrefManager::SetInt("LevelUnlock", 3);
  Store2::SetInt("Coin", 250);
  PrefManager::Clear();
  EXPECT_FALSE(PrefManager::HasKey("PlayerData"));
  EXPECT_EQ(PrefManager::GetInt("LevelUnlock", 0), 0);
  // The coins live in the other store, so clearing the preferences must leave them alone.
  EXPECT_EQ(Store2::GetInt("Coin", 0), 250);
}

TEST_F(PrefManagerTest, TheTwoFrontsKeepSeparateKeys) {
  PrefManager::SetInt("Coin", 1);
  // Checked before Store2 writes its own value, as afterwards the key would exist there in either
  // case.
  EXPECT_FALSE(Store2::HasKey("Coin"));
  Store2::SetInt("Coin", 2);
  EXPECT_EQ(PrefManager::GetInt("Coin", 0), 1);
  EXPECT_EQ(Store2::GetInt("Coin", 0), 2);
}

TEST_F(PrefManagerTest, EverythingSurvivesARestart) {
  PrefManager::SetString("PlayerData", "{\"level\":7}");
  PrefManager::SetInt("LevelUnlock", 6);
  Store2::SetInt("ThemeCurrent", 113);
  Store2::SetBool("KeyMusic", false);
  Store2::SetString("AdsInfo.txt", "{\"networks\":[]}");
  // Starts the services again on the same directory, so the values below have to come from disk.
  // The defaults passed differ from what was stored, and KeySfx, which was never set, still
  // answers with its default.
  Restart();
  EXPECT_EQ(PrefManager::GetString("PlayerData", ""), "{\"level\":7}");
  EXPECT_EQ(PrefManager::GetInt("LevelUnlock", 0), 6);
  EXPECT_EQ(Store2::GetInt("ThemeCurrent", 111), 113);
  EXPECT_FALSE(Store2::GetBool("KeyMusic", true));
  EXPECT_TRUE(Store2::GetBool("KeySfx", true));
  EXPECT_EQ(Store2::GetString("AdsInfo.txt", ""), "{\"networks\":[]}");
}

TEST_F(PrefManagerTest, ACorruptStoreFileStillStartsTheGameWithFreshStores) {
  PrefManager::SetInt("LevelUnlock", 9);
  // The database has to be closed before its file is overwritten underneath it.
  Services::Stop();
  const auto file = _dir.Path() / "data" / "decant.db";
  // A write-ahead log left beside the file could bring old pages back into play. Removing a file
  // that does not exist is no error here.
  std::filesystem::remove(file.string() + "-wal");
  std::ofstream(file, std::ios::binary | std::ios::trunc) << "\x13\x37 not sqlite";

  // The services are started by hand because Restart holds a LogCapture of its own, and this test
  // needs to see the lines.
  LogCapture log;
  ServicesDesc desc;
  desc.dataDir = _dir.Path() / "data";
  desc.seed = 1;
  Services::Start(desc);
  EXPECT_EQ(Services::StoreDatabase().Outcome(), EDatabaseOpen::Recovered);
  // The damaged file is kept under another name, not deleted.
  EXPECT_TRUE(std::filesystem::exists(Services::StoreDatabase().MovedAsideTo()));
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_EQ(log.Lines()[0].level, ELogLevel::Error);
  EXPECT_EQ(PrefManager::GetInt("LevelUnlock", 0), 0);
  PrefManager::SetInt("LevelUnlock", 1);
  EXPECT_EQ(PrefManager::GetInt("LevelUnlock", 0), 1);
}

TEST(ServicesWiringTest, MakesMissingDataDirs) {
  StoreTempDir dir;
  const auto nested = dir.Path() / "a" / "b";
  {
    LogCapture quiet;
    // Declared after the capture and so destroyed before it, which keeps messages from stopping
    // the services captured too.
    ScopedServices services(ServicesDesc{.dataDir = nested, .seed = 3});
    Store2::SetInt("Hint", 2);
    EXPECT_EQ(Services::StoreDatabase().Outcome(), EDatabaseOpen::Opened);
  }
  EXPECT_FALSE(Services::IsStarted());
  EXPECT_TRUE(std::filesystem::exists(nested / "decant.db"));
}

TEST(ServicesWiringDeathTest, UseBeforeStartIsAWiringFault) {
  ASSERT_FALSE(Services::IsStarted());
  // The call runs in a child process that is expected to die with this message, so the test
  // program itself carries on.
  EXPECT_DEATH(PrefManager::GetInt("LevelUnlock", 0), "used before Services::Start");
}

}  // namespace
