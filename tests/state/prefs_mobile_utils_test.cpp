// OrvMobileUtils helpers that need no running scene: shuffling with the game's seeded
// generator, reachability, the platform's name and paths, and opening addresses.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "prefs_fixture.h"
#include "state/OrvMobileUtils.h"

namespace {

using OrvMobileUtilsTest = PrefsTest;

TEST_F(OrvMobileUtilsTest, ShuffleLeavesEmptyAndSingleListsAlone) {
  std::vector<int32_t> empty;
  OrvMobileUtils::Shuffle(empty);
  EXPECT_TRUE(empty.empty());
  std::vector<int32_t> one{42};
  OrvMobileUtils::Shuffle(one);
  EXPECT_EQ(one, std::vector<int32_t>{42});
}

TEST_F(OrvMobileUtilsTest, ShuffleSwapsTwoElementsAboutHalfTheTime) {
  int swapped = 0;
  constexpr int kDraws = 4000;
  for (int i = 0; i < kDraws; ++i) {
    // A new ordered pair for each draw, so that every draw is an independent trial and a 2 in
    // front means it was swapped.
    std::vector<int32_t> pair{1, 2};
    OrvMobileUtils::Shuffle(pair);
    ASSERT_TRUE(pair == (std::vector<int32_t>{1, 2}) || pair == (std::vector<int32_t>{2, 1}));
    if (pair[0] == 2) ++swapped;
  }
  // Seeded, so deterministic; the band is wide enough for any fair generator.
  EXPECT_GT(swapped, kDraws * 45 / 100);
  EXPECT_LT(swapped, kDraws * 55 / 100);
}

TEST_F(OrvMobileUtilsTest, ShuffleReachesEveryOrderOfThreeEvenly) {
  std::map<std::vector<int32_t>, int> seen;
  constexpr int kDraws = 6000;
  for (int i = 0; i < kDraws; ++i) {
    std::vector<int32_t> list{0, 1, 2};
    OrvMobileUtils::Shuffle(list);
    ++seen[list];
  }
  // Three elements have 3! = 6 orders. An order that never came up has no entry in the map, so the
  // counts below could not reveal it.
  ASSERT_EQ(seen.size(), 6u);
  for (const auto& [order, count] : seen) {
    // Each order is expected 1000 times, and the bounds are 850 and 1150.
    EXPECT_GT(count, kDraws / 6 * 85 / 100) << order[0] << order[1] << order[2];
    EXPECT_LT(count, kDraws / 6 * 115 / 100) << order[0] << order[1] << order[2];
  }
}

TEST_F(OrvMobileUtilsTest, ShuffleIsAPermutationFixedByTheSeed) {
  auto shuffledWithSeed = [&](uint64_t seed) {
    // Restarting the services sets the generator back to the start of the given seed, so the list
    // does not depend on earlier draws.
    Restart(seed);
    std::vector<int32_t> list(30);
    std::iota(list.begin(), list.end(), 0);
    OrvMobileUtils::Shuffle(list);
    return list;
  };
  const std::vector<int32_t> first = shuffledWithSeed(11);
  std::vector<int32_t> sorted = first;
  std::sort(sorted.begin(), sorted.end());
  std::vector<int32_t> identity(30);
  std::iota(identity.begin(), identity.end(), 0);
  // Equal after sorting means that no element was lost or doubled, while the next check shows that
  // the order did change.
  EXPECT_EQ(sorted, identity);
  EXPECT_NE(first, identity);
  EXPECT_EQ(shuffledWithSeed(11), first);
  EXPECT_NE(shuffledWithSeed(12), first);
}

TEST_F(OrvMobileUtilsTest, NetworkForcedOffIsNotAvailable) {
  // Forcing the state makes the answer independent of the machine's own connection.
  Services::Net().SetForcedOffline(true);
  EXPECT_FALSE(OrvMobileUtils::IsInternetAvailable());
}

TEST_F(OrvMobileUtilsTest, PlatformNameAndStreamingAssetsPath) {
  // Desktop Linux is none of the platforms the framework knows by name.
  EXPECT_EQ(OrvMobileUtils::GetPlatformName(), "");
  // Normalised in the same form as the expected path, so a redundant separator or dot in the temp
  // directory does not matter.
  const std::string assets = (_dir.Path() / "assets").lexically_normal().string();
  EXPECT_EQ(OrvMobileUtils::GetStreamingAssetsPath(), "jar:file://" + assets + "!/assets");
}

TEST_F(OrvMobileUtilsTest, OpenUrlInHeadlessOnlyLogsAndRefusesOtherSchemes) {
  LogCapture log;
  // Leaves no trace in the log: the expected list holds three lines for four calls.
  OrvMobileUtils::OpenURL("");
  OrvMobileUtils::OpenURL("https://example.com/rate?app=decant");
  OrvMobileUtils::OpenURL("file:///etc/passwd");
  // Without the check on the scheme the opener would take this for an option and not for an
  // address.
  OrvMobileUtils::OpenURL("--help");
  EXPECT_EQ(log.Lines(), (std::vector<LogLine>{
      {ELogLevel::Info, "OpenURL https://example.com/rate?app=decant"},
      {ELogLevel::Warn, "OpenURL refused (not an http or https address): file:///etc/passwd"},
      {ELogLevel::Warn, "OpenURL refused (not an http or https address): --help"},
  }));
}

// Puts a stand-in xdg-open first on PATH that records its arguments.
class FakeOpener {
 public:
  // The old PATH is copied before the body changes it, so the destructor can put it back. PATH has
  // to be set, since a string cannot be built from a null pointer.
  explicit FakeOpener(const std::filesystem::path& dir) : _out(dir / "opened.txt"), _oldPath(std::getenv("PATH")) {
    const auto bin = dir / "bin";
    std::filesystem::create_directories(bin);
    // The script writes to a .part file and then renames it, so the final name appears only once
    // the contents are complete. Received relies on this, as it takes the file's existence as the
    // sign to read.
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > '" << _out.string()
                                    << ".part'\nmv '" << _out.string() << ".part' '" << _out.string() << "'\n";
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    // The old directories stay behind the new one because the script itself needs mv from them.
    setenv("PATH", (bin.string() + ":" + _oldPath).c_str(), 1);
  }
  ~FakeOpener() { setenv("PATH", _oldPath.c_str(), 1); }

  // What the opener received: its argument count, a newline, its first argument.
  std::string Received() const {
    // The opener runs as a process of its own, so its output is polled for. After 20 seconds
    // without a file the stream fails to open and the result is empty, which makes the comparison
    // fail instead of hanging.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(_out) && std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::ifstream in(_out);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  std::filesystem::path _out;
  std::string _oldPath;
};

TEST_F(OrvMobileUtilsTest, OpenUrlPassesTheAddressAsOneArgumentWithoutAShell) {
  // The fixture starts headless, where an address is only logged. This has to be switched off for
  // a process to be started.
  Restart(7, /*headless=*/false);
  FakeOpener opener(_dir.Path());
  // A shell would split this at the spaces and act on the semicolon, the pipe, $(id) and the
  // backquotes. An argument count of 1 and an unchanged text show that the address reached the
  // opener directly.
  const std::string url = "https://example.com/a b;touch pwned$(id)`id`'\"&x=1|y";
  OrvMobileUtils::OpenURL(url);
  EXPECT_EQ(opener.Received(), "1\n" + url);
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

}  // namespace
