// Killing the game at any moment must never leave a store file that fails to open, nor
// lose a counter write that had returned.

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
#include "platform/services/Log.h"
#include "store_temp_dir.h"

namespace {

// Child process: counts "Coin" up from its stored value forever, reporting each value on
// `reportFd` only after its write has returned.
[[noreturn]] void CountForever(const std::filesystem::path& file, int reportFd) {
  std::unique_ptr<Database> db = Database::Open(file);
  KeyValueStore store2(*db, "store2");
  KeyValueStore prefs(*db, "prefs");
  for (int32_t coins = store2.GetInt("Coin", 0) + 1;; ++coins) {
    if (!store2.SetInt("Coin", coins)) _exit(3);
    if (write(reportFd, &coins, sizeof coins) != sizeof coins) _exit(4);
    prefs.SetString("PlayerData", std::string(static_cast<size_t>(coins % 3000), 'p'));
  }
}

// The highest value the child reported before it died.
int32_t LastReported(int readFd) {
  int32_t last = 0;
  int32_t value = 0;
  while (read(readFd, &value, sizeof value) == sizeof value) last = value;
  return last;
}

TEST(StoreCrashTest, KillsAtRandomMomentsKeepEveryReturnedWrite) {
  StoreTempDir dir;
  const std::filesystem::path file = dir.Path() / "decant.db";
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> delay_us(0, 40000);
  int32_t reported = 0;
  for (int round = 0; round < 25; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      CountForever(file, fds[1]);
    }
    close(fds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(rng)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the counting child stopped by itself in round " << round;
    const int32_t last = LastReported(fds[0]);
    close(fds[0]);
    if (last != 0) reported = last;

    LogCapture log;
    std::unique_ptr<Database> db = Database::Open(file);
    ASSERT_EQ(db->Outcome(), EDatabaseOpen::Opened) << "round " << round;
    const int32_t stored = KeyValueStore(*db, "store2").GetInt("Coin", 0);
    // The write in flight when the kill came may or may not have landed.
    EXPECT_GE(stored, reported) << "round " << round;
    EXPECT_LE(stored, reported + 1) << "round " << round;
    reported = stored;
    EXPECT_TRUE(log.Lines().empty());
  }
  EXPECT_GT(reported, 0) << "no round ever got to write";
}

}  // namespace
