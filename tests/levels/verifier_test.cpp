/*
 * Checks the level verifier from three sides: single texts with known faults, folders of small
 * files, and the packaged levels themselves. The text cases pair a level with a piece of the error
 * it must produce, while the folder cases compare whole failure lists. The packaged checks take
 * their colours and sequence length from the game's settings file, then replay a sample of found
 * solutions through the pour rules. That replay judges the solver's moves by rules outside its own
 * search result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "solver/PackedBoard.h"
#include "solver/PourRules.h"
#include "state/GameSettingScriptable.h"
#include "tools/levels/LevelFiles.h"
#include "tools/levels/Verifier.h"

namespace fs = std::filesystem;

namespace {

// Ids run from 0 to 4 under this count, which is why the text table uses 5 as its first id too
// high.
constexpr int kColours = 5;

// The empty braces leave the search limits at their defaults; a test that needs other limits
// changes its own copy.
VerifyOptions Options() { return VerifyOptions{kColours, {}}; }

struct TextCase {
  const char* name;
  const char* text;
  const char* reasonPart;  // empty: the level passes
};

TEST(Verifier, ChecksEachLevelText) {
  // Each failing text is built to break one rule. In the colour count case, colour 0 has 2 + 1 = 3
  // layers while colour 1 has 1 + 3 = 4, so only colour 0 can be named. The unsolvable case has
  // two full mixed tubes and no empty one, so no first pour has room to land.
  const std::vector<TextCase> cases{
      {"solvable", R"({"no": 9, "map": [{"values": [0, 0, 0, 1]}, {"values": [1, 1, 1, 0]}, {"values": []}], "par": 3})", ""},
      {"par too low", R"({"no": 9, "map": [{"values": [0, 0, 0, 1]}, {"values": [1, 1, 1, 0]}, {"values": []}], "par": 2})",
       "\"par\" is 2 but the fewest pours are 3"},
      {"par too high", R"({"no": 9, "map": [{"values": [0, 0, 0, 1]}, {"values": [1, 1, 1, 0]}, {"values": []}], "par": 4})",
       "\"par\" is 4 but the fewest pours are 3"},
      {"no par", R"({"no": 9, "map": [{"values": [0, 0, 0, 1]}, {"values": [1, 1, 1, 0]}, {"values": []}]})",
       "no usable \"par\" (the fewest pours, 3)"},
      {"par as text", R"({"no": 9, "map": [{"values": [0, 0, 0, 1]}, {"values": [1, 1, 1, 0]}, {"values": []}], "par": "3"})",
       "no usable \"par\""},
      {"not json", R"({"no": 9, "map": )", "not valid JSON"},
      {"colour id too high", R"({"no": 9, "map": [{"values": [5]}]})", "colour id 5"},
      {"five layers", R"({"no": 9, "map": [{"values": [0, 0, 0, 0, 0]}]})", "more than a tube's 4"},
      {"no tubes", R"({"no": 9, "map": []})", "no columns"},
      {"wrong number", R"({"no": 8, "map": [{"values": [0, 0, 0]}, {"values": [0]}]})", "the file is level 9"},
      {"colour count", R"({"no": 9, "map": [{"values": [0, 0, 1]}, {"values": [1, 1, 1, 0]}, {}]})",
       "colour 0 has 3 layers"},
      {"starts complete", R"({"no": 9, "map": [{"values": [2, 2, 2, 2]}, {"values": [0]}, {"values": [0, 0, 0]}]})",
       "tube 0 starts complete"},
      {"unsolvable", R"({"no": 9, "map": [{"values": [0, 1, 0, 1]}, {"values": [1, 0, 1, 0]}]})", "unsolvable"},
  };
  for (const TextCase& c : cases) {
    // The 9 is the number the level is expected to carry, so the text that says 8 fails although
    // its board is fine.
    const LevelCheck check = CheckLevelText(c.text, 9, Options());
    // These figures are fixed for the one passing text: two colours in three tubes, one of them
    // empty. Another passing row would have to share them or bring its own expected values.
    if (*c.reasonPart == '\0') {
      ASSERT_TRUE(check.figures) << c.name << ": " << check.error;
      EXPECT_EQ(check.figures->colours, 2);
      EXPECT_EQ(check.figures->tubes, 3);
      EXPECT_EQ(check.figures->emptyTubes, 1);
      EXPECT_EQ(check.figures->pours, 3u);
      EXPECT_TRUE(check.figures->shortest);
      EXPECT_GT(check.figures->explored, 0u);
    } else {
      // A failed check must leave the figures absent as well as give a reason, so callers can tell
      // the outcome from the figures alone.
      EXPECT_FALSE(check.figures) << c.name;
      EXPECT_NE(check.error.find(c.reasonPart), std::string::npos) << c.name << ": " << check.error;
    }
  }
}

// A folder of level files for one test, removed afterwards.
class LevelFolder : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep the folders of tests running at the same time apart.
    _dir = fs::temp_directory_path() /
           ("decant-levels-" + std::to_string(getpid()) + "-" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(_dir);
  }
  void TearDown() override { fs::remove_all(_dir); }
  // A failed assertion here leaves only this helper; the calling test goes on with its next
  // statement.
  void Write(const std::string& name, const std::string& text) { ASSERT_TRUE(WriteTextFile(_dir / name, text)); }

  fs::path _dir;
};

// The text stops right after the "no" key, so a caller must append the number and the closing
// brace. Three layers and one layer of the same colour join in a single pour, which matches the
// par of 1.
const char* const kGood = R"({"map": [{"values": [0, 0, 0]}, {"values": [0]}], "par": 1, "no": )";

TEST_F(LevelFolder, ReportsEveryFailureByFileAndKeepsThePassingLevels) {
  Write("Lv_1.json", std::string(kGood) + "1}");
  Write("Lv_2.json", R"({"no": 2, "map": [{"values": [0, 1, 0, 1]}, {"values": [1, 0, 1, 0]}]})");
  Write("Lv_4.json", std::string(kGood) + "4}");
  Write("Lv_5.json", "{");
  Write("notes.txt", "not a level");
  Write("Lv_05.json", "not a level either: leading zero");
  // The files present make the sequence run to 5, so the gap at 3 counts as a failure of its own.
  // The text file and the name with a leading zero are passed over without a report.
  const VerifyReport report = VerifyDirectory(_dir, Options());

  ASSERT_EQ(report.levels.size(), 2u);
  EXPECT_EQ(report.levels[0].no, 1);
  EXPECT_EQ(report.levels[1].no, 4);
  // The comparison is exact, so it also fixes the order by level number and one message for each
  // bad level. Level 2 lacks a par too, but only its being unsolvable is reported.
  EXPECT_EQ(report.failures, (std::vector<std::string>{
                                 (_dir / "Lv_2.json").string() + ": unsolvable with the tubes it starts with",
                                 (_dir / "Lv_3.json").string() + ": missing",
                                 (_dir / "Lv_5.json").string() + ": the text is not valid JSON",
                             }));
}

// Par is only as good as the proof: a win found past the exact search's limit is no par.
TEST(Verifier, ParNeedsAProvenShortestWin) {
  VerifyOptions options = Options();
  // With so small a limit the search cannot prove a shortest win on this board. The par of 99
  // would be wrong in any case, so the expected message shows that the missing proof is reported
  // ahead of a par mismatch.
  options.limits.exactStateLimit = 1;
  const LevelCheck check = CheckLevelText(
      R"({"no": 9, "map": [{"values": [0, 1, 2, 0]}, {"values": [1, 2, 0, 1]}, {"values": [2, 0, 1, 2]}, {}, {}], "par": 99})",
      9, options);
  EXPECT_FALSE(check.figures);
  EXPECT_NE(check.error.find("no shortest win proven"), std::string::npos) << check.error;
}

// Finding no levels must count as a failure, or a mistyped path would look like a clean pass. The
// missing folder's message has to contain its path.
TEST_F(LevelFolder, AnEmptyOrMissingFolderFails) {
  EXPECT_EQ(VerifyDirectory(_dir, Options()).failures.size(), 1u);
  const VerifyReport missing = VerifyDirectory(_dir / "nowhere", Options());
  ASSERT_EQ(missing.failures.size(), 1u);
  EXPECT_NE(missing.failures[0].find("nowhere"), std::string::npos);
}

// The expectations here do not stop the function, because a fatal assertion cannot be used where a
// value is returned. A read or parse failure is recorded and default settings are returned.
GameSettingScriptable PackagedSettings() {
  const auto text = ReadTextFile(fs::path(DECANT_ASSETS_DIR) / "GameSettingScriptable.json");
  EXPECT_TRUE(text);
  auto settings = GameSettingsFromJson(text.value_or(""));
  EXPECT_TRUE(settings.value) << settings.error;
  return settings.value.value_or(GameSettingScriptable{});
}

// The packaged sequence: every level passes and there is one for each number up to the
// last level of the game.
TEST(PackagedLevels, EveryLevelPassesVerification) {
  const GameSettingScriptable settings = PackagedSettings();
  VerifyOptions options{static_cast<int>(settings.ColorBottles.size()), {}};
  // The tube capacity comes from the game's settings, so the levels are judged by the tube size
  // the game plays with.
  options.limits.capacity = settings.MaxCellLiquidTube;
  const VerifyReport report = VerifyDirectory(fs::path(DECANT_ASSETS_DIR) / "levels", options);
  EXPECT_TRUE(report.failures.empty()) << testing::PrintToString(report.failures);
  // The count and the last number are checked together: the right count alone could still end on
  // the wrong level.
  ASSERT_EQ(report.levels.size(), static_cast<size_t>(settings.MaxLevelGame));
  EXPECT_EQ(report.levels.back().no, settings.MaxLevelGame);
}

// The answers the tool prints replay to a won board under the game's own rules.
TEST(PackagedLevels, SolutionsReplayToAWin) {
  const GameSettingScriptable settings = PackagedSettings();
  const VerifyOptions options{static_cast<int>(settings.ColorBottles.size()), {}};
  // Steps of nine sample levels 1, 10, 19 and so on, which keeps the replay shorter than solving
  // the whole sequence again.
  for (int32_t n = 1; n <= settings.MaxLevelGame; n += 9) {
    const auto text = ReadTextFile(fs::path(DECANT_ASSETS_DIR) / "levels" / LevelFileName(n));
    ASSERT_TRUE(text) << n;
    const LevelCheck check = CheckLevelText(*text, n, options);
    ASSERT_TRUE(check.figures) << n << ": " << check.error;
    // Parsing again gives a fresh starting board; the dereferences rely on the check above having
    // accepted the same text.
    std::vector<PourRules::Tube> board = *BoardFromLevel(*ParseLevel(*text, options.colourCount).level).tubes;
    for (const Move& move : check.solution.moves) {
      // The amount is worked out from the board as it stands after the earlier moves, so the moves
      // must be applied in order. Zero would mean the rules allow no such pour.
      const int amount = PourRules::PourAmount(board[move.from].layers(), board[move.to].layers());
      ASSERT_GT(amount, 0) << "level " << n << ": pour " << move.from << " " << move.to;
      PourRules::ApplyPour(board[move.from], board[move.to], amount);
    }
    std::vector<PourRules::Layers> layers;
    for (const PourRules::Tube& tube : board) layers.push_back(tube.layers());
    EXPECT_TRUE(PourRules::IsWon(layers)) << "level " << n;
  }
}

}  // namespace
