#pragma once
// The running game, shared by the window and the headless driver: it wires the outside
// services, makes the engine, registers the three scenes and opens the first one. The
// backend then steps frames and reports the application's lifecycle.
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/driver/CommandLine.h"
#include "platform/engine/Key.h"

class Engine;

// A fault of the packaged game (an asset that cannot be read) found while starting.
struct StartupError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Game {
 public:
  // Throws StartupError when the packaged game cannot start.
  explicit Game(const AppOptions& options);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Steps the engine, for a screen of the given size, until the first scene is built and
  // started (one step loads it, the next starts its objects) and paints its pictures, so
  // that a window's first frame shows it at once (with no step before it).
  void PrepareFirstFrame(int screenWidth, int screenHeight);
  // One frame of `realDelta_s` seconds (headless: exactly 1/60).
  void StepFrame(double realDelta_s);
  // The services' share of a frame (network results, the local clock); StepFrame runs it,
  // a window that steps the engine itself calls it once per displayed frame.
  void PumpServices(double realDelta_s);

  void Pause();   // the application goes to the background
  void Resume();  // it returns
  void Quit();    // it is closing; nothing runs after this
  // A key went down (Escape also stands for a phone's back key).
  void KeyDown(EKey key);
  void FocusLost();  // the window stopped being the one the player types and clicks in
  bool hasQuit() const { return _quit; }

  // The one-line description the driver's "dump" prints.
  nlohmann::json Dump();

  // Why this run's progress is not (all) kept: stores that could not use their file, or
  // writes that failed; empty when everything was stored.
  std::string StoreTrouble() const;

 private:
  std::unique_ptr<Engine> _engine;
  bool _quit = false;
};
