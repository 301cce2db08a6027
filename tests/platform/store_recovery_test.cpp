// Opening the store file never stops the game: unusable files are moved aside (kept, not
// deleted), logged, and replaced by fresh stores.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/services/Database.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Log.h"
#include "store_temp_dir.h"

namespace fs = std::filesystem;

namespace {

// A file that can't be opened reads as an empty string, so a missing copy fails the comparison
// with its expected text.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& file, const std::string& bytes) {
  // The temporary stream replaces the old content and closes at the semicolon, so the bytes are in
  // the file before the next Database::Open.
  std::ofstream(file, std::ios::binary) << bytes;
}

// Writes one value into a real store file and closes it.
void MakeStoreWithCoins(const fs::path& file, int32_t coins) {
  std::unique_ptr<Database> db = Database::Open(file);
  KeyValueStore store(*db, "store2");
  ASSERT_TRUE(store.SetInt("Coin", coins));
}

// Stores opened on a recovered file must work like new ones and keep what they get.
void ExpectFreshWorkingStore(const fs::path& file) {
  {
    // This scope closes the database before it is opened again, so the 9 read below comes from the
    // file and not from an open connection.
    std::unique_ptr<Database> db = Database::Open(file);
    KeyValueStore store(*db, "store2");
    EXPECT_FALSE(store.HasKey("Coin"));
    ASSERT_TRUE(store.SetInt("Coin", 9));
  }
  std::unique_ptr<Database> db = Database::Open(file);
  // Opened, not Recovered: the replacement file must itself be sound and not be moved aside at the
  // next start.
  EXPECT_EQ(db->Outcome(), EDatabaseOpen::Opened);
  EXPECT_EQ(KeyValueStore(*db, "store2").GetInt("Coin", 0), 9);
}

class StoreRecoveryTest : public ::testing::Test {
 protected:
  fs::path File() const { return _dir.Path() / "decant.db"; }
  StoreTempDir _dir;
};

TEST_F(StoreRecoveryTest, GarbageFileIsMovedAsideUntouchedAndLogged) {
  const std::string garbage = "this is not a database, just some bytes \x01\x02\x03 repeated";
  WriteAll(File(), garbage);
  fs::path aside;
  {
    LogCapture log;
    std::unique_ptr<Database> db = Database::Open(File());
    ASSERT_EQ(db->Outcome(), EDatabaseOpen::Recovered);
    // Copied out because the path is still needed after db is closed at the end of this scope.
    aside = db->MovedAsideTo();
    // Comparing the whole list also proves that nothing else was logged.
    EXPECT_EQ(log.Lines(), (std::vector<LogLine>{{ELogLevel::Error,
        "store file " + File().string() + " is unusable (file is not a database); moved it aside to " +
        aside.string() + " and started fresh stores"}}));
  }
  EXPECT_EQ(aside.parent_path(), File().parent_path());
  // rfind with position 0 can match only at the start, so this is a prefix test that leaves the
  // rest of the name open.
  EXPECT_EQ(aside.filename().string().rfind("decant.db.corrupt-", 0), 0u) << aside;
  EXPECT_EQ(ReadAll(aside), garbage);
  ExpectFreshWorkingStore(File());
}

TEST_F(StoreRecoveryTest, DamagedPagesInARealFileAreDetected) {
  MakeStoreWithCoins(File(), 5);
  {
    std::unique_ptr<Database> db = Database::Open(File());
    KeyValueStore store(*db, "prefs");
    // 200 values of 100 bytes are 20000 bytes, more than the 12288 the size check below asks for.
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(store.SetString("key" + std::to_string(i), std::string(100, 'v')));
    // Moves the rows from the WAL into the main file and empties the WAL. Otherwise the bytes read
    // below could lack them.
    ASSERT_TRUE(db->Exec("PRAGMA wal_checkpoint(TRUNCATE)"));
  }
  std::string bytes = ReadAll(File());
  ASSERT_GT(bytes.size(), 3 * 4096u);
  // Spares the first 4096 bytes, where SQLite's header is, so the file still looks like a database
  // and only its content is broken. The pattern varies by position: byte 4096 becomes 0xA5, byte
  // 4097 0xA2.
  for (size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5 ^ (i * 7));
  WriteAll(File(), bytes);

  LogCapture log;
  std::unique_ptr<Database> db = Database::Open(File());
  EXPECT_EQ(db->Outcome(), EDatabaseOpen::Recovered);
  EXPECT_EQ(ReadAll(db->MovedAsideTo()), bytes);
  // Closes the recovered store first, as the helper opens the same file itself.
  db.reset();
  ExpectFreshWorkingStore(File());
}

TEST_F(StoreRecoveryTest, UnreadablePathIsMovedAside) {
  // A directory where the file should be cannot be opened, even by root.
  fs::create_directory(File());
  // A file inside shows that the directory is moved with its content, not emptied or replaced.
  WriteAll(File() / "inside.txt", "kept");
  LogCapture log;
  std::unique_ptr<Database> db = Database::Open(File());
  ASSERT_EQ(db->Outcome(), EDatabaseOpen::Recovered);
  EXPECT_EQ(ReadAll(db->MovedAsideTo() / "inside.txt"), "kept");
  // Must stop the test on a mismatch, since the next line indexes the first entry.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, ELogLevel::Error);
  db.reset();
  ExpectFreshWorkingStore(File());
}

TEST_F(StoreRecoveryTest, TheWalGoesAsideWithItsDatabase) {
  WriteAll(File(), "garbage garbage garbage");
  WriteAll(File().string() + "-wal", "old wal");
  LogCapture log;
  std::unique_ptr<Database> db = Database::Open(File());
  ASSERT_EQ(db->Outcome(), EDatabaseOpen::Recovered);
  // The WAL takes the copy's new name plus "-wal", the name SQLite looks for beside a database.
  EXPECT_EQ(ReadAll(db->MovedAsideTo().string() + "-wal"), "old wal");
  db.reset();
  ExpectFreshWorkingStore(File());
}

TEST_F(StoreRecoveryTest, RepeatedRecoveriesNeverOverwriteEarlierCopies) {
  fs::path first;
  fs::path second;
  LogCapture log;
  WriteAll(File(), "first garbage");
  // The temporary database closes at the semicolon, before its files are removed below.
  first = Database::Open(File())->MovedAsideTo();
  fs::remove(File());
  // A leftover WAL or shared-memory file would otherwise sit beside the second garbage file.
  // Removing one that doesn't exist is no error.
  fs::remove(File().string() + "-wal");
  fs::remove(File().string() + "-shm");
  WriteAll(File(), "second garbage");
  second = Database::Open(File())->MovedAsideTo();
  EXPECT_NE(first, second);
  EXPECT_EQ(ReadAll(first), "first garbage");
  EXPECT_EQ(ReadAll(second), "second garbage");
}

TEST_F(StoreRecoveryTest, NoUsableFileStillGivesWorkingStoresForTheRun) {
  // The parent directory is never created, so no file can be made at this path.
  const fs::path nowhere = _dir.Path() / "missing-dir" / "decant.db";
  LogCapture log;
  std::unique_ptr<Database> db = Database::Open(nowhere);
  ASSERT_EQ(db->Outcome(), EDatabaseOpen::InMemory);
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"store file " + nowhere.string() +
      " cannot be used (unable to open database file); this run's stores are kept in memory only"}));
  KeyValueStore store(*db, "prefs");
  ASSERT_TRUE(store.SetInt("LevelUnlock", 4));
  EXPECT_EQ(store.GetInt("LevelUnlock", 0), 4);
  // The fallback must not create the missing directory either.
  EXPECT_FALSE(fs::exists(nowhere.parent_path()));
}

}  // namespace
