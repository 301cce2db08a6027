#pragma once
// A real level scene on a headless engine: services on a temporary data dir, the data
// store and the sound service as persistent objects, settings whose curves satisfy the
// pour's conditions (speed factor 1, so a pour's clock is the game clock), and the
// board built from a level given by its columns.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../platform/frames.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/engine/Engine.h"
#include "platform/services/Services.h"
#include "puzzle/LevelManager.h"
#include "puzzle/TubeController.h"
#include "state/GameSettingScriptable.h"

class DataManager;

class BoardTest : public ::testing::Test {
 public:
  using Columns = std::vector<std::vector<int32_t>>;
  static constexpr double kFrame_s = 1.0 / 60.0;

 protected:
  void SetUp() override;
  void TearDown() override;

  // Settings of every board test: 8 colours, the "Tube-1" template, fill curves through
  // FillTubes[k] at DegreeValueTubes[k] on both sides, speed factor 1.
  static GameSettingScriptable TestSettings();
  static ::Level MakeLevel(int32_t no, const Columns& columns);

  // Hands the level to the scene flow, loads the level scene and runs its first frame.
  LevelManager& StartBoard(const ::Level& level);
  LevelManager& StartBoard(const Columns& columns, int32_t no = 5) { return StartBoard(MakeLevel(no, columns)); }

  void Frames(int count);
  void Seconds(double seconds) { Frames(FramesIn(seconds)); }
  // Runs frames until `done` answers true; answers the frames it took (fails after `limit`).
  template <class Done>
  int FramesUntil(Done done, int limit = 2000) {
    for (int frames = 0; frames < limit; ++frames) {
      if (done()) return frames;
      Frames(1);
    }
    ADD_FAILURE() << "condition not reached within " << limit << " frames";
    return limit;
  }
  // Waits until no pour or completion runs anywhere on the board.
  void SettleBoard() { FramesUntil([&] { return !board().LockActionButton(); }); }

  LevelManager& board() const { return *LevelManager::Instance(); }
  TubeController& Tube(int index) const { return *board().Holders()[static_cast<size_t>(index)]; }
  std::vector<int32_t> LayersOf(int index) const;
  // Taps tube `from`, then tube `to`, as the player would.
  void Pour(int from, int to);
  // Effects played since the last call.
  std::vector<std::string> TakeSfx() { return _audio.Sfx().TakePlayed(); }
  DataManager& data() const;

  HeadlessAudio _audio;

 private:
  std::filesystem::path _dir;
  std::unique_ptr<ScopedServices> _services;
  std::unique_ptr<Engine> _engine;
};
