/*
 * Gives each test running services over files it owns. SetUp writes the default assets and then
 * starts the services, in that order, so the files exist by the time anything reads them; TearDown
 * stops the services while the temp dir still exists. A test can replace an asset with WriteAsset
 * and call Start again to run on the same data dir.
 */
#pragma once
// A game-state test on real services: a fresh temp data dir and a small hand-made assets
// dir (settings, the four catalogues, three levels), restartable as a new run would be.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../platform/store_temp_dir.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"

class StateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteDefaultAssets();
    Start();
  }
  void TearDown() override { Services::Stop(); }

  void WriteDefaultAssets() {
    WriteAsset("GameSettingScriptable",
               R"({"MaxLevelGame": 3, "CoinBasic": 12,
                   "ColorBottles": [{"r": 1, "g": 0, "b": 0}, {"r": 0, "g": 1, "b": 0}, {"r": 0, "g": 0, "b": 1}]})");
    WriteAsset("TubeData", R"([{"id": 1, "unlocktype": 0, "value": 0}, {"id": 2, "unlocktype": 0, "value": 10},
                               {"id": 3, "unlocktype": 1, "value": 0}, {"id": 4, "unlocktype": 2, "value": 3},
                               {"id": 5, "unlocktype": 0, "value": 3}])");
    WriteAsset("ThemeData", R"([{"id": 111, "unlocktype": 0, "value": 0}, {"id": 112, "unlocktype": 0, "value": 7}])");
    WriteAsset("ChestData", R"([{"level": 0, "listItem": [{"undo": 1, "hint": 1, "addtube": 0, "coin": 20, "visual": 0}]},
                                {"level": 20, "listItem": [{"coin": 100}]}, {"level": 40, "listItem": [{"coin": 200}]}])");
    WriteAsset("ChallengeData", R"([{"level": 15, "unlockCost": 300, "reward": 100}])");
    // Colour 0 is split three and one, so a single pour completes the tube. The values in the
    // three levels stay within 0..2, the indexes of the three ColorBottles above.
    WriteAsset("levels/Lv_1", R"({"no": 1, "map": [{"values": [0, 0, 0]}, {"values": [0]}]})");
    WriteAsset("levels/Lv_2", R"({"no": 2, "map": [{"values": [0, 1, 1, 1]}, {"values": [1, 0, 0, 0]}, {"values": []}]})");
    // Starts with one full tube of a single colour beside an empty one.
    WriteAsset("levels/Lv_3", R"({"no": 3, "map": [{"values": [2, 2, 2, 2]}, {"values": []}]})");
  }

  // Starts (again) on the same dirs, as a new run of the game would.
  void Start() {
    // Lives until Start returns, so it spans the whole of Services::Start.
    LogCapture quiet;
    ServicesDesc desc;
    desc.dataDir = DataDir();
    desc.assetsDir = AssetsDir();
    // A fixed seed, the same at each restart.
    desc.seed = 7;
    desc.headless = true;
    Services::Start(desc);
  }

  void WriteAsset(const std::string& name, const std::string& text) {
    const std::filesystem::path file = AssetsDir() / (name + ".json");
    // Names such as levels/Lv_1 carry a folder, which must exist before the stream can create the
    // file.
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next call; an existing file is replaced.
    std::ofstream(file) << text;
  }

  std::filesystem::path DataDir() const { return _dir.Path() / "data"; }
  std::filesystem::path AssetsDir() const { return _dir.Path() / "assets"; }

  StoreTempDir _dir;
};
