/*
 * Parses a script's text into commands, stopping at the first faulty line. ParseScript strips
 * comments and blank lines, and ParseCommand reads one command word by word, checking each
 * argument and then that nothing is left over. HeadlessDriver converts the numbers and uses the
 * key names without checking them again, so the limits here are what keep those conversions
 * defined. Whether a control or tube exists is found out only when the command runs.
 */
#include "app/driver/Script.h"

#include <cmath>
#include <sstream>

#include "platform/engine/Key.h"

namespace {

// Largest arguments a script may give: a day of frames or seconds, screen pixels within a
// million of the origin, a tube index within an int32. Beyond them a number is a mistake,
// and converting it would not be defined.
constexpr double kMostSeconds = 24 * 60 * 60;
// 86400 * 60 = 5184000 frames, the figure quoted in the error for "frames". The error texts spell
// the limits out, so change both together.
constexpr double kMostFrames = kMostSeconds * 60;
constexpr double kMostPixels = 1e6;
// The largest int32, which a double holds exactly.
constexpr double kMostTubeIndex = 2147483647;
// Window sizes a script may ask for, in points (a 16K screen at most).
constexpr double kLeastWindowSide = 64;
constexpr double kMostWindowSide = 16384;
// Longest piece of a line quoted back in an error.
constexpr size_t kLongestQuote = 40;

// Keeps an error short when the script is not text of the expected kind: a word of 41 characters
// is cut to 40 and "..." added.
std::string Quoted(const std::string& word) {
  return word.size() <= kLongestQuote ? word : word.substr(0, kLongestQuote) + "...";
}

// Answers false for a missing word, trailing characters ("12px"), a number too large for a double,
// and the "inf" and "nan" that stod accepts. out may have been changed even then, so use it only
// on true.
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

bool ReadNumberWithin(std::istringstream& in, double& out, double low, double high) {
  return ReadNumber(in, out) && out >= low && out <= high;
}

// Judges the value and not its spelling, so "3.0" and "1e3" count as whole while "2.5" does not.
bool ReadWholeNumber(std::istringstream& in, double& out, double high) {
  return ReadNumberWithin(in, out, 0, high) && out == std::floor(out);
}

// Consumes a word to find out, so nothing can be read from the line afterwards.
bool AtEnd(std::istringstream& in) {
  std::string rest;
  return !(in >> rest);
}

// These names have to agree with those AdKindFromName knows, because the driver looks the word up
// again when the command runs.
bool IsAdKindName(const std::string& word) {
  return word == "appOpen" || word == "interstitial" || word == "rewarded" || word == "banner" || word == "native";
}

// ads fill KIND RATE | ads latency KIND S | ads fail-next KIND | ads fail-show KIND |
// ads consent-required on|off
std::string ParseAdsCommand(std::istringstream& in, ScriptCommand& cmd) {
  if (!(in >> cmd.text)) return "ads needs fill, latency, fail-next, fail-show or consent-required";
  if (cmd.text == "consent-required") {
    if (!(in >> cmd.text2) || (cmd.text2 != "on" && cmd.text2 != "off")) return "ads consent-required needs on or off";
    return "";
  }
  // fill and latency carry a number after the kind; the two fail commands end with the kind, and a
  // number there is reported as too many arguments.
  const bool valued = cmd.text == "fill" || cmd.text == "latency";
  if (!valued && cmd.text != "fail-next" && cmd.text != "fail-show") return "unknown ads command: " + cmd.text;
  if (!(in >> cmd.text2) || !IsAdKindName(cmd.text2))
    return "ads " + cmd.text + " needs a kind: appOpen, interstitial, rewarded, banner or native";
  // The number is read only when the command is fill, so the latency test below still finds its
  // own word unread.
  if (cmd.text == "fill" && (!ReadNumber(in, cmd.number) || cmd.number < 0 || cmd.number > 1))
    return "ads fill needs a rate from 0 to 1";
  if (cmd.text == "latency" && (!ReadNumber(in, cmd.number) || cmd.number < 0 || cmd.number > 120))
    return "ads latency needs seconds from 0 to 120";
  return "";
}

// Parses one non-empty command line; answers an error text or empty on success.
std::string ParseCommand(const std::string& line, ScriptCommand& cmd) {
  std::istringstream in(line);
  std::string name;
  in >> name;
  if (name == "wait") {
    cmd.kind = ECommand::Wait;
    if (!ReadNumberWithin(in, cmd.number, 0, kMostSeconds)) return "wait needs seconds from 0 to 86400";
  } else if (name == "frames") {
    cmd.kind = ECommand::Frames;
    if (!ReadWholeNumber(in, cmd.number, kMostFrames)) return "frames needs a whole number from 0 to 5184000";
  } else if (name == "tap") {
    cmd.kind = ECommand::Tap;
    // Negative values are allowed, so a script can tap outside the window.
    if (!ReadNumberWithin(in, cmd.number, -kMostPixels, kMostPixels) ||
        !ReadNumberWithin(in, cmd.number2, -kMostPixels, kMostPixels))
      return "tap needs X Y, pixels within 1000000 of the origin";
  } else if (name == "tap-tube") {
    cmd.kind = ECommand::TapTube;
    if (!ReadWholeNumber(in, cmd.number, kMostTubeIndex)) return "tap-tube needs a tube index from 0 to 2147483647";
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
  } else if (name == "key") {
    cmd.kind = ECommand::Key;
    // Refusing unknown names here is what lets the driver dereference KeyFromName's answer.
    if (!(in >> cmd.text) || !KeyFromName(cmd.text))
      return "key needs escape, return, space, left, right, up, down, ctrl+z, r, h or t";
  } else if (name == "resize") {
    cmd.kind = ECommand::Resize;
    if (!ReadWholeNumber(in, cmd.number, kMostWindowSide) || !ReadWholeNumber(in, cmd.number2, kMostWindowSide) ||
        cmd.number < kLeastWindowSide || cmd.number2 < kLeastWindowSide)
      return "resize needs W H, whole points from 64 to 16384";
  } else if (name == "screenshot") {
    cmd.kind = ECommand::Screenshot;
    if (!(in >> cmd.text)) return "screenshot needs a file";
    // The second word is optional. When it is missing the read fails, text2 stays empty, and AtEnd
    // below also answers true on the failed stream.
    if (in >> cmd.text2 && cmd.text2 != "protanopia" && cmd.text2 != "deuteranopia" && cmd.text2 != "tritanopia")
      return "screenshot takes protanopia, deuteranopia or tritanopia after the file";
  } else if (name == "ads") {
    cmd.kind = ECommand::Ads;
    if (std::string error = ParseAdsCommand(in, cmd); !error.empty()) return error;
  } else {
    return "unknown command: " + Quoted(name);
  }
  // Catches leftovers for every command in one place: "dump now" is an error.
  return AtEnd(in) ? "" : "too many arguments for " + name;
}

}  // namespace

ScriptParseResult ParseScript(const std::string& text) {
  ScriptParseResult result;
  std::istringstream lines(text);
  std::string line;
  // Counts blank and comment lines too, so the number matches what an editor shows.
  for (int number = 1; std::getline(lines, line); ++number) {
    // A # starts a comment anywhere, even within a word, so no argument can contain one.
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    // Accepting \r here lets a blank line with Windows line ends pass; in other lines the stream
    // skips it as white space.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    ScriptCommand cmd;
    cmd.line = number;
    if (std::string error = ParseCommand(line, cmd); !error.empty()) {
      result.errorLine = number;
      result.error = std::move(error);
      // Commands parsed before the fault are still in the result, so a caller must look at error
      // before running them.
      return result;
    }
    result.commands.push_back(std::move(cmd));
  }
  return result;
}
