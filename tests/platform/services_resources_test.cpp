// Packaged text resources by the names the game uses, and names that try to leave the
// assets folder.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/services/Log.h"
#include "platform/services/Resources.h"
#include "store_temp_dir.h"

namespace {

// Every test gets a fresh assets folder inside a temporary directory, filled by SetUp before Load
// is called. Lookups are judged by content, so a test sees which file a name led to. Refusals are
// judged by an empty result, the name check and the log together.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(_assets / "levels");
    std::ofstream(_assets / "levels" / "Lv_12.json") << "{\"no\": 12}";
    std::ofstream(_assets / "TubeData.json") << "[1]";
    std::ofstream(_assets / "notes.txt") << "plain";
    std::ofstream(_assets / "both.json") << "json wins";
    std::ofstream(_assets / "both.txt") << "text loses";
    // Lies beside the assets folder, so "../outside" leads to a real file and a missing refusal
    // would return its text.
    std::ofstream(_dir.Path() / "outside.json") << "secret";
  }

  StoreTempDir _dir;
  // Built from _dir and used by _resources, so the three must keep this order of declaration.
  std::filesystem::path _assets = _dir.Path() / "assets";
  Resources _resources{_assets};
};

TEST_F(ResourcesTest, NamesMapToJsonThenText) {
  EXPECT_EQ(_resources.Load("levels/Lv_12"), "{\"no\": 12}");
  EXPECT_EQ(_resources.Load("TubeData"), "[1]");
  EXPECT_EQ(_resources.Load("notes"), "plain");
  EXPECT_EQ(_resources.Load("both"), "json wins");
  EXPECT_EQ(_resources.Load("levels/Lv_13"), std::nullopt);
  // This one exists, but as a directory.
  EXPECT_EQ(_resources.Load("levels"), std::nullopt);
}

TEST_F(ResourcesTest, AFifoUnderAResourceNameIsNoResourceAndDoesNotStall) {
  // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here.
  ASSERT_EQ(mkfifo((_assets / "pipe.json").c_str(), 0600), 0);
  EXPECT_EQ(_resources.Load("pipe"), std::nullopt);
}

TEST_F(ResourcesTest, NamesThatLeaveTheFolderAreRefused) {
  const std::string outside = (_dir.Path() / "outside").string();
  for (const std::string& name : {std::string("../outside"), std::string("levels/../../outside"), outside,
                                  std::string("levels//Lv_12"), std::string("./TubeData"), std::string("levels/"),
                                  std::string("..\\outside"), std::string("Tube\0Data", 9), std::string()}) {
    LogCapture log;
    EXPECT_EQ(_resources.Load(name), std::nullopt) << name;
    EXPECT_FALSE(Resources::IsSafeName(name)) << name;
    // The capture is made anew for each name, so one line means one refusal.
    EXPECT_EQ(log.Lines().size(), 1u) << name;
  }
}

}  // namespace
