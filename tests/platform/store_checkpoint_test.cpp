// The WAL is copied back into the store file by the checkpoint worker: once it has run,
// the next writes start the WAL over instead of growing it, and every write reads back.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "platform/services/Database.h"
#include "platform/services/KeyValueStore.h"
#include "store_temp_dir.h"

namespace {

// Commits of a few thousand WAL pages, past the checkpoint threshold (not past the size at
// which a commit would checkpoint by itself).
void WriteBatch(KeyValueStore& store2, KeyValueStore& prefs, int32_t& coins) {
  for (int i = 0; i < 600; ++i) {
    ASSERT_TRUE(store2.SetInt("Coin", ++coins));
    ASSERT_TRUE(prefs.SetString("PlayerData", std::string(2000 + static_cast<size_t>(coins % 7), 'p')));
  }
}

TEST(StoreCheckpointTest, TheWorkerCopiesTheWalBackSoItStartsOverInsteadOfGrowing) {
  StoreTempDir dir;
  const std::filesystem::path file = dir.Path() / "decant.db";
  const std::filesystem::path wal = file.string() + "-wal";
  std::unique_ptr<Database> db = Database::Open(file);
  ASSERT_NE(db->Checkpointer(), nullptr);
  KeyValueStore store2(*db, "store2");
  KeyValueStore prefs(*db, "prefs");
  int32_t coins = 0;
  WriteBatch(store2, prefs, coins);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!db->Checkpointer()->CaughtUp() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(db->Checkpointer()->CaughtUp()) << "the WAL was never copied back whole";
  const uintmax_t firstBatch = std::filesystem::file_size(wal);
  ASSERT_GT(firstBatch, static_cast<uintmax_t>(WalCheckpointer::kCheckpointPages) * 4096);

  WriteBatch(store2, prefs, coins);
  // Started over: the second batch reuses the first one's space instead of doubling it.
  EXPECT_LE(std::filesystem::file_size(wal), firstBatch * 6 / 5);
  EXPECT_EQ(KeyValueStore(*db, "store2").GetInt("Coin", 0), coins);
}

}  // namespace
