/*
 * Runs the levels tool in process, with string streams in place of the console, and checks its
 * exit status, printed text and written files. The fixture gives each command test its own
 * temporary folder, with a three-colour settings file above the levels folder, which is where the
 * tool finds it. Printed solutions are replayed with the game's pour rules instead of being
 * compared with fixed moves, so another equally good answer still passes. The later tests need no
 * folder and cover file names, level text, option parsing, packed tubes and the position store.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <unistd.h>

#include "solver/PackedBoard.h"
#include "solver/PourRules.h"
#include "solver/StateStore.h"
#include "state/Level.h"
#include "tools/levels/Commands.h"
#include "tools/levels/LevelFiles.h"
#include "tools/levels/Options.h"
#include "tools/levels/Picture.h"

namespace fs = std::filesystem;

namespace {

// The status is part of what scripts see: 0 for success, 1 for an unsolvable level or a failed
// verification, 2 for bad input or usage, and 3 when the memory budget runs out.
struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

ToolRun Tool(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int status = RunLevelsTool(args, out, err);
  return {status, out.str(), err.str()};
}

class ToolFolder : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep runs that happen at the same time out of each other's
    // folders.
    _dir = fs::temp_directory_path() / ("decant-tool-" + std::to_string(getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(_dir / "levels");
    // Three colours are listed, so ids 0 to 2 are valid unless a test passes --colours.
    ASSERT_TRUE(WriteTextFile(_dir / "GameSettingScriptable.json",
                              R"({"ColorBottles": [{"r": 1}, {"g": 1}, {"b": 1}], "MaxCellLiquidTube": 4})"));
  }
  void TearDown() override { fs::remove_all(_dir); }
  // The number only picks the file name; the caller must keep the "no" in the text in step with
  // it. Inside fixture tests this method hides the global Level type. It uses EXPECT because a
  // gtest ASSERT cannot be used in a function that returns a value.
  std::string Level(int n, const std::string& text) {
    const fs::path file = _dir / "levels" / LevelFileName(n);
    EXPECT_TRUE(WriteTextFile(file, text));
    return file.string();
  }

  fs::path _dir;
};

// The moves printed before the summary line, replayed with the game's rules from the
// level's board; true when every pour moves liquid and the board ends won.
bool PrintedMovesWin(const std::string& levelText, const std::string& printed, size_t& pours) {
  // A palette of 14 admits ids 0 to 13, enough for both sample levels. Both results are
  // dereferenced unchecked, so the text must be a valid level.
  std::vector<PourRules::Tube> board = *BoardFromLevel(*ParseLevel(levelText, 14).level).tubes;
  std::istringstream lines(printed);
  std::string line;
  // Reset before any early return, so after a failure it tells how many moves were replayed.
  pours = 0;
  // The summary line is known by the word "pours"; reading stops there, so it is not parsed as a
  // move.
  while (std::getline(lines, line) && line.find("pours") == std::string::npos) {
    std::istringstream words(line);
    size_t from = 0, to = 0;
    words >> from >> to;
    // Printed moves are zero-based tube indexes. A line that is not two numbers fails here, before
    // it can index the board.
    if (!words || from >= board.size() || to >= board.size()) return false;
    // A pour from a tube into itself counts as moving nothing, and so is rejected below.
    const int amount = from == to ? 0 : PourRules::PourAmount(board[from].layers(), board[to].layers());
    if (amount == 0) return false;
    PourRules::ApplyPour(board[from], board[to], amount);
    ++pours;
  }
  std::vector<PourRules::Layers> layers;
  for (const PourRules::Tube& tube : board) layers.push_back(tube.layers());
  return PourRules::IsWon(layers);
}

// Ids run from bottom to top. One shortest win: pour the 1 from tube 0 into tube 2, the 0 from
// tube 1 onto tube 0, then the 1 from tube 2 onto tube 1.
const char* const kSwapLevel =
    R"({"no": 1, "map": [{"values": [0, 0, 0, 1]}, {"values": [1, 1, 1, 0]}, {"values": []}]})";

TEST_F(ToolFolder, SolvePrintsOneMovePerLineAndItsLength) {
  const ToolRun run = Tool({"solve", Level(1, kSwapLevel)});
  EXPECT_EQ(run.status, 0) << run.err;
  size_t pours = 0;
  EXPECT_TRUE(PrintedMovesWin(kSwapLevel, run.out, pours)) << run.out;
  // Both tops must go through the empty tube once, then one colour comes back: three.
  EXPECT_EQ(pours, 3u);
  // The state count is left open, so a change in search effort alone does not break the test.
  EXPECT_TRUE(std::regex_search(run.out, std::regex("\\n3 pours, shortest, [0-9]+ states explored\\n$"))) << run.out;
}

TEST_F(ToolFolder, SolveSaysUnsolvableBudgetOrBadInputByExitStatus) {
  // Both tubes are full and there is no empty one, so not even a first pour is possible.
  const std::string stuck = Level(1, R"({"no": 1, "map": [{"values": [0, 1, 0, 1]}, {"values": [1, 0, 1, 0]}]})");
  const ToolRun unsolvable = Tool({"solve", stuck});
  EXPECT_EQ(unsolvable.status, 1);
  EXPECT_EQ(unsolvable.out, "unsolvable\n");

  const ToolRun badColour = Tool({"solve", Level(2, R"({"no": 2, "map": [{"values": [3]}]})")});
  EXPECT_EQ(badColour.status, 2);
  EXPECT_NE(badColour.err.find("colour id 3 is outside 0..2"), std::string::npos) << badColour.err;

  // Lv_9 was never written: a missing file is bad input, as are a missing argument, a value that
  // is not a number and an unknown command.
  EXPECT_EQ(Tool({"solve", (_dir / "levels" / "Lv_9.json").string()}).status, 2);
  EXPECT_EQ(Tool({"solve"}).status, 2);
  EXPECT_EQ(Tool({"solve", stuck, "--memory", "lots"}).status, 2);
  EXPECT_EQ(Tool({"frobnicate"}).status, 2);
  EXPECT_EQ(Tool({"solve", stuck, "--colour", "3"}).status, 2);  // misspelt option
}

// Fourteen colours that the exact search needs about two megabytes of positions for.
const char* const kLargeLevel =
    R"({"no":1,"map":[{"values":[11,3,2,11]},{"values":[9,3,1,1]},{"values":[0,4,2,2]},{"values":[4,7,12,4]},)"
    R"({"values":[7,9,8,8]},{"values":[6,12,4,7]},{"values":[10,5,8,0]},{"values":[6,12,6,11]},)"
    R"({"values":[11,5,0,8]},{"values":[0,1,6,10]},{"values":[10,5,3,2]},{"values":[13,1,13,7]},)"
    R"({"values":[10,9,13,13]},{"values":[9,3,12,5]},{"values":[]},{"values":[]},{"values":[]}]})";

TEST_F(ToolFolder, SolveReportsTheMemoryBudgetWithExitThree) {
  const std::string file = Level(1, kLargeLevel);
  // --colours replaces the three-colour settings, which would reject this level. The exact limit
  // is set very high so that the 1 MB budget is reached first, before the search can switch to the
  // weighted one.
  const ToolRun starved = Tool({"solve", file, "--colours", "14", "--memory", "1", "--exact-states", "10000000"});
  EXPECT_EQ(starved.status, 3);
  // The budget message goes to the error stream alone, so standard output holds nothing that could
  // be taken for an answer.
  EXPECT_TRUE(starved.out.empty()) << starved.out;
  EXPECT_TRUE(std::regex_search(starved.err, std::regex("memory budget of 1 MB reached after [0-9]+ positions")))
      << starved.err;

  // Past a small exact limit the weighted search still answers, without the promise.
  const ToolRun quick = Tool({"solve", file, "--colours", "14", "--exact-states", "100"});
  // A win that is not proven shortest still counts as success.
  EXPECT_EQ(quick.status, 0) << quick.err;
  size_t pours = 0;
  EXPECT_TRUE(PrintedMovesWin(kLargeLevel, quick.out, pours));
  EXPECT_NE(quick.out.find("not proven shortest"), std::string::npos) << quick.out;
}

TEST_F(ToolFolder, VerifyPrintsTheTableAndNamesFailures) {
  // The pars match the shortest wins: level 1 needs one pour, and level 2 needs three, moving the
  // 1s to the empty tube, the 0s onto the 0s, and then the 1s together.
  Level(1, R"({"no": 1, "map": [{"values": [0, 0, 0]}, {"values": [0]}], "par": 1})");
  Level(2, R"({"no": 2, "map": [{"values": [0, 0, 1, 1]}, {"values": [1, 1, 0, 0]}, {"values": []}], "par": 3})");
  const ToolRun good = Tool({"verify", (_dir / "levels").string()});
  EXPECT_EQ(good.status, 0) << good.err;
  EXPECT_NE(good.out.find(" level  colours  tubes  empty  pours  shortest  explored\n"), std::string::npos);
  EXPECT_NE(good.out.find("2 levels passed, 0 failed\n"), std::string::npos) << good.out;

  // Level 3 joins the two good ones in the folder, so the summary must still count those as passed
  // after a failure.
  const std::string bad = Level(3, R"({"no": 3, "map": [{"values": [0, 0, 0, 0]}, {"values": [1, 1, 1]}, {"values": [1]}]})");
  const ToolRun failed = Tool({"verify", (_dir / "levels").string()});
  EXPECT_EQ(failed.status, 1);
  // The whole error text is compared, including the path as the tool builds it from the folder
  // argument.
  EXPECT_EQ(failed.err, "FAILED " + bad + ": tube 0 starts complete; the game would never cork it\n");
  EXPECT_NE(failed.out.find("2 levels passed, 1 failed\n"), std::string::npos) << failed.out;
}

TEST_F(ToolFolder, SettingsComeFromTheAssetOrTheColourOption) {
  const std::string file = Level(1, R"({"no": 1, "map": [{"values": [5, 5, 5]}, {"values": [5]}]})");
  EXPECT_EQ(Tool({"solve", file}).status, 2);  // the asset lists three colours
  // Id 5 needs a palette of six, since ids start at 0.
  EXPECT_EQ(Tool({"solve", file, "--colours", "6"}).status, 0);
  fs::remove(_dir / "GameSettingScriptable.json");
  const ToolRun noSettings = Tool({"solve", file});
  EXPECT_EQ(noSettings.status, 2);
  EXPECT_NE(noSettings.err.find("give --settings FILE or --colours N"), std::string::npos) << noSettings.err;
}

TEST_F(ToolFolder, DescribeShowsFiguresAndTubesTopFirst) {
  const ToolRun run = Tool({"describe", Level(1, kSwapLevel)});
  EXPECT_EQ(run.status, 0) << run.err;
  // The figures end where the picture begins, at the first "| "; no line of the figures contains a
  // bar.
  const std::string figures = run.out.substr(0, run.out.find("| "));
  EXPECT_TRUE(std::regex_match(figures, std::regex("level 1: 2 colours, 3 tubes \\(1 empty\\)\n"
                                                   "solution: 3 pours \\(shortest\\), [0-9]+ states explored\n"
                                                   "par: none; opening: plain\n")))
      << figures;
  // Rows run from the top slot down, so tube 0, stored as 0, 0, 0, 1, shows its 1 in the first
  // row. The empty tube keeps blank cells, and the last row gives the indexes that solve prints in
  // its moves.
  EXPECT_EQ(run.out.substr(figures.size()),
            "| 1| | 0| |  | \n"
            "| 0| | 1| |  | \n"
            "| 0| | 1| |  | \n"
            "| 0| | 1| |  | \n"
            " ==   ==   ==  \n"
            "  0    1    2  \n");
}

TEST_F(ToolFolder, GenerateWritesLevelsThatVerify) {
  // The colour range must stay within the three colours of the settings file. With a level count
  // of 12, Lv_12 must be the last file written.
  const ToolRun made = Tool({"generate", (_dir / "levels").string(), "--seed", "3", "--jobs", "2",
                         std::string("--") + std::string(LevelGenerator::TARGET_LEVEL_COUNT), "12",
                         std::string("--") + std::string(LevelGenerator::TARGET_GROUP_RANGE), "2,3"});
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_TRUE(fs::exists(_dir / "levels" / "Lv_12.json"));
  EXPECT_FALSE(fs::exists(_dir / "levels" / "Lv_13.json"));
  // Verifying the same folder checks the generated files by reading them back, independently of
  // what generate reported.
  const ToolRun checked = Tool({"verify", (_dir / "levels").string()});
  EXPECT_EQ(checked.status, 0) << checked.err;
  EXPECT_NE(checked.out.find("12 levels passed, 0 failed"), std::string::npos);
  // A folder that does not exist yet is made; the settings are still found above it.
  const ToolRun fresh = Tool({"generate", (_dir / "fresh").string(), "--_targetLevelCount", "3",
                              "--_targetGroupRange", "2,3"});
  EXPECT_EQ(fresh.status, 0) << fresh.err;
  EXPECT_TRUE(fs::exists(_dir / "fresh" / "Lv_3.json"));
  // The palette of the settings asset (three colours) bounds the colour range.
  EXPECT_EQ(Tool({"generate", (_dir / "levels").string(), "--_targetGroupRange", "2,4"}).status, 2);
}

TEST(LevelFiles, NumbersOfFileNames) {
  // A number counts only if it starts at 1 or above, has no leading zero or trailing characters
  // and fits 32 signed bits, which 99999999999 does not. Case and extension must match exactly,
  // while a leading folder is ignored.
  const std::vector<std::pair<std::string, std::optional<int32_t>>> cases{
      {"Lv_1.json", 1}, {"dir/Lv_1900.json", 1900}, {"Lv_0.json", std::nullopt}, {"Lv_01.json", std::nullopt},
      {"Lv_-1.json", std::nullopt}, {"Lv_.json", std::nullopt}, {"Lv_3.txt", std::nullopt},
      {"lv_3.json", std::nullopt}, {"Lv_3x.json", std::nullopt}, {"Lv_99999999999.json", std::nullopt},
  };
  for (const auto& [name, number] : cases) {
    EXPECT_EQ(LevelNumberOfFile(name), number) << name;
  }
}

TEST(LevelFiles, WrittenTextReadsBackAsTheSameLevel) {
  ::Level level{12, {{{3, 3, 1}}, {{}}, {{1, 1, 1, 3}}, {{3}}}};
  const std::string text = WriteLevelText(level);
  // The text is compact, ends in a newline and leaves out par when none was set.
  EXPECT_EQ(text, "{\"no\":12,\"map\":[{\"values\":[3,3,1]},{\"values\":[]},{\"values\":[1,1,1,3]},{\"values\":[3]}]}\n");
  // Four colours allow ids 0 to 3, just enough for the highest id used here.
  const LevelParseResult parsed = ParseLevel(text, 4);
  ASSERT_TRUE(parsed.level) << parsed.error;
  EXPECT_EQ(WriteLevelText(*parsed.level), text);
  level.par = 5;
  const std::string withPar = WriteLevelText(level);
  // Cutting two characters removes the closing brace and the newline, so par must come last in the
  // object.
  EXPECT_EQ(withPar, text.substr(0, text.size() - 2) + ",\"par\":5}\n");
  const LevelParseResult parsedPar = ParseLevel(withPar, 4);
  ASSERT_TRUE(parsedPar.level) << parsedPar.error;
  EXPECT_EQ(parsedPar.level->par, 5);
  EXPECT_EQ(WriteLevelText(*parsedPar.level), withPar);
}

TEST(Options, SplitsWordsAndReadsNumbersAndRanges) {
  std::string error;
  // The range runs downwards and has a negative end: the parser only reads the two numbers, and
  // does not require them to be in order.
  const std::vector<std::string> words{"verify", "dir", "--memory", "64", "--range", "3,-4"};
  const auto options = Options::Parse(words, {"memory", "range", "bad"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->Positional(), (std::vector<std::string>{"verify", "dir"}));
  EXPECT_EQ(options->Number("memory", 1), 64);
  // An option that was not given yields the caller's fallback.
  EXPECT_EQ(options->Number("absent", 7), 7);
  EXPECT_EQ(options->Range("range", {0, 0}), (std::pair<int32_t, int32_t>{3, -4}));
  // Parsing itself fails for a name without a value and for a name outside the allowed list.
  EXPECT_FALSE(Options::Parse(std::vector<std::string>{"--memory"}, {"memory"}, error));
  EXPECT_FALSE(Options::Parse(std::vector<std::string>{"--other", "1"}, {"memory"}, error));
  const std::vector<std::string> malformed{"--memory", "6x", "--range", "3"};
  const auto bad = Options::Parse(malformed, {"memory", "range"}, error);
  // Malformed values pass the parsing step, because they are only read as numbers on request. The
  // read then fails instead of quietly using the fallback.
  ASSERT_TRUE(bad);
  EXPECT_FALSE(bad->Number("memory", 1));
  EXPECT_FALSE(bad->Range("range", {0, 0}));
}

TEST(PackedBoard, PacksTubesAndIgnoresTheirOrder) {
  // A partly filled, an empty and a full tube are covered. 254 is the highest id a board accepts;
  // 255 is refused at the end of the test.
  const ::Level level{1, {{{0, 1, 13}}, {{}}, {{254, 254, 254, 254}}}};
  const BoardResult board = BoardFromLevel(level);
  ASSERT_TRUE(board.tubes);
  for (const PourRules::Tube& tube : *board.tubes) {
    const PourRules::Tube back = UnpackTube(PackTube(tube));
    EXPECT_EQ(back.count, tube.count);
    // The slots are compared whole, so the unused ones above count must survive packing too.
    EXPECT_EQ(back.slots, tube.slots);
  }
  std::vector<PackedTube> key, reversedKey;
  Canonicalize(*board.tubes, key);
  // The same tubes in reverse order must give the same key, which lets a search treat reordered
  // boards as one position.
  std::vector<PourRules::Tube> reversed(board.tubes->rbegin(), board.tubes->rend());
  Canonicalize(reversed, reversedKey);
  EXPECT_EQ(key, reversedKey);
  EXPECT_FALSE(BoardFromLevel(::Level{1, {{{255}}}}).tubes);
}

TEST(StateStore, KeepsEachPositionOnceAcrossGrowth) {
  // Each position is a key of two packed tubes.
  StateStore store(2);
  for (PackedTube i = 0; i < 5000; ++i) {
    const std::vector<PackedTube> key{i, i * 7};
    // Each entry names the one before it as parent, and the first has none. Ids are handed out in
    // order of insertion, so id and i stay equal even while the store grows.
    const StateStore::Insert insert = store.Add(key, i == 0 ? kNoState : i - 1, static_cast<uint16_t>(i % 100));
    ASSERT_TRUE(insert.added);
    ASSERT_EQ(insert.id, i);
  }
  for (PackedTube i = 0; i < 5000; i += 499) {
    const std::vector<PackedTube> key{i, i * 7};
    // Adding a known key returns its old id. The depth passed here is 0, so entry 499 must still
    // report 99.
    const StateStore::Insert again = store.Add(key, 0, 0);
    EXPECT_FALSE(again.added);
    EXPECT_EQ(again.id, i);
    EXPECT_EQ(store.Depth(again.id), i % 100);  // an old entry is not overwritten
  }
  // Relink is the way to change an entry: position 10 had parent 9 and depth 10, and takes the new
  // values without adding to the size.
  store.Relink(10, 3, 1);
  EXPECT_EQ(store.Parent(10), 3u);
  EXPECT_EQ(store.Depth(10), 1);
  EXPECT_EQ(store.Size(), 5000u);
  // This is a lower bound, the keys plus one id per position; whatever else the store keeps may
  // come on top.
  EXPECT_GE(store.Bytes(), 5000u * (2 * sizeof(PackedTube) + sizeof(StateId)));
}

}  // namespace
