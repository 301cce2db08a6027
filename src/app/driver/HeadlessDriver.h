#pragma once
// Runs a parsed script against the game, one command after another, on the fixed 60 Hz
// headless clock. Screen pixels in "tap X Y" have their origin at the top-left corner, as
// in a screenshot.
#include <iosfwd>
#include <string>
#include <vector>

#include "app/driver/Script.h"

class Game;

class HeadlessDriver {
 public:
  static constexpr double kFrame_s = 1.0 / 60.0;

  HeadlessDriver(Game& game, std::ostream& out, std::ostream& err);
  // Answers the exit code: 0 when every command ran, 3 when one could not (its line and
  // the reason go to `err`).
  int Run(const std::vector<ScriptCommand>& commands);

 private:
  // Runs one command; answers the reason it could not run, or "".
  std::string Execute(const ScriptCommand& command);
  void Frames(long count);
  void Tap(float x, float yFromBottom);
  std::string Press(const std::string& name);
  std::string SteerAds(const ScriptCommand& command);

  Game& _game;
  std::ostream& _out;
  std::ostream& _err;
};
