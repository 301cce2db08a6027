// Writes kept as one: a purchase moves the coins (second store) and the record (preference
// store) together, and a kill at any moment keeps both or neither.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "platform/services/Database.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/StoreTransaction.h"
#include "store_temp_dir.h"

namespace {

constexpr int32_t kStartCoins = 1000000;
constexpr int32_t kPrice = 10;

// One purchase: the coins drop by the price and the record gains one item, in one write.
void Buy(Database& db, KeyValueStore& store2, KeyValueStore& prefs) {
  StoreTransaction write(db);
  store2.SetInt("Coin", store2.GetInt("Coin", kStartCoins) - kPrice);
  prefs.SetInt("Owned", prefs.GetInt("Owned", 0) + 1);
}

[[noreturn]] void BuyForever(const std::filesystem::path& file) {
  std::unique_ptr<Database> db = Database::Open(file);
  KeyValueStore store2(*db, "store2");
  KeyValueStore prefs(*db, "prefs");
  for (;;) Buy(*db, store2, prefs);
}

struct Stored {
  int32_t coins = 0;
  int32_t owned = 0;
};

Stored ReadBack(const std::filesystem::path& file) {
  std::unique_ptr<Database> db = Database::Open(file);
  return {KeyValueStore(*db, "store2").GetInt("Coin", kStartCoins), KeyValueStore(*db, "prefs").GetInt("Owned", 0)};
}

TEST(StoreTransactionTest, KillsDuringPurchasesNeverSplitCoinsFromTheItem) {
  StoreTempDir dir;
  const std::filesystem::path file = dir.Path() / "decant.db";
  std::mt19937 rng(77);
  std::uniform_int_distribution<int> delay_us(2000, 30000);
  for (int round = 0; round < 20; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) BuyForever(file);
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(rng)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;
    const Stored stored = ReadBack(file);
    EXPECT_EQ(stored.coins + kPrice * stored.owned, kStartCoins) << "round " << round;
  }
  EXPECT_GT(ReadBack(file).owned, 0) << "no purchase ever landed";
}

TEST(StoreTransactionTest, NestedScopesCommitOnlyWithTheOutermost) {
  StoreTempDir dir;
  const std::filesystem::path file = dir.Path() / "decant.db";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::unique_ptr<Database> db = Database::Open(file);
    KeyValueStore store2(*db, "store2");
    KeyValueStore prefs(*db, "prefs");
    Buy(*db, store2, prefs);  // committed
    StoreTransaction outer(*db);
    Buy(*db, store2, prefs);  // inner scope ends, but the outer one is still open
    _exit(0);                 // dies before the outer scope commits
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  const Stored stored = ReadBack(file);
  EXPECT_EQ(stored.owned, 1);
  EXPECT_EQ(stored.coins, kStartCoins - kPrice);
}

}  // namespace
