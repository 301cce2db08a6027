// AsyncGetDataFromUrl as the game runs it: a routine of its owner component, stepped by
// the engine each frame while the main loop pumps the services.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "prefs_fixture.h"
#include "state/OrvMobileUtils.h"

namespace {

class FetchOwner : public Component {};

class FetchTest : public PrefsTest {
 protected:
  void SetUp() override {
    PrefsTest::SetUp();
    const auto assets = _dir.Path() / "assets";
    std::filesystem::create_directories(assets / "remote");
    std::ofstream(assets / "remote" / "AdsFallback.json") << "{\"packaged\": true}";
    _owner = GameObject::Create("Fetcher")->AddComponent<FetchOwner>();
  }

  std::string FileUrl(const std::string& name, const std::string& contents) {
    const auto file = _dir.Path() / name;
    std::ofstream(file, std::ios::binary) << contents;
    return "file://" + file.string();
  }

  // One frame of the main loop: deliver service results, then step the engine.
  void Frame() {
    Services::Pump(Engine::kFixedStep_s);
    _engine.StepFrame(Engine::kFixedStep_s);
  }

  // Starts the fetch and runs frames until `action` ran (a guard stops a stuck test).
  std::vector<std::string> Fetch(std::string url, std::string fallback) {
    std::vector<std::string> results;
    _owner->StartRoutine(OrvMobileUtils::AsyncGetDataFromUrl(
        std::move(url), std::move(fallback), [&](const std::string& text) { results.push_back(text); }));
    for (int frame = 0; frame < 5000 && results.empty(); ++frame) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Frame();
    return results;
  }

  Engine _engine;
  FetchOwner* _owner = nullptr;
};

TEST_F(FetchTest, ResultIsTheBodyElseThePackagedFallback) {
  struct Case {
    const char* what;
    std::string url;
    std::string fallback;
    std::string expected;
  };
  const std::string body = "{\"downloaded\": true}";
  const std::string packaged = "{\"packaged\": true}";
  const std::string missing = "file://" + (_dir.Path() / "missing.json").string();
  const Case cases[] = {
      {"download wins over the fallback", FileUrl("ok.json", body), "remote/AdsFallback", body},
      {"failed download, with fallback", missing, "remote/AdsFallback", packaged},
      {"failed download, no fallback", missing, "", ""},
      {"empty body, with fallback", FileUrl("empty.json", ""), "remote/AdsFallback", packaged},
      {"no address, with fallback", "", "remote/AdsFallback", packaged},
      {"no address, no fallback", "", "", ""},
      {"fallback resource missing", missing, "remote/Nothing", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Fetch(c.url, c.fallback), std::vector<std::string>{c.expected}) << c.what;
  }
}

TEST_F(FetchTest, NetworkOffFallsBack) {
  Services::Net().SetForcedOffline(true);
  EXPECT_EQ(Fetch(FileUrl("ok.json", "downloaded"), "remote/AdsFallback"),
            std::vector<std::string>{"{\"packaged\": true}"});
}

TEST_F(FetchTest, WaitsForTheMainLoopToDeliver) {
  std::optional<std::string> result;
  _owner->StartRoutine(OrvMobileUtils::AsyncGetDataFromUrl(FileUrl("ok.json", "body"), "",
                                                           [&](const std::string& text) { result = text; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // Engine frames alone never see the response: it arrives only through Services::Pump.
  for (int frame = 0; frame < 10; ++frame) _engine.StepFrame(Engine::kFixedStep_s);
  EXPECT_FALSE(result);
  for (int frame = 0; frame < 5000 && !result; ++frame) {
    Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(result, "body");
}

TEST_F(FetchTest, StopsWithItsOwner) {
  int calls = 0;
  _owner->StartRoutine(OrvMobileUtils::AsyncGetDataFromUrl(FileUrl("ok.json", "body"), "remote/AdsFallback",
                                                           [&](const std::string&) { ++calls; }));
  Destroy(&_owner->gameObject());
  // Until the request has been answered (at most 5 s on a loaded machine), and a few
  // frames more, in which its answer would have been delivered.
  for (int frame = 0; frame < 5000 && Services::Http().InFlight() > 0; ++frame) {
    Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (int frame = 0; frame < 10; ++frame) Frame();
  EXPECT_EQ(Services::Http().InFlight(), 0u);
  EXPECT_EQ(calls, 0);
}

}  // namespace
