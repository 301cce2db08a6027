#pragma once
// The headless driver's script: one command per line, '#' starts a comment. Parsing checks
// every line before the first frame runs, so a typo fails fast with its line number.
#include <string>
#include <vector>

enum class ECommand { Wait, Frames, Tap, TapTube, Press, Dump, Lifecycle, Network, Screenshot, Ads, Key, Resize };

struct ScriptCommand {
  int line = 0;          // 1-based line in the script
  ECommand kind = ECommand::Dump;
  double number = 0;     // wait seconds, frame count, tube index, tap x or resize width
  double number2 = 0;    // tap y or resize height
  std::string text;      // press NAME, lifecycle/network/key word, screenshot FILE, ads steering word
  std::string text2;     // ads: the advert kind; screenshot: the colour vision it is seen with (or empty)
};

struct ScriptParseResult {
  std::vector<ScriptCommand> commands;
  int errorLine = 0;     // 0 when every line parsed
  std::string error;
};

ScriptParseResult ParseScript(const std::string& text);
