#pragma once
// The options of the decant binary. Parsing never exits: it answers a usage error so that
// main() alone decides the exit code (2 for bad arguments).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
  bool headless = false;
  bool listNotifications = false;       // --notifications: print the schedule and stop
  bool help = false;                    // --help: print every flag and command and stop
  bool version = false;                 // --version: print the version and commit and stop
  bool offline = false;                 // network reachability forced off
  bool ephemeral = false;               // --ephemeral: stores in memory, nothing is kept
  std::string dataDir;                  // empty: the user's data folder
  std::string assetsDir;                // empty: the packaged assets beside the build
  std::string scriptPath;               // "-" reads standard input
  std::optional<uint64_t> seed;         // absent: a random seed
  std::optional<std::string> clock;     // "YYYY-MM-DDTHH:MM", local start time
};

struct CommandLineResult {
  AppOptions options;
  std::string error;  // empty when the arguments were understood
};

inline constexpr const char* kUsage =
    "usage: decant [--headless --script FILE|-] [--data-dir DIR] [--assets DIR] [--seed N]\n"
    "              [--clock YYYY-MM-DDTHH:MM] [--offline] [--ephemeral] [--notifications]\n"
    "       decant --help | --version";

CommandLineResult ParseCommandLine(const std::vector<std::string>& args);

// Whether text is a local time of the form YYYY-MM-DDTHH:MM with fields in range.
bool IsValidClockText(const std::string& text);
