/*
 * Feeds argument lists to ParseCommandLine and script text to ParseScript and checks only the
 * value each returns; no parsed command is run. Both report failure in an error string that is
 * empty on success, so a test of accepted input checks that string before it trusts the options or
 * commands. The script parser also gives the line of a failure, counted from 1. The refusal tests
 * are tables of bad input, and the script limits are tested from both sides.
 */
#include <gtest/gtest.h>

#include "app/driver/CommandLine.h"
#include "app/driver/Script.h"

namespace {

TEST(CommandLine, AcceptsTheHeadlessForm) {
  auto r = ParseCommandLine({"--headless", "--data-dir", "/tmp/d", "--assets", "a", "--seed",
                             "42", "--clock", "2026-12-23T07:59", "--offline", "--script", "-"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_TRUE(r.options.offline);
  EXPECT_EQ(r.options.dataDir, "/tmp/d");
  EXPECT_EQ(r.options.assetsDir, "a");
  EXPECT_EQ(r.options.seed, 42u);
  EXPECT_EQ(r.options.clock, "2026-12-23T07:59");
  EXPECT_EQ(r.options.scriptPath, "-");
}

TEST(CommandLine, HelpAndVersionStopBeforeTheOtherArguments) {
  EXPECT_TRUE(ParseCommandLine({"--help"}).options.help);
  EXPECT_TRUE(ParseCommandLine({"--frobnicate", "-h"}).error != "");  // what comes first is read first
  // Neither the unknown argument after --version nor the absent script, which is refused when
  // --headless stands alone, gives an error here: reading ends at --version.
  const auto late = ParseCommandLine({"--headless", "--version", "--frobnicate"});
  EXPECT_EQ(late.error, "");
  EXPECT_TRUE(late.options.version);
}

TEST(CommandLine, RefusesBadArguments) {
  const std::vector<std::vector<std::string>> cases = {
      {"--headless"},                                   // no script
      {"--script", "x"},                                // script without headless
      {"--headless", "--script"},                       // missing value
      {"--headless", "--script", "-", "--seed", "-1"},  // not a whole number
      {"--headless", "--script", "-", "--seed", "12x"},
      {"--headless", "--script", "-", "--clock", "2026-13-01T00:00"},
      {"--headless", "--script", "-", "--clock", "2026-12-23 07:59"},
      {"--headless", "--script", "-", "--data-dir"},
      {"--frobnicate"},
  };
  for (const auto& args : cases) {
    // The last argument labels a failure, since it is usually the part that makes the case bad.
    EXPECT_NE(ParseCommandLine(args).error, "") << args.back();
  }
}

TEST(Script, ParsesEveryCommandAndSkipsComments) {
  auto r = ParseScript(
      "# a comment\n\nwait 1.5\nframes 3  # trailing\ntap 10 20\ntap-tube 2\n"
      "press UIMenuPanel._playBtn\ndump\nlifecycle pause\nnetwork off\nscreenshot out.png\nkey escape\n"
      "screenshot seen.png deuteranopia\n");
  ASSERT_EQ(r.error, "");
  // The comment line and the blank line add no command, which leaves eleven, indexed 0 to 10. A
  // wrong count has to end the test here, because the checks below index the vector directly.
  ASSERT_EQ(r.commands.size(), 11u);
  EXPECT_EQ(r.commands[0].kind, ECommand::Wait);
  EXPECT_DOUBLE_EQ(r.commands[0].number, 1.5);
  EXPECT_EQ(r.commands[0].line, 3);
  EXPECT_EQ(r.commands[1].line, 4);
  EXPECT_DOUBLE_EQ(r.commands[2].number2, 20);
  EXPECT_EQ(r.commands[4].text, "UIMenuPanel._playBtn");
  EXPECT_EQ(r.commands[6].text, "pause");
  EXPECT_EQ(r.commands[8].kind, ECommand::Screenshot);
  EXPECT_EQ(r.commands[9].kind, ECommand::Key);
  EXPECT_EQ(r.commands[9].text, "escape");
  EXPECT_EQ(r.commands[8].text2, "") << "full colour vision unless a deficiency is named";
  EXPECT_EQ(r.commands[10].text, "seen.png");
  EXPECT_EQ(r.commands[10].text2, "deuteranopia");
}

TEST(Script, NamesTheLineOfABadCommand) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"dump\njump 3\n", 2},          {"frames 1.5\n", 1},   {"wait -1\n", 1},
      {"tap 3\n", 1},                 {"tap-tube x\n", 1},   {"lifecycle sleep\n", 1},
      {"dump\n\nnetwork maybe\n", 3}, {"dump now\n", 1},     {"wait nan\n", 1},
      {"key f11\n", 1},               {"key ctrl+z z\n", 1},  {"resize 1280\n", 1},
      {"resize 1280.5 720\n", 1},     {"resize 20 720\n", 1},  {"resize 1280 99999\n", 1},
      // Out of range: converting them would not be defined, or would run for ever.
      {"frames 1e30\n", 1},          {"frames 9223372036854775808\n", 1},
      {"frames 5184001\n", 1},       {"wait 1e300\n", 1},  {"wait 86401\n", 1},
      {"tap-tube 4294967296\n", 1},  {"tap 1e300 5\n", 1}, {"tap 5 -2e6\n", 1},
      {"key enter\n", 1},            {"key\n", 1},         {"key escape now\n", 1},
      {"screenshot a.png daltonism\n", 1}, {"screenshot a.png tritanopia x\n", 1},
  };
  for (const auto& [text, line] : cases) {
    auto r = ParseScript(text);
    EXPECT_EQ(r.errorLine, line) << text;
    EXPECT_NE(r.error, "") << text;
  }
  // The largest accepted values, the other side of the refusals above: 5184000 frames pass and
  // 5184001 do not, a wait of 86400 passes and 86401 does not. 2147483647 is the largest 32-bit
  // signed integer.
  EXPECT_TRUE(ParseScript("frames 5184000\nwait 86400\ntap-tube 2147483647\ntap -1000000 1000000\n").error.empty());
}

TEST(Script, AnUnknownCommandIsQuotedShort) {
  // The word is two million characters long, yet the message may hold only its first 40 and three
  // dots, so a huge input cannot make a huge error.
  const auto r = ParseScript(std::string(2'000'000, 'x') + "\n");
  EXPECT_EQ(r.errorLine, 1);
  EXPECT_EQ(r.error, "unknown command: " + std::string(40, 'x') + "...");
}

}  // namespace
