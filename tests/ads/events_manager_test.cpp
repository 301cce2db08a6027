// The analytics front: its exact log lines, the context parameters, what reaches the
// analytics file, failures swallowed; and the revenue report of a paid impression.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "../state/state_fixture.h"
#include "ads/analytics/AdRevenueReport.h"
#include "ads/analytics/EventsManager.h"
#include "platform/services/AnalyticsSink.h"
#include "platform/services/Log.h"

namespace {

// One LogEvent call has two results, a log line and a JSON line in the analytics file, and the
// tests compare both because they differ: the context parameters reach only the file. The log
// capture is set up before the call so that it sees the line, and the file is read back afterwards
// through the path the sink gives. The last test covers revenue reports, which go to a file of
// their own.
class EventsManagerTest : public StateTest {
 protected:
  // Every JSON line of a data-dir file, parsed in order.
  std::vector<nlohmann::ordered_json> Lines(const std::filesystem::path& file) const {
    // The ordered JSON type keeps members as they stand in the file, which the key order check
    // needs. Lines are parsed without skipping blanks, so an empty line would throw; a missing
    // file gives an empty list.
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
  }

  AnalyticsSink sink{DataDir()};
  EventsManager events;
};

TEST_F(EventsManagerTest, LevelStartLogsItsLevelAndNoContext) {
  LogCapture log;
  events.LogEvent("level_start", "level", "level_12", false);
  ASSERT_EQ(log.Texts(), (std::vector<std::string>{"@LOG EventsManager LogEvent nameEvent:level_start---events:level/level_12"}));
  const auto lines = Lines(sink.EventsFile());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["event"], "level_start");
  // Comparing the whole object also catches a context parameter added in spite of the false.
  EXPECT_EQ(lines[0]["params"], (nlohmann::ordered_json{{"level", "level_12"}}));
}

TEST_F(EventsManagerTest, ContextIsAddedAfterTheLogLineIsWritten) {
  LogCapture log;
  events.LogEvent("ads_reward_end", EventValues{{"a", int64_t{1}}}, true);
  ASSERT_EQ(log.Texts(), (std::vector<std::string>{"@LOG EventsManager LogEvent nameEvent:ads_reward_end---events:a/1"}));
  const auto lines = Lines(sink.EventsFile());
  ASSERT_EQ(lines.size(), 1u);
  std::vector<std::string> keys;
  for (const auto& [key, value] : lines[0]["params"].items()) keys.push_back(key);
  // The caller's own key comes first and the six context keys follow, while the log line above
  // holds only a/1.
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "country", "city", "deviceModel", "countryCode", "os", "version"}));
  EXPECT_EQ(lines[0]["params"]["countryCode"], "None");
  EXPECT_EQ(lines[0]["params"]["os"], std::string(Platform::Name()));
}

TEST_F(EventsManagerTest, ParametersAreJoinedInOrderAndEveryValueBecomesText) {
  LogCapture log;
  events.LogEvent("ads_reward_end", AnalyticsParams{{"ads_network", "admob"}, {"status", "failed"}, {"error", "no fill"}});
  events.LogEvent("mixed", EventValues{{"n", int64_t{-3}}, {"x", 1.5}, {"ok", true}, {"s", std::string("t")}});
  events.LogEvent("bare");
  // Name and value are joined by a slash and pairs by a semicolon. The boolean becomes True with a
  // capital, 1.5 gets no extra zeros, and an event without parameters ends right after "events:".
  EXPECT_EQ(log.Texts(),
            (std::vector<std::string>{
                "@LOG EventsManager LogEvent nameEvent:ads_reward_end---events:ads_network/admob;status/failed;error/no fill",
                "@LOG EventsManager LogEvent nameEvent:mixed---events:n/-3;x/1.5;ok/True;s/t",
                "@LOG EventsManager LogEvent nameEvent:bare---events:"}));
  EXPECT_EQ(Lines(sink.EventsFile()).size(), 3u);
}

TEST_F(EventsManagerTest, AFailureInsideIsLoggedAndSwallowed) {
  LogCapture log;
  // The bytes ff and fe cannot occur in UTF-8, so the JSON library throws when it writes the
  // value. The normal log line is out by then, which is why two texts are expected.
  events.LogEvent("broken", "name", "\xff\xfe not text");  // cannot become a JSON line
  const auto texts = log.Texts();
  ASSERT_EQ(texts.size(), 2u);
  // Finding the prefix at position 0 means "starts with"; the rest is the exception's own text and
  // is left open.
  EXPECT_EQ(texts[1].rfind("@LOG EventsManager LogEvent ex:", 0), 0u) << texts[1];
  // The failed event must not leave half a line behind, as that would break later reading of the
  // file.
  EXPECT_TRUE(Lines(sink.EventsFile()).empty());
}

TEST_F(EventsManagerTest, RevenueIsMicrosOverAMillionInSinglePrecision) {
  // 1234 / 1000000 is 0.001234, but the nearest single-precision value, widened to double, is
  // 0.0012339999666437507. A division in double precision would fail this exact comparison; 2.5 is
  // exact in both.
  EXPECT_EQ(RevenueFromMicros(1234), 0.0012339999666437507);
  EXPECT_EQ(RevenueFromMicros(0), 0.0);
  EXPECT_EQ(RevenueFromMicros(2500000), 2.5);

  TrackAdRevenue(MakeAdRevenueReport(1234, "USD"));
  const auto lines = Lines(sink.RevenueFile());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["source"], "admob_sdk");
  // The same digits are expected back from the file, so writing the report as JSON must not round
  // the amount.
  EXPECT_EQ(lines[0]["revenue"].get<double>(), 0.0012339999666437507);
  EXPECT_EQ(lines[0]["currency"], "USD");
}

}  // namespace
