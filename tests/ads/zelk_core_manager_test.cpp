// The framework core: its configuration read from the remote configuration (or the
// scene's record), announced once, and applied to the application (frame rate, screen
// kept on, version label); and the multi-network manager's answer to it (the advert
// configuration loaded) and its per-frame banner placeholder.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "../state/headless_game_fixture.h"
#include "ads/AdsManager.h"
#include "ads/ZelkCoreManager.h"
#include "ads/analytics/RemoteConfigManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "platform/services/AppVersion.h"

namespace {

// Runs the framework core inside a headless game and checks what becomes of its configuration: the
// announcement, the settings applied to Application and the version label, and the AdsManager's
// reaction. Listen records announcements in the fixture, so it has to be called before the core
// makes one. One test opens the game's first scene and waits for the packaged record; the other
// builds a core by hand with online reading turned off. The event and the Application settings are
// static, so TearDown puts them back.
class ZelkCoreManagerTest : public HeadlessGameTest {
 protected:
  void TearDown() override {
    // The handler captures this fixture, and the static event outlives it: left subscribed, it
    // would write into a destroyed object at the next announcement.
    ZelkCoreManager::OnDownloadZelkConfigCompleted.RemoveOwner(this);
    Application::SetTargetFrameRate(Application::kDisplayRate);
    Application::SetKeepScreenOn(true);
    HeadlessGameTest::TearDown();
  }

  void Listen() {
    ZelkCoreManager::OnDownloadZelkConfigCompleted.Add(this, [this](const ZelkConfigData& config, bool success) {
      ++_announced;
      _announcedConfig = config;
      _success = success;
    });
  }

  int _announced = 0;
  ZelkConfigData _announcedConfig;
  bool _success = false;
};

TEST_F(ZelkCoreManagerTest, TheGameReadsTheRemoteRecordAnnouncesItOnceAndAppliesIt) {
  StartGame(4);
  // Both values are the opposite of what is expected at the end (60 and true), so those checks
  // pass only if the core really applied its settings.
  Application::SetTargetFrameRate(30);
  Application::SetKeepScreenOn(false);
  Listen();
  OpenFirstScene([](Scene&) {});
  ZelkCoreManager* core = ZelkCoreManager::Instance();
  ASSERT_NE(core, nullptr);
  // The sleep gives background work real time, and Frames gives the core its updates. The frame
  // limit turns a core that never applies its configuration into a failure instead of a hang.
  for (int frame = 0; frame < 600 && !core->IsApplied(); ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Frames(1);
  }
  ASSERT_TRUE(core->IsApplied());
  // Leaves time for a wrongly repeated announcement to show up in the count.
  Seconds(2);
  EXPECT_EQ(_announced, 1);
  EXPECT_TRUE(_success) << "the packaged remote configuration carries \"ZelkConfig\"";
  EXPECT_EQ(_announcedConfig.versionAds, 1);
  // The packaged record names no frame rate, screen or label setting: the defaults hold.
  EXPECT_EQ(Application::targetFrameRate(), 60);
  EXPECT_TRUE(Application::keepScreenOn());
  ASSERT_NE(core->versionText, nullptr);
  EXPECT_EQ(core->versionText->text, kAppVersion);
  EXPECT_FALSE(core->versionText->gameObject().activeSelf());

  AdsManager* manager = AdsManager::Instance();
  // The advert configuration is fetched (file://) on a worker thread: give it real time.
  for (int frame = 0; frame < 1000 && manager->configSource == EAdConfigSource::None; ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Frames(1);
  }
  EXPECT_NE(manager->configSource, EAdConfigSource::None) << "the advert configuration was loaded on the announcement";
  ASSERT_NE(core->AdsBannerShape, nullptr);
  EXPECT_EQ(core->AdsBannerShape->sizeDelta, manager->sizeAdsShape);
  // The size changes while the placeholder is about to be hidden: the next frame must not copy it,
  // and the first frame after it is shown again must.
  manager->sizeAdsShape = {468, 60};
  core->AdsBannerShape->gameObject().SetActive(false);
  Frames(1);
  EXPECT_NE(core->AdsBannerShape->sizeDelta, manager->sizeAdsShape) << "a hidden placeholder is left alone";
  core->AdsBannerShape->gameObject().SetActive(true);
  Frames(1);
  EXPECT_EQ(core->AdsBannerShape->sizeDelta, (Vector2{468, 60}));
}

TEST_F(ZelkCoreManagerTest, OfflineTheScenesRecordIsAnnouncedAsNotDownloadedAndApplied) {
  StartGame(4);
  OpenEmptyScene();
  Listen();
  GameObject* object = GameObject::Create("ZelkCoreManager");
  // Kept inactive while the fields are filled in, so that the core starts with the complete record
  // once the object is activated below.
  object->SetActive(false);
  auto* core = object->AddComponent<ZelkCoreManager>();
  GameObject* label = GameObject::Create("Version", &object->transform());
  core->versionText = label->AddComponent<Text>();
  label->SetActive(false);
  // With online reading off, configData itself is what listeners receive, and success is reported
  // as false.
  core->IsGetConfigOnline = false;
  core->configData.TargetFrameRate = 30;
  core->configData.IsShowTextVersion = true;
  core->configData.IsNeverSleep = false;
  // Has to exist before the activation, or the core's log line could be missed.
  LogCapture log;
  object->SetActive(true);
  Seconds(0.5);
  EXPECT_EQ(_announced, 0) << "the core waits a second first";
  // Brings the total to 1.5 s after activation, past the one-second wait.
  Seconds(1);
  EXPECT_EQ(_announced, 1);
  EXPECT_FALSE(_success);
  EXPECT_EQ(_announcedConfig.TargetFrameRate, 30);
  const std::vector<std::string> lines = log.Texts();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "ZelkCoreManager AsyncDownloadZelkConfig"), lines.end());
  EXPECT_EQ(Application::targetFrameRate(), 30);
  EXPECT_FALSE(Application::keepScreenOn());
  EXPECT_TRUE(label->activeSelf());
  EXPECT_EQ(core->versionText->text, kAppVersion);
  Seconds(5);
  EXPECT_EQ(_announced, 1) << "announced once per run";
}

TEST(ApplicationSettings, FrameRatesOutsideTheUsableRangeAreKeptWithinIt) {
  // Zero and negative rates select the display rate, while positive ones are clamped: 1 is raised
  // to the lowest rate and 100000 lowered to the highest.
  const std::pair<int, int> cases[] = {{60, 60}, {30, 30}, {0, Application::kDisplayRate},
                                       {-1, Application::kDisplayRate}, {1, Application::kLowestFrameRate},
                                       {100000, Application::kHighestFrameRate}};
  for (const auto& [asked, kept] : cases) {
    Application::SetTargetFrameRate(asked);
    EXPECT_EQ(Application::targetFrameRate(), kept) << asked;
  }
  // This test has no fixture to restore the static rate, so it does so itself.
  Application::SetTargetFrameRate(Application::kDisplayRate);
}

}  // namespace
