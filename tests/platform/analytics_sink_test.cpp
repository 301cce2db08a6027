// The analytics files stay within their bound however long the game runs: a full file
// moves aside to "<name>.1.jsonl", so the newest lines are always kept, in order.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/services/AnalyticsSink.h"
#include "store_temp_dir.h"

namespace {

constexpr std::uintmax_t kBound = 2000;

// The "n" parameter of every line of FILE, in order (none when there is no file).
std::vector<int> Numbers(const std::filesystem::path& file) {
  std::vector<int> numbers;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    numbers.push_back(std::stoi(nlohmann::json::parse(line)["params"]["n"].get<std::string>()));
  return numbers;
}

// Logs events 0..COUNT-1, each through a sink of its own, as the game does.
void LogNumbered(const std::filesystem::path& dir, int count, std::uintmax_t bound = kBound) {
  for (int n = 0; n < count; ++n)
    ASSERT_TRUE(AnalyticsSink(dir, bound).LogEvent("level_start", {{"n", std::to_string(n)}}));
}

std::uintmax_t SizeOf(const std::filesystem::path& file) {
  return std::filesystem::exists(file) ? std::filesystem::file_size(file) : 0;
}

TEST(AnalyticsSinkTest, ALongRunKeepsBothFilesWithinTheBoundAndTheNewestLinesInOrder) {
  StoreTempDir dir;
  const AnalyticsSink sink(dir.Path(), kBound);
  const int count = 500;  // about 25 times the bound
  LogNumbered(dir.Path(), count);

  const auto events = sink.EventsFile();
  const auto older = AnalyticsSink::OlderFile(events);
  EXPECT_EQ(older.filename(), "analytics.1.jsonl");
  EXPECT_LE(SizeOf(events), kBound);
  EXPECT_LE(SizeOf(older), kBound);
  // The older file is full: nothing more than the bound was dropped.
  EXPECT_GT(SizeOf(older) + SizeOf(events), kBound);

  std::vector<int> kept = Numbers(older);
  const std::vector<int> newest = Numbers(events);
  ASSERT_FALSE(newest.empty());
  kept.insert(kept.end(), newest.begin(), newest.end());
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i], count - static_cast<int>(kept.size() - i)) << i;
}

TEST(AnalyticsSinkTest, AFileBelowTheBoundIsNeverMoved) {
  StoreTempDir dir;
  const AnalyticsSink sink(dir.Path(), kBound);
  LogNumbered(dir.Path(), 5);
  EXPECT_EQ(Numbers(sink.EventsFile()), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_FALSE(std::filesystem::exists(AnalyticsSink::OlderFile(sink.EventsFile())));
}

TEST(AnalyticsSinkTest, RevenueReportsAreBoundedOnTheirOwn) {
  StoreTempDir dir;
  const AnalyticsSink sink(dir.Path(), kBound);
  for (int n = 0; n < 200; ++n) ASSERT_TRUE(sink.TrackAdRevenue("admob_sdk", 0.001 * n, "USD"));
  EXPECT_LE(SizeOf(sink.RevenueFile()), kBound);
  EXPECT_LE(SizeOf(AnalyticsSink::OlderFile(sink.RevenueFile())), kBound);
  EXPECT_GT(SizeOf(AnalyticsSink::OlderFile(sink.RevenueFile())), 0u);
  EXPECT_FALSE(std::filesystem::exists(sink.EventsFile()));
}

TEST(AnalyticsSinkTest, ALineLongerThanTheBoundIsStillWrittenInAFileOfItsOwn) {
  StoreTempDir dir;
  const AnalyticsSink sink(dir.Path(), 100);
  ASSERT_TRUE(sink.LogEvent("short", {{"n", "1"}}));
  ASSERT_TRUE(sink.LogEvent("long", {{"n", "2"}, {"text", std::string(300, 'x')}}));
  EXPECT_EQ(Numbers(AnalyticsSink::OlderFile(sink.EventsFile())), (std::vector<int>{1}));
  EXPECT_EQ(Numbers(sink.EventsFile()), (std::vector<int>{2}));
  ASSERT_TRUE(sink.LogEvent("after", {{"n", "3"}}));
  EXPECT_EQ(Numbers(AnalyticsSink::OlderFile(sink.EventsFile())), (std::vector<int>{2}));
  EXPECT_EQ(Numbers(sink.EventsFile()), (std::vector<int>{3}));
}

}  // namespace
