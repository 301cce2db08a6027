#include "app/driver/Script.h"

#include <cmath>
#include <sstream>

namespace {

bool ReadNumber(std::istringstream& in, double& out) {
  std::string word;
  if (!(in >> word)) return false;
  try {
    size_t used = 0;
    out = std::stod(word, &used);
    return used == word.size() && std::isfinite(out);
  } catch (const std::exception&) {
    return false;
  }
}

bool ReadWholeNumber(std::istringstream& in, double& out) {
  return ReadNumber(in, out) && out >= 0 && out == std::floor(out);
}

bool AtEnd(std::istringstream& in) {
  std::string rest;
  return !(in >> rest);
}

// Parses one non-empty command line; answers an error text or empty on success.
std::string ParseCommand(const std::string& line, ScriptCommand& cmd) {
  std::istringstream in(line);
  std::string name;
  in >> name;
  if (name == "wait") {
    cmd.kind = ECommand::Wait;
    if (!ReadNumber(in, cmd.number) || cmd.number < 0) return "wait needs seconds >= 0";
  } else if (name == "frames") {
    cmd.kind = ECommand::Frames;
    if (!ReadWholeNumber(in, cmd.number)) return "frames needs a whole number";
  } else if (name == "tap") {
    cmd.kind = ECommand::Tap;
    if (!ReadNumber(in, cmd.number) || !ReadNumber(in, cmd.number2)) return "tap needs X Y";
  } else if (name == "tap-tube") {
    cmd.kind = ECommand::TapTube;
    if (!ReadWholeNumber(in, cmd.number)) return "tap-tube needs a tube index";
  } else if (name == "press") {
    cmd.kind = ECommand::Press;
    if (!(in >> cmd.text)) return "press needs a control name";
  } else if (name == "dump") {
    cmd.kind = ECommand::Dump;
  } else if (name == "lifecycle") {
    cmd.kind = ECommand::Lifecycle;
    if (!(in >> cmd.text) || (cmd.text != "pause" && cmd.text != "resume" && cmd.text != "quit"))
      return "lifecycle needs pause, resume or quit";
  } else if (name == "network") {
    cmd.kind = ECommand::Network;
    if (!(in >> cmd.text) || (cmd.text != "on" && cmd.text != "off")) return "network needs on or off";
  } else if (name == "screenshot") {
    cmd.kind = ECommand::Screenshot;
    if (!(in >> cmd.text)) return "screenshot needs a file";
  } else {
    return "unknown command: " + name;
  }
  return AtEnd(in) ? "" : "too many arguments for " + name;
}

}  // namespace

ScriptParseResult ParseScript(const std::string& text) {
  ScriptParseResult result;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    ScriptCommand cmd;
    cmd.line = number;
    if (std::string error = ParseCommand(line, cmd); !error.empty()) {
      result.errorLine = number;
      result.error = std::move(error);
      return result;
    }
    result.commands.push_back(std::move(cmd));
  }
  return result;
}
