// The downloaded advert configuration against a small HTTP server on 127.0.0.1: the first
// run downloads and caches it with its version, the same version reads the cache without
// asking, a newer one downloads again, and a 404, a timeout or garbage leave everything
// stored as it was (the cached copy in force, or the packaged text when none).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../platform/http_test_server.h"
#include "../platform/store_temp_dir.h"
#include "ads/AdConfigLoader.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"

namespace {

// The tests run the loader for real: a local server gives one canned reply, Load pumps the
// services until the callback has run, and the checks compare the result with the two keys left in
// the store. The services start on the fixture's directory before a test body and stop after it,
// so what one Load stores is there for the next Load of the same test. The last two tests differ
// in their starting store: one seeds it first, the other leaves it empty.
std::string Reply(const std::string& status, const std::string& body) {
  // Content-Length comes from the body's size in bytes, 4 for "gone", so it stays right when a
  // test's body changes.
  return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

// The three texts hold different intervals, 20, 45 and 99, so the interval in a result tells which
// text was parsed.
const std::string kVersion1 = R"({"timeIntervalInterstitial": 20, "rewardAdOrder": [5]})";
const std::string kVersion2 = R"({"TIMEINTERVALINTERSTITIAL": 45, "isShowBannerAd": true})";
const std::string kPackaged = R"({"timeIntervalInterstitial": 99})";

class AdConfigLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ServicesDesc desc;
    desc.dataDir = _dir.Path();
    desc.headless = true;
    Services::Start(desc);
  }
  void TearDown() override { Services::Stop(); }

  // Builds a new loader on each call, as a new run of the game would, so only the store links two
  // calls. The callback writes to a local, which is why the wait for the answer happens in here.
  // With no answer the test is marked failed and an empty result is returned.
  AdConfigResult Load(const std::string& url, int32_t version) {
    LogCapture quiet;
    AdConfigLoader loader(Services::Store2(), Services::Http(), kPackaged, HttpLimits{.timeout_s = 0.5});
    std::optional<AdConfigResult> result;
    loader.Load(url, version, [&](const AdConfigResult& answer) { result = answer; });
    // 400 rounds of at least 5 ms make 2 s or more of real time, well over the 0.5 s limit, so a
    // hanging server ends in the loader's timeout and not in this loop's.
    for (int i = 0; i < 400 && !result; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      Services::Pump(0.005);
    }
    EXPECT_TRUE(result) << "no answer";
    return result.value_or(AdConfigResult{});
  }
  // A missing key reads as "" or, for the version, 0, which is how the last test sees that nothing
  // was stored.
  static std::string Cached() { return Services::Store2().GetString(AdConfigLoader::kTextKey, ""); }
  static int32_t CachedVersion() { return Services::Store2().GetInt(AdConfigLoader::kVersionKey, 0); }

  StoreTempDir _dir;
};

TEST_F(AdConfigLoaderTest, DownloadsOnceCachesByVersionAndDownloadsANewerOne) {
  {
    HttpTestServer server(EServerMode::Reply, Reply("200 OK", kVersion1));
    const AdConfigResult first = Load(server.Url("/AdsInfo.txt"), 1);
    EXPECT_EQ(first.source, EAdConfigSource::Downloaded);
    ASSERT_TRUE(first.config);
    EXPECT_EQ(first.config->timeIntervalInterstitial, 20);
    EXPECT_EQ(first.config->rewardAdOrder, (AdNetworkOrder{5}));
    EXPECT_EQ(first.config->interstitialAdsOrder, (AdNetworkOrder{2, 5})) << "missing members keep defaults";
    EXPECT_EQ(Cached(), kVersion1);
    EXPECT_EQ(CachedVersion(), 1);
  }
  // Same version: the cache serves; the server is gone, so a download would have failed.
  const AdConfigResult same = Load("http://127.0.0.1:9/none", 1);
  EXPECT_EQ(same.source, EAdConfigSource::Cached);
  EXPECT_EQ(same.config->timeIntervalInterstitial, 20);

  HttpTestServer newer(EServerMode::Reply, Reply("200 OK", kVersion2));
  const AdConfigResult second = Load(newer.Url("/AdsInfo.txt"), 2);
  EXPECT_EQ(second.source, EAdConfigSource::Downloaded);
  EXPECT_EQ(second.config->timeIntervalInterstitial, 45) << "members match without regard to case";
  EXPECT_TRUE(second.config->isShowBannerAd);
  EXPECT_EQ(Cached(), kVersion2);
  EXPECT_EQ(CachedVersion(), 2);
}

TEST_F(AdConfigLoaderTest, AFailedOrGarbageDownloadKeepsWhatIsStored) {
  // The store is at version 1 while the cases ask for version 2, so the cache cannot answer before
  // a download has been tried.
  Services::Store2().SetString(AdConfigLoader::kTextKey, kVersion1);
  Services::Store2().SetInt(AdConfigLoader::kVersionKey, 1);
  struct Case {
    const char* name;
    EServerMode mode;
    std::string reply;
  };
  const Case cases[] = {
      {"404", EServerMode::Reply, Reply("404 Not Found", "gone")},
      {"timeout", EServerMode::Hang, ""},
      {"garbage", EServerMode::Reply, Reply("200 OK", "<html>not json</html>")},
      {"not an object", EServerMode::Reply, Reply("200 OK", "[1, 2, 3]")},
  };
  // The cases share one seeded store without seeding it again; that works because each must leave
  // text and version untouched for the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HttpTestServer server(c.mode, c.reply);
    const AdConfigResult result = Load(server.Url("/AdsInfo.txt"), 2);
    EXPECT_EQ(result.source, EAdConfigSource::Cached);
    ASSERT_TRUE(result.config);
    EXPECT_EQ(result.config->timeIntervalInterstitial, 20);
    EXPECT_EQ(Cached(), kVersion1);
    EXPECT_EQ(CachedVersion(), 1) << "the next run tries the new version again";
  }
}

TEST_F(AdConfigLoaderTest, WithNothingCachedAFailedDownloadUsesThePackagedTextWithoutStoringIt) {
  HttpTestServer server(EServerMode::Reply, Reply("404 Not Found", ""));
  const AdConfigResult result = Load(server.Url("/AdsInfo.txt"), 1);
  EXPECT_EQ(result.source, EAdConfigSource::Packaged);
  ASSERT_TRUE(result.config);
  EXPECT_EQ(result.config->timeIntervalInterstitial, 99);
  // Had the packaged text been stored as version 1, the next run with version 1 would read it as a
  // cached download and not ask the server.
  EXPECT_EQ(Cached(), "");
  EXPECT_EQ(CachedVersion(), 0);
}

}  // namespace
