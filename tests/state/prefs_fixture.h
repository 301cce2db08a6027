#pragma once
// Services started on a fresh temp data dir for one test, stopped at its end.

#include <gtest/gtest.h>

#include <optional>

#include "../platform/store_temp_dir.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { Restart(); }
  void TearDown() override { Services::Stop(); }

  // Starts (again) on the same data dir, as a new run of the game would.
  void Restart(uint64_t seed = 7, bool headless = true) {
    LogCapture quiet;
    ServicesDesc desc;
    desc.dataDir = _dir.Path() / "data";
    desc.assetsDir = _dir.Path() / "assets";
    desc.seed = seed;
    desc.headless = headless;
    Services::Start(desc);
  }

  StoreTempDir _dir;
};
