// decant: the window by default, or the headless driver with --headless --script.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <malloc.h>
#include <sstream>

#include "app/Game.h"
#include "app/Modes.h"
#include "app/driver/CommandLine.h"
#include "app/driver/HeadlessDriver.h"
#include "app/driver/HelpText.h"
#include "app/driver/Script.h"

namespace {

// A headless run whose commands all ran but whose progress was not (all) stored.
constexpr int kExitNotSaved = 4;

int UsageError(const std::string& message) {
  std::cerr << "decant: " << message << "\n" << kUsage << "\n";
  return 2;
}

bool ReadScript(const std::string& path, std::string& text) {
  std::ostringstream buffer;
  if (path == "-") {
    buffer << std::cin.rdbuf();
  } else {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return false;  // opens, but reads nothing
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    buffer << file.rdbuf();
    if (file.bad()) return false;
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
  if (const std::string trouble = game.StoreTrouble(); !trouble.empty())
    std::cerr << "decant: progress is not saved: " << trouble << "\n";
  const int code = HeadlessDriver(game, std::cout, std::cerr).Run(script.commands);
  if (const std::string trouble = game.StoreTrouble(); code == 0 && !trouble.empty()) {
    std::cerr << "decant: the run ended with progress not saved: " << trouble << "\n";
    return kExitNotSaved;
  }
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  // Large blocks (the music's pieces, made every few seconds on a thread of their own) go
  // back to the system when freed: glibc would otherwise raise this threshold at the first
  // such free and keep every later one in its heaps.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  // One heap for every thread: each thread's own arena (the driver's shader-cache writer,
  // the workers) would keep what it freed, several MB in all; no thread here allocates
  // often enough to wait on the others.
  mallopt(M_ARENA_MAX, 1);
  const CommandLineResult parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) return UsageError(parsed.error);
  const AppOptions& options = parsed.options;
  if (options.help) {
    std::cout << HelpText();
    return 0;
  }
  if (options.version) {
    std::cout << VersionText();
    return 0;
  }
  try {
    if (options.listNotifications) return PrintNotifications(options, std::cout);
    if (options.headless) return RunHeadless(options);
    return RunWindowed(options);
  } catch (const StartupError& error) {
    std::cerr << "decant: cannot start: " << error.what() << "\n";
    return 1;
  }
}
