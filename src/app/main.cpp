// decant: the window by default, or the headless driver with --headless --script.
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/Game.h"
#include "app/Modes.h"
#include "app/driver/CommandLine.h"
#include "app/driver/HeadlessDriver.h"
#include "app/driver/Script.h"

namespace {

int UsageError(const std::string& message) {
  std::cerr << "decant: " << message << "\n" << kUsage << "\n";
  return 2;
}

bool ReadScript(const std::string& path, std::string& text) {
  std::ostringstream buffer;
  if (path == "-") {
    buffer << std::cin.rdbuf();
  } else {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    buffer << file.rdbuf();
  }
  text = buffer.str();
  return true;
}

int RunHeadless(const AppOptions& options) {
  std::string text;
  if (!ReadScript(options.scriptPath, text)) return UsageError("cannot read script " + options.scriptPath);
  const ScriptParseResult script = ParseScript(text);
  if (script.errorLine != 0) {
    std::cerr << "line " << script.errorLine << ": " << script.error << "\n";
    return 3;
  }
  Game game(options);
  return HeadlessDriver(game, std::cout, std::cerr).Run(script.commands);
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLineResult parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) return UsageError(parsed.error);
  const AppOptions& options = parsed.options;
  try {
    if (options.listNotifications) return PrintNotifications(options, std::cout);
    if (options.headless) return RunHeadless(options);
    return RunWindowed(options);
  } catch (const StartupError& error) {
    std::cerr << "decant: cannot start: " << error.what() << "\n";
    return 1;
  }
}
