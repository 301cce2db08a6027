// Writes to a file store are journaled on the calling thread and put into the database by
// the writer thread: in order, all of them by a clean exit, every journaled one after a
// kill (also when the writer could not get to it), never a torn or stale journal record,
// and with the WAL copied back so it starts over instead of growing.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/services/Database.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Log.h"
#include "platform/services/StoreTransaction.h"
#include "store_temp_dir.h"

namespace fs = std::filesystem;

namespace {

// A connection of another program: reads the file as it is, or holds its write lock.
class Outside {
 public:
  explicit Outside(const fs::path& file) { sqlite3_open(file.c_str(), &_db); }
  ~Outside() { sqlite3_close(_db); }
  Outside(const Outside&) = delete;
  Outside& operator=(const Outside&) = delete;
  bool Run(const std::string& sql) { return sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }
  // The value under `key` as text ("" when missing).
  std::string Value(const std::string& table, const std::string& key) {
    sqlite3_stmt* statement = nullptr;
    std::string value;
    const std::string sql = "SELECT value FROM " + table + " WHERE key = ?1";
    if (sqlite3_prepare_v2(_db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(statement) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    return value;
  }

 private:
  sqlite3* _db = nullptr;
};

class StoreWriterTest : public ::testing::Test {
 protected:
  fs::path File() const { return _dir.Path() / "decant.db"; }
  fs::path Journal() const { return _dir.Path() / "decant.db-pending"; }

  // Runs `body` in a child, which must end it with _exit(0): the process then dies with
  // nothing closed or flushed, as a killed game.
  template <typename Body>
  void InChildThenDie(Body body) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      body();
      _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed";
  }

  StoreTempDir _dir;
};

TEST_F(StoreWriterTest, ACleanExitLeavesEveryWriteInTheFileInOrder) {
  {
    std::unique_ptr<Database> db = Database::Open(File());
    ASSERT_TRUE(db->WritesInBackground());
    KeyValueStore store2(*db, "store2");
    KeyValueStore prefs(*db, "prefs");
    for (int32_t i = 1; i <= 2000; ++i) {
      ASSERT_TRUE(store2.SetInt("Coin", i));
      ASSERT_TRUE(prefs.SetString("PlayerData", "record " + std::to_string(i)));
      if (i % 100 == 0) {
        StoreTransaction write(*db);
        store2.SetInt("Hint", i);
        prefs.SetInt("LevelUnlock", i / 100);
      }
      EXPECT_EQ(store2.GetInt("Coin", 0), i) << "the copy reads what was set";
    }
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("PlayerData")) << "the deletion is seen before the writer makes it";
    prefs.SetString("PlayerData", "after the clear");
  }
  // Read by another program, without the game's journal: the database itself holds it all.
  fs::remove(Journal());
  Outside file(File());
  EXPECT_EQ(file.Value("store2", "Coin"), "2000");
  EXPECT_EQ(file.Value("store2", "Hint"), "2000");
  EXPECT_EQ(file.Value("prefs", "LevelUnlock"), "");
  EXPECT_EQ(file.Value("prefs", "PlayerData"), "after the clear");
}

// The other program holds the write lock while the child writes, so the writer thread can
// make none of the writes: only the journal has them when the child dies. Starting
// sequence numbers on both sides of the int32 and uint32 wrap-around.
TEST_F(StoreWriterTest, JournaledWritesTheWriterNeverMadeReachTheFileAtTheNextStart) {
  for (const uint32_t firstApplied : {0u, 2147483645u, 4294967293u}) {
    SCOPED_TRACE(firstApplied);
    fs::remove(File());
    fs::remove(Journal());
    {
      std::unique_ptr<Database> db = Database::Open(File());
      KeyValueStore(*db, "store2").SetInt("Coin", 0);
      KeyValueStore(*db, "prefs").SetString("PlayerData", "");
    }
    // The database as if that many batches had been written, with nothing left pending.
    ASSERT_TRUE(Outside(File()).Run("PRAGMA user_version=" + std::to_string(static_cast<int32_t>(firstApplied))));
    fs::remove(Journal());
    Outside holder(File());
    ASSERT_TRUE(holder.Run("BEGIN IMMEDIATE"));
    InChildThenDie([this] {
      std::unique_ptr<Database> db = Database::Open(File());
      KeyValueStore store2(*db, "store2");
      KeyValueStore prefs(*db, "prefs");
      for (int32_t i = 1; i <= 6; ++i) {
        StoreTransaction write(*db);
        store2.SetInt("Coin", i);
        prefs.SetString("PlayerData", std::string(static_cast<size_t>(i) * 1000, 'p'));
      }
      _exit(0);
    });
    ASSERT_TRUE(holder.Run("ROLLBACK"));
    EXPECT_EQ(holder.Value("store2", "Coin"), "0") << "the writer was meant to be locked out";
    std::unique_ptr<Database> db = Database::Open(File());
    EXPECT_EQ(KeyValueStore(*db, "store2").GetInt("Coin", -1), 6);
    EXPECT_EQ(KeyValueStore(*db, "prefs").GetString("PlayerData", "").size(), 6000u);
  }
}

TEST_F(StoreWriterTest, ATornLastRecordIsLeftOutAndTheOnesBeforeItAreKept) {
  {
    std::unique_ptr<Database> db = Database::Open(File());
    KeyValueStore(*db, "store2").SetInt("Coin", 0);
  }
  Outside holder(File());
  ASSERT_TRUE(holder.Run("BEGIN IMMEDIATE"));
  InChildThenDie([this] {
    std::unique_ptr<Database> db = Database::Open(File());
    KeyValueStore store2(*db, "store2");
    for (int32_t i = 1; i <= 5; ++i) store2.SetInt("Coin", i);
    _exit(0);
  });
  ASSERT_TRUE(holder.Run("ROLLBACK"));
  // A kill in the middle of the last record's write.
  fs::resize_file(Journal(), fs::file_size(Journal()) - 3);
  std::unique_ptr<Database> db = Database::Open(File());
  EXPECT_EQ(db->Outcome(), EDatabaseOpen::Opened);
  EXPECT_EQ(KeyValueStore(*db, "store2").GetInt("Coin", -1), 4);
}

// Once the writer has caught up, the journal is written from its start again, over the
// older records. Those must never come back: the next start keeps the newest values.
TEST_F(StoreWriterTest, OldRecordsLeftInTheJournalNeverComeBack) {
  InChildThenDie([this] {
    std::unique_ptr<Database> db = Database::Open(File());
    KeyValueStore store2(*db, "store2");
    KeyValueStore prefs(*db, "prefs");
    {
      Outside holder(File());
      if (!holder.Run("BEGIN IMMEDIATE")) _exit(2);
      for (int32_t i = 1; i <= 50; ++i) {
        store2.SetInt("Coin", i);
        prefs.SetString("PlayerData", std::string(3000, static_cast<char>('a' + i % 26)));
      }
      holder.Run("ROLLBACK");
      db->Flush();
    }
    store2.SetInt("Coin", 1000);  // the journal's first record now; the old ones follow it
    _exit(0);
  });
  std::unique_ptr<Database> db = Database::Open(File());
  EXPECT_EQ(KeyValueStore(*db, "store2").GetInt("Coin", -1), 1000);
  EXPECT_EQ(KeyValueStore(*db, "prefs").GetString("PlayerData", ""), std::string(3000, 'y'));
}

// The journal keeps the records the writer has put into the file. Another program may
// change the file after the game has ended (a tool, a test giving undos): the next start
// must not write the old records over that.
TEST_F(StoreWriterTest, RecordsTheFileAlreadyHasAreNotWrittenAgain) {
  {
    std::unique_ptr<Database> db = Database::Open(File());
    KeyValueStore store2(*db, "store2");
    for (int32_t i = 1; i <= 5; ++i) store2.SetInt("Undo", i);
  }
  ASSERT_GT(fs::file_size(Journal()), 0u);
  ASSERT_TRUE(Outside(File()).Run("INSERT OR REPLACE INTO store2 VALUES ('Undo', 77)"));
  std::unique_ptr<Database> db = Database::Open(File());
  EXPECT_EQ(KeyValueStore(*db, "store2").GetInt("Undo", -1), 77);
}

// A player who removes the database but not the journal starts afresh: the journal's
// records belong to the removed file. The new file's own writes are journaled after them
// and come back after a kill.
TEST_F(StoreWriterTest, AJournalBesideARemovedDatabaseIsNotWrittenIntoTheNewOne) {
  {
    std::unique_ptr<Database> db = Database::Open(File());
    KeyValueStore store2(*db, "store2");
    for (int32_t i = 1; i <= 5; ++i) store2.SetInt("Coin", i);
  }
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(File().string() + suffix);
  ASSERT_GT(fs::file_size(Journal()), 0u);
  for (int start = 1; start <= 2; ++start) {  // the second start finds the tables the first made
    SCOPED_TRACE(start);
    LogCapture log;
    std::unique_ptr<Database> db = Database::Open(File());
    KeyValueStore store2(*db, "store2");
    EXPECT_EQ(store2.GetInt("Coin", -1), -1);
    EXPECT_EQ(db->FailedWrites(), 0);
    EXPECT_TRUE(log.Lines().empty());
  }
  Outside holder(File());
  ASSERT_TRUE(holder.Run("BEGIN IMMEDIATE"));
  InChildThenDie([this] {
    std::unique_ptr<Database> db = Database::Open(File());
    KeyValueStore(*db, "store2").SetInt("Coin", 9);
    _exit(0);
  });
  ASSERT_TRUE(holder.Run("ROLLBACK"));
  std::unique_ptr<Database> db = Database::Open(File());
  EXPECT_EQ(KeyValueStore(*db, "store2").GetInt("Coin", -1), 9);
}

// The writer's commits copy the WAL back into the file as they go, so a second batch of
// writes reuses the WAL's space instead of doubling it.
TEST_F(StoreWriterTest, TheWalStartsOverInsteadOfGrowing) {
  std::unique_ptr<Database> db = Database::Open(File());
  KeyValueStore store2(*db, "store2");
  KeyValueStore prefs(*db, "prefs");
  int32_t coins = 0;
  const auto batch = [&] {
    for (int i = 0; i < 1200; ++i) {
      store2.SetInt("Coin", ++coins);
      prefs.SetString("PlayerData", std::string(2000 + static_cast<size_t>(coins % 7), 'p'));
    }
    db->Flush();
  };
  batch();
  const fs::path wal = File().string() + "-wal";
  const uintmax_t first = fs::file_size(wal);
  ASSERT_GT(first, 1000u * 4096) << "the batch is meant to pass the checkpoint threshold";
  batch();
  EXPECT_LE(fs::file_size(wal), first * 6 / 5);
  EXPECT_EQ(Outside(File()).Value("store2", "Coin"), std::to_string(coins));
}

}  // namespace
