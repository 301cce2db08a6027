/*
 * Checks how ParseLevel turns JSON text into a Level, and what it answers when it will not. Each
 * test hands it a text and the number of colours, then looks at the result: either a level is
 * there and its number, columns and par are compared, or it is absent and the error text has to
 * name the reason. A text is refused as a whole, with no partly filled level. The par is the
 * exception, since a bad one is dropped and the level is kept. Boards in the accepting tests must
 * hold each colour they use in a multiple of four layers, or they would be refused for that
 * instead.
 */
#include <gtest/gtest.h>

#include "state/Level.h"

namespace {

// Valid ids are therefore 0..4. An id of 5 is the first one refused, which the table of refusals
// relies on.
constexpr int kColours = 5;

// Reduces a level to plain nested vectors, which compare and print as a whole in a failed check.
// An empty column stays in the result as an empty vector, so the number and order of tubes are
// compared too.
std::vector<std::vector<int32_t>> Columns(const Level& level) {
  std::vector<std::vector<int32_t>> columns;
  for (const LevelColumn& column : level.map) {
    columns.push_back(column.values);
  }
  return columns;
}

// The last two columns show that an empty "values" and a missing one both read as an empty tube.
// The board adds up: colours 0, 1, 2 and 4 have four layers each, and colour 3 may be absent
// altogether.
TEST(LevelParse, ReadsNumberTubesAndLayersInOrder) {
  const LevelParseResult parsed = ParseLevel(
      R"({"no": 7, "map": [{"values": [0, 1, 2, 0]}, {"values": [1, 2, 0, 1]}, {"values": [2, 0, 1, 2]}, {"values": [4, 4, 4]}, {"values": [4]}, {"values": []}, {}]})",
      kColours);
  ASSERT_TRUE(parsed.level) << parsed.error;
  EXPECT_EQ(parsed.level->no, 7);
  const std::vector<std::vector<int32_t>> expected{{0, 1, 2, 0}, {1, 2, 0, 1}, {2, 0, 1, 2}, {4, 4, 4}, {4}, {}, {}};
  EXPECT_EQ(Columns(*parsed.level), expected);
}

// "no" may be a number or a string of digits. The two texts differ only in that, so any difference
// between the levels would come from the way the number is read.
TEST(LevelParse, NumberAndDigitStringGiveTheSameLevel) {
  const LevelParseResult asString =
      ParseLevel(R"({"no":"12","map":[{"values":[3,3,1]},{"values":[1,1,3]},{"values":[3,1]},{"values":[]}]})", kColours);
  const LevelParseResult asNumber =
      ParseLevel(R"({"no":12,"map":[{"values":[3,3,1]},{"values":[1,1,3]},{"values":[3,1]},{"values":[]}]})", kColours);
  ASSERT_TRUE(asString.level && asNumber.level);
  EXPECT_EQ(asString.level->no, 12);
  EXPECT_EQ(asString.level->no, asNumber.level->no);
  EXPECT_EQ(Columns(*asString.level), Columns(*asNumber.level));
}

// Extra keys are passed over at the top level and inside a column, and a level without "no" gets 0
// instead of being refused.
TEST(LevelParse, IgnoresUnknownKeysAndDefaultsAMissingNumber) {
  const LevelParseResult parsed =
      ParseLevel(R"({"author": "x", "map": [{"values": [1, 1, 1, 1], "cork": true}], "extra": [1, 2]})", kColours);
  ASSERT_TRUE(parsed.level) << parsed.error;
  EXPECT_EQ(parsed.level->no, 0);
  EXPECT_EQ(Columns(*parsed.level), (std::vector<std::vector<int32_t>>{{1, 1, 1, 1}}));
}

// "par" is read when it is a whole number of pours in range; anything else reads as no par
// and never refuses the level (a player must not lose a level to its par).
TEST(LevelParse, ReadsAUsableParAndLeavesOutAnyOther) {
  // The edges are 1 and 1000 (kMostPar), with 0 and 1001 just outside. 4294967327 is 2^32 + 31, so
  // a value cut to 32 bits would pass as a believable par of 31; it has to read as 0.
  const struct {
    const char* par;
    int32_t read;
  } cases[] = {{"31", 31}, {"1", 1}, {"1000", kMostPar}, {"0", 0}, {"-4", 0}, {"1001", 0},
               {"4294967327", 0}, {"12.5", 0}, {"\"12\"", 0}, {"null", 0}, {"[3]", 0}};
  for (const auto& c : cases) {
    // The par is pasted in as raw JSON text, which lets one table cover numbers, a string, null
    // and an array.
    const std::string text = std::string(R"({"no": 3, "map": [{"values": [1, 1, 1]}, {"values": [1]}], "par": )") +
                             c.par + "}";
    const LevelParseResult parsed = ParseLevel(text, kColours);
    ASSERT_TRUE(parsed.level) << c.par << ": " << parsed.error;
    EXPECT_EQ(parsed.level->par, c.read) << c.par;
    EXPECT_EQ(parsed.level->map.size(), 2u) << c.par;
  }
  // A level with no "par" key at all gives the same 0 as one whose par could not be used.
  EXPECT_EQ(ParseLevel(R"({"no": 3, "map": [{"values": [1, 1, 1, 1]}]})", kColours).level->par, 0);
}

// One text that must be refused. The name becomes the end of the test's name, so it has to be
// unique and made of letters, digits or underscores, as googletest requires.
struct Refusal {
  const char* name;
  const char* text;
  const char* reasonPart;  // the reason must say this
};

class LevelParseRefusal : public testing::TestWithParam<Refusal> {};

// Runs once for each row of the table below. Only part of the reason is looked for, so a message
// can gain detail around that part without breaking the row.
TEST_P(LevelParseRefusal, RefusesWithAReasonAndNoLevel) {
  const LevelParseResult parsed = ParseLevel(GetParam().text, kColours);
  EXPECT_FALSE(parsed.level);
  EXPECT_NE(parsed.error.find(GetParam().reasonPart), std::string::npos) << parsed.error;
}

// Columns are counted from 0 in these messages. 4294967296 is reported as "not an integer",
// because an id has to fit 32 bits before its range is looked at. In ColourNotFillingTubes colour
// 1 has 2 + 2 = 4 layers and passes, while colour 0 has 2 + 1 = 3 and is the one named. DeepNumber
// shows that the depth limit applies to any part of the text, and is reported ahead of the wrong
// type of "no".
INSTANTIATE_TEST_SUITE_P(
    Table, LevelParseRefusal,
    testing::Values(
        Refusal{"NotJson", R"({"no": 1, "map": [)", "not valid JSON"},
        Refusal{"Empty", "", "not valid JSON"},
        Refusal{"NotAnObject", R"([{"values": [1]}])", "not a JSON object"},
        Refusal{"FiveValues", R"({"no": 1, "map": [{"values": [0, 0, 0, 0, 0]}]})", "column 0 holds 5 values"},
        Refusal{"NegativeId", R"({"no": 1, "map": [{"values": [0]}, {"values": [-1]}]})", "column 1: colour id -1"},
        Refusal{"IdAtCount", R"({"no": 1, "map": [{"values": [5]}]})", "colour id 5 is outside 0..4"},
        Refusal{"IdNotInteger", R"({"no": 1, "map": [{"values": [1.5]}]})", "not an integer"},
        Refusal{"IdAsString", R"({"no": 1, "map": [{"values": ["1"]}]})", "not an integer"},
        Refusal{"IdTooLarge", R"({"no": 1, "map": [{"values": [4294967296]}]})", "not an integer"},
        Refusal{"EmptyMap", R"({"no": 1, "map": []})", "no columns"},
        Refusal{"MissingMap", R"({"no": 1})", "no columns"},
        Refusal{"MapNotArray", R"({"no": 1, "map": {"values": [1]}})", "\"map\" is not an array"},
        Refusal{"ColumnNotObject", R"({"no": 1, "map": [[1, 2]]})", "column 0 is not an object"},
        Refusal{"ValuesNotArray", R"({"no": 1, "map": [{"values": 3}]})", "\"values\" is not an array"},
        Refusal{"NoNegativeDigits", R"({"no": "-3", "map": [{"values": []}]})", "neither a number"},
        Refusal{"NoLetters", R"({"no": "12a", "map": [{"values": []}]})", "neither a number"},
        Refusal{"NoEmptyString", R"({"no": "", "map": [{"values": []}]})", "neither a number"},
        Refusal{"NoStringOverflow", R"({"no": "99999999999", "map": [{"values": []}]})", "neither a number"},
        Refusal{"NoFraction", R"({"no": 2.5, "map": [{"values": []}]})", "neither a number"},
        Refusal{"NoBool", R"({"no": true, "map": [{"values": []}]})", "neither a number"},
        Refusal{"NoColourAtAll", R"({"no": 1, "map": [{"values": []}, {}]})", "the level holds no colour"},
        Refusal{"ColourNotFillingTubes", R"({"no": 1, "map": [{"values": [0, 0, 1, 1]}, {"values": [0, 1, 1]}]})",
                "colour 0 has 3 layers, not a whole number of tubes of 4"},
        Refusal{"DeepNumber", R"({"no": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]})",
                "nests deeper than 64 levels"}),
    [](const testing::TestParamInfo<Refusal>& testInfo) { return std::string(testInfo.param.name); });

// Code that calls itself once per bracket could run out of stack on 100000 of them. The exact
// message shows that the text was turned away for its depth, not for what it contains.
TEST(LevelParse, DeeplyNestedTextIsRefusedNotACrash) {
  const std::string nested = std::string(100000, '[') + std::string(100000, ']');
  const LevelParseResult parsed = ParseLevel(R"({"no": 1, "map": [)" + nested + "]}", kColours);
  EXPECT_FALSE(parsed.level);
  EXPECT_EQ(parsed.error, "the text nests deeper than 64 levels");
}

TEST(LevelParse, TubesUpToTheBoardsLimitAreRead) {
  // One colour per four full columns and empty ones up to the limit, then one more.
  std::string columns = R"({"values": [0, 0, 0, 0]})";
  // Starts at 1 because the string already holds the one full column; the result has
  // kMaxLevelTubes columns in all.
  for (size_t i = 1; i < kMaxLevelTubes; ++i) columns += R"(, {"values": []})";
  const LevelParseResult atLimit = ParseLevel(R"({"no": 1, "map": [)" + columns + "]}", kColours);
  ASSERT_TRUE(atLimit.level) << atLimit.error;
  EXPECT_EQ(atLimit.level->map.size(), kMaxLevelTubes);
  // The same text with one more empty column. Only the count has changed, so only the limit can be
  // the cause of the refusal: 22 columns against 21.
  const LevelParseResult over = ParseLevel(R"({"no": 1, "map": [)" + columns + R"(, {"values": []}]})", kColours);
  EXPECT_FALSE(over.level);
  EXPECT_EQ(over.error, "the level has 22 columns, more than the board's 21");
}

// Id 9 in the third column, index 2, is outside 0..4. Colours 0, 1 and 2 also have just one layer
// each, yet the error names the column, so columns are checked before the layers of each colour
// are counted.
TEST(LevelParse, RefusalAfterGoodColumnsBuildsNothing) {
  // The bad column comes last: nothing of the good ones may leak out.
  const LevelParseResult parsed =
      ParseLevel(R"({"no": 3, "map": [{"values": [0, 1]}, {"values": [2]}, {"values": [9]}]})", kColours);
  EXPECT_FALSE(parsed.level);
  EXPECT_NE(parsed.error.find("column 2"), std::string::npos) << parsed.error;
}

}  // namespace
