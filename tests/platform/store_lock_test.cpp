// A healthy store that another program holds, or that cannot be written, is never taken
// for a corrupt one: it is waited for, read, or left alone, and never moved aside. Writes
// that meet a lock wait and retry; when they still fail they are counted, not dropped
// silently. A file that is not a store of ours is kept aside like a corrupt one.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/services/Database.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Log.h"
#include "store_temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Another program's connection to the same file, driven by plain SQL.
class OtherConnection {
 public:
  explicit OtherConnection(const fs::path& file) { sqlite3_open(file.c_str(), &_db); }
  ~OtherConnection() { sqlite3_close(_db); }
  OtherConnection(const OtherConnection&) = delete;
  OtherConnection& operator=(const OtherConnection&) = delete;
  bool Run(const std::string& sql) { return sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }

 private:
  sqlite3* _db = nullptr;
};

class StoreLockTest : public ::testing::Test {
 protected:
  fs::path File() const { return _dir.Path() / "decant.db"; }

  // A store file holding Coin = `coins`, left in the given journal mode.
  void MakeStore(int32_t coins, const std::string& journal) {
    {
      std::unique_ptr<Database> db = Database::Open(File());
      ASSERT_TRUE(KeyValueStore(*db, "store2").SetInt("Coin", coins));
      KeyValueStore prefs(*db, "prefs");
    }
    OtherConnection(File()).Run("PRAGMA journal_mode=" + journal);
  }

  void ExpectNothingMovedAside() const {
    for (const fs::directory_entry& entry : fs::directory_iterator(_dir.Path()))
      EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
  }

  StoreTempDir _dir;
};

TEST_F(StoreLockTest, AReaderHeldOpenAtStartKeepsTheFileAndItsProgress) {
  MakeStore(25, "DELETE");
  OtherConnection reader(File());
  ASSERT_TRUE(reader.Run("BEGIN; SELECT * FROM store2;"));
  LogCapture log;
  std::unique_ptr<Database> db = Database::Open(File());
  EXPECT_EQ(db->Outcome(), EDatabaseOpen::Opened);
  EXPECT_TRUE(db->Problem().empty());
  KeyValueStore store2(*db, "store2");
  EXPECT_EQ(store2.GetInt("Coin", 0), 25);
  ASSERT_TRUE(reader.Run("COMMIT"));
  EXPECT_TRUE(store2.SetInt("Coin", 26));
  ExpectNothingMovedAside();
}

TEST_F(StoreLockTest, AnExclusiveLockAtStartGivesMemoryStoresAndLeavesTheFile) {
  MakeStore(25, "DELETE");
  {
    OtherConnection holder(File());
    ASSERT_TRUE(holder.Run("BEGIN EXCLUSIVE"));
    LogCapture log;
    std::unique_ptr<Database> db = Database::Open(File());
    EXPECT_EQ(db->Outcome(), EDatabaseOpen::InMemory);
    EXPECT_TRUE(db->MovedAsideTo().empty());
    EXPECT_NE(db->Problem().find("is locked by another program"), std::string::npos) << db->Problem();
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().back(), (LogLine{ELogLevel::Error, db->Problem()}));
  }
  ExpectNothingMovedAside();
  std::unique_ptr<Database> db = Database::Open(File());
  EXPECT_EQ(db->Outcome(), EDatabaseOpen::Opened);
  EXPECT_EQ(KeyValueStore(*db, "store2").GetInt("Coin", 0), 25);
}

TEST_F(StoreLockTest, AWriteWaitsForALockThatIsReleased) {
  MakeStore(1, "WAL");
  std::unique_ptr<Database> db = Database::Open(File());
  KeyValueStore store2(*db, "store2");
  OtherConnection writer(File());
  ASSERT_TRUE(writer.Run("BEGIN IMMEDIATE"));
  std::thread release([&writer] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    writer.Run("COMMIT");
  });
  LogCapture log;
  EXPECT_TRUE(store2.SetInt("Coin", 2));
  release.join();
  EXPECT_EQ(db->FailedWrites(), 0);
  EXPECT_EQ(store2.GetInt("Coin", 0), 2);
}

TEST_F(StoreLockTest, AWriteThatStaysLockedIsRetriedThenCountedAndLogged) {
  MakeStore(1, "WAL");
  std::unique_ptr<Database> db = Database::Open(File());
  KeyValueStore store2(*db, "store2");
  OtherConnection writer(File());
  ASSERT_TRUE(writer.Run("BEGIN IMMEDIATE"));
  LogCapture log;
  EXPECT_TRUE(store2.SetInt("Coin", 2)) << "journaled; the writer thread meets the lock";
  EXPECT_EQ(db->FailedWrites(), 1);  // waits for the writer's attempts
  const std::vector<LogLine> lines = log.Lines();
  ASSERT_EQ(lines.size(), static_cast<size_t>(Database::kWriteAttempts) + 1);
  EXPECT_EQ(lines.back().level, ELogLevel::Error);
  EXPECT_NE(lines.back().text.find("cannot write key \"Coin\""), std::string::npos) << lines.back().text;
  ASSERT_TRUE(writer.Run("COMMIT"));
  EXPECT_EQ(KeyValueStore(*db, "store2").GetInt("Coin", 0), 1) << "the failed value reached the file";
}

// The file belongs to root and the check runs as "nobody", for whom it is read-only (as
// root, a file's mode never stops a write).
TEST_F(StoreLockTest, AReadOnlyFileIsReadAndNeverMovedAside) {
  MakeStore(25, "WAL");
  fs::permissions(_dir.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(File(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EXIT(
      {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        LogCapture log;
        std::unique_ptr<Database> db = Database::Open(File());
        if (db->Outcome() != EDatabaseOpen::ReadOnly) _exit(11);
        if (db->Problem().find("cannot be written") == std::string::npos) _exit(12);
        KeyValueStore store2(*db, "store2");
        if (store2.GetInt("Coin", 0) != 25) _exit(13);
        if (store2.SetInt("Coin", 26) || db->FailedWrites() != 1) _exit(14);
        _exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  ExpectNothingMovedAside();
}

// Files SQLite opens without complaint but that are not stores of ours.
TEST_F(StoreLockTest, AFileThatIsNotOursIsKeptAside) {
  const struct {
    const char* name;
    const char* sql;
  } cases[] = {
      {"prefs of other columns", "CREATE TABLE prefs (name TEXT, score INTEGER)"},
      {"a view", "CREATE TABLE t (key TEXT PRIMARY KEY, value); CREATE VIEW prefs AS SELECT * FROM t"},
      {"a trigger", "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                    "CREATE TRIGGER t AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(File());
    ASSERT_TRUE(OtherConnection(File()).Run(c.sql));
    LogCapture log;
    std::unique_ptr<Database> db = Database::Open(File());
    EXPECT_EQ(db->Outcome(), EDatabaseOpen::Recovered);
    ASSERT_TRUE(fs::exists(db->MovedAsideTo()));
    KeyValueStore prefs(*db, "prefs");
    EXPECT_TRUE(prefs.SetString("PlayerData", "{}"));
    EXPECT_EQ(prefs.GetString("PlayerData", ""), "{}");
  }
}

TEST_F(StoreLockTest, ALinkToADeviceIsKeptAside) {
  fs::create_symlink("/dev/null", File());
  LogCapture log;
  std::unique_ptr<Database> db = Database::Open(File());
  ASSERT_EQ(db->Outcome(), EDatabaseOpen::Recovered);
  EXPECT_EQ(fs::read_symlink(db->MovedAsideTo()), "/dev/null");
  EXPECT_TRUE(fs::is_regular_file(File()));
}

}  // namespace
