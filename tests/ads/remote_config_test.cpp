// The remote-configuration source over file:// answers: fetch, activation, defaults, and
// the advert configuration read from it.

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "../state/state_fixture.h"
#include "ads/AdsConfig.h"
#include "ads/AdsController.h"
#include "platform/services/RemoteConfigSource.h"
#include "platform/services/Services.h"

namespace {

class RemoteConfigTest : public StateTest {
 protected:
  std::string UrlOf(const std::string& asset) const {
    return "file://" + (AssetsDir() / "remote" / (asset + ".json")).string();
  }

  // Fetches and pumps the HTTP client until the completion has run on this thread.
  void Fetch(RemoteConfigSource& source) {
    bool done = false;
    source.FetchAsync([&] { done = true; });
    // Checked before the first Pump, while the result cannot yet have been delivered to this
    // thread.
    EXPECT_EQ(source.LastFetchStatus(), ERemoteFetchStatus::Pending);
    // Gives up after 500 rounds of 10 ms, about 5 s, so a lost completion fails the test instead
    // of hanging it.
    for (int i = 0; i < 500 && !done; ++i) {
      Services::Http().Pump();
      if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(done) << "the fetch never completed";
  }
};

TEST_F(RemoteConfigTest, FetchedValuesCountOnlyOnceActivated) {
  WriteAsset("remote/RemoteConfig", R"({"AdsConfig": {"level": 2, "time": 40}, "greeting": "hi"})");
  RemoteConfigSource source(Services::Http(), UrlOf("RemoteConfig"));
  source.SetDefaults({{"check_network_connection", "true"}, {"greeting", "hello"}});
  Fetch(source);
  EXPECT_EQ(source.LastFetchStatus(), ERemoteFetchStatus::Success);
  EXPECT_EQ(source.GetValue("greeting"), "hello");  // fetched, not yet active
  // This key has no default, so until activation it has no value at all.
  EXPECT_EQ(source.GetValue("AdsConfig"), std::nullopt);

  bool activated = false;
  source.Activate([&] { activated = true; });
  EXPECT_TRUE(activated);
  EXPECT_EQ(source.GetValue("greeting"), "hi");
  // An object member comes back as compact JSON text, without the file's spaces, while the string
  // member above comes back without its quotes.
  EXPECT_EQ(source.GetValue("AdsConfig"), R"({"level":2,"time":40})");
  // Keys covers defaults and activated values together: "greeting" is in both and is listed once.
  EXPECT_EQ(source.Keys(), (std::vector<std::string>{"AdsConfig", "check_network_connection", "greeting"}));
}

TEST_F(RemoteConfigTest, FailedFetchKeepsTheDefaults) {
  // The last body is valid JSON, but its top level is an array rather than an object, and that
  // must count as a failure too.
  for (const char* body : {"", "not json", "[1, 2]"}) {
    WriteAsset("remote/Broken", body);
    RemoteConfigSource source(Services::Http(), UrlOf("Broken"));
    source.SetDefaults({{"check_network_connection", "true"}});
    Fetch(source);
    EXPECT_EQ(source.LastFetchStatus(), ERemoteFetchStatus::Failure) << body;
    EXPECT_FALSE(source.LastFetchError().empty()) << body;
    // Activating after a failed fetch must not wipe the defaults.
    source.Activate({});
    EXPECT_EQ(source.GetValue("check_network_connection"), "true") << body;
  }
  RemoteConfigSource missing(Services::Http(), UrlOf("NoSuchFile"));
  Fetch(missing);
  EXPECT_EQ(missing.LastFetchStatus(), ERemoteFetchStatus::Failure);
}

TEST_F(RemoteConfigTest, AdsConfigKeepsDefaultsForMissingMembers) {
  const AdsConfig config = nlohmann::json::parse(R"({"level": 2, "time": 40})").get<AdsConfig>();
  EXPECT_EQ(config.level, 2);
  EXPECT_EQ(config.time, 40);
  EXPECT_EQ(config.blockCount, 0);
  EXPECT_EQ(config.bannerTime, 13);
}

struct RuleCase {
  std::optional<AdsConfig> config;
  float now;
  float lastShow;
  int32_t levelUnlock;
  bool allowed;
};

TEST_F(RemoteConfigTest, InterstitialRulesNeedConfigGapAndLevel) {
  // The gap is inclusive (30 - 0 passes for 30), but the level must be passed: with level 3,
  // unlocked level 3 is refused and 4 allowed. A lastShow of -60 makes the gap already 60 s at
  // time 0.
  const AdsConfig gap30{.level = 0, .time = 30};
  const AdsConfig level3{.level = 3, .time = 0};
  const RuleCase cases[] = {
      {std::nullopt, 100, -60, 10, false},  // no configuration: fail closed
      {gap30, 10, 0, 10, false},            // rewarded shown 10 s ago
      {gap30, 30, 0, 10, true},             // 30 s after it
      {level3, 100, -60, 3, false},
      {level3, 100, -60, 4, true},
      {AdsConfig{}, 0, -60, 1, true},       // right after start
  };
  for (const RuleCase& c : cases)
    EXPECT_EQ(InterstitialRulesAllow(c.config, c.now, c.lastShow, c.levelUnlock), c.allowed)
        << "now " << c.now << " level " << c.levelUnlock;
}

}  // namespace
