/*
 * Turns the argument list into AppOptions, or into the text of the first usage error. Arguments
 * are read left to right, with options that take a value consuming the next argument, and rules
 * that involve several options are checked once all have been read. The clock text is only checked
 * here and kept as text.
 */
#include "app/driver/CommandLine.h"

#include <charconv>

namespace {

bool ParseSeed(const std::string& text, uint64_t& seed) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, seed);
  // The whole text must be consumed, so "12x" fails, as do "-1" and a number beyond 64 bits.
  return ec == std::errc() && ptr == end && !text.empty();
}

// Answers -1 when a character is not a digit. The caller must have checked that at + count lies
// within the text.
int Digits(const std::string& text, size_t at, size_t count) {
  int value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

bool IsValidClockText(const std::string& text) {
  // The length is tested first, which keeps the fixed positions read here and by Digits within the
  // text.
  if (text.size() != 16 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':')
    return false;
  const int year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
  const int hour = Digits(text, 11, 2), minute = Digits(text, 14, 2);
  // The lower bounds also reject the -1 from Digits. That is why hour and minute are compared with
  // 0.
  return year >= 1970 && month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour >= 0 &&
         hour <= 23 && minute >= 0 && minute <= 59;
}

CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
  CommandLineResult result;
  AppOptions& o = result.options;
  // Answers a copy of the result that still holds the options read so far, so a caller must look
  // at error first.
  auto fail = [&](std::string message) {
    result.error = std::move(message);
    return result;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next argument, whatever it looks like, and moves i past it so the loop does not
    // read it as an option.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string text;
    if (arg == "--help" || arg == "-h") {
      o.help = true;
      // Returning here also skips the checks after the loop, so "--headless --help" is no error.
      return result;  // nothing after it matters
    } else if (arg == "--version") {
      o.version = true;
      return result;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--offline") {
      o.offline = true;
    } else if (arg == "--ephemeral") {
      o.ephemeral = true;
    } else if (arg == "--notifications") {
      o.listNotifications = true;
    } else if (arg == "--data-dir") {
      if (!value(o.dataDir) || o.dataDir.empty()) return fail("--data-dir needs a folder");
    } else if (arg == "--assets") {
      if (!value(o.assetsDir) || o.assetsDir.empty()) return fail("--assets needs a folder");
    } else if (arg == "--script") {
      if (!value(o.scriptPath) || o.scriptPath.empty()) return fail("--script needs a file or -");
    } else if (arg == "--seed") {
      uint64_t seed = 0;
      if (!value(text) || !ParseSeed(text, seed)) return fail("--seed needs a whole number");
      o.seed = seed;
    } else if (arg == "--clock") {
      if (!value(text) || !IsValidClockText(text)) return fail("--clock needs YYYY-MM-DDTHH:MM");
      o.clock = text;
    } else {
      return fail("unknown argument: " + arg);
    }
  }
  // Checked after the loop because the options may come in any order.
  if (o.headless && o.scriptPath.empty() && !o.listNotifications)
    return fail("--headless needs --script FILE|-");
  if (!o.headless && !o.scriptPath.empty()) return fail("--script needs --headless");
  return result;
}
