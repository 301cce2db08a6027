// The plain reader is only a quicker way to the same answer: for every text, ParseLevel
// must give exactly what the tree reader gives (the level, or the same reason).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "state/Level.h"
#include "state/PlainLevelReader.h"

namespace {

// Valid ids run from 0 to 4: the row MapFirst uses 4 and is read, while IdAtCount uses 5 and is
// refused.
constexpr int kColours = 5;
// Colours of the packaged palette; level files use ids below it.
constexpr int kPackagedColours = 14;

// One row of the table. Being plain is not the same as being a valid level: ColoursNotFillingTubes
// has a shape the quick way reads, yet the shared check refuses it afterwards.
struct Text {
  // Becomes part of the test's name, so it has to be unique in the table and made of letters and
  // digits.
  const char* name;
  std::string text;
  bool plain;  // whether the quick way reads it (otherwise the tree reader does)
};

// Builds the inside of a map array with one full column of colour 0 followed by empty ones, so
// that only the number of columns can decide the outcome. The first column is written in any case,
// so count should be at least 1. 21 columns are still read the quick way, 22 are not.
std::string Columns(int count) {
  std::string columns = R"({"values":[0,0,0,0]})";
  for (int i = 1; i < count; ++i) columns += R"(,{"values":[]})";
  return columns;
}

// GoogleTest finds this by argument-dependent lookup and prints the short name in its messages in
// place of the struct's contents.
void PrintTo(const Text& text, std::ostream* out) { *out << text.name; }

class PlainLevelReaderCase : public testing::TestWithParam<Text> {};

TEST_P(PlainLevelReaderCase, GivesWhatTheTreeReaderGives) {
  const Text& c = GetParam();
  // Pins which way the text takes. Without this line a quick reader that gave up on every text
  // would go unnoticed, because ParseLevel would then fall back to the tree reader and the
  // comparisons below would still hold.
  EXPECT_EQ(ReadPlainLevel(c.text, kColours).has_value(), c.plain);
  const LevelParseResult quick = ParseLevel(c.text, kColours);
  const LevelParseResult tree = ParseLevelTree(c.text, kColours);
  // Both halves of the result are compared, so a refused text must fail with the same reason and
  // not merely fail in both.
  EXPECT_EQ(quick.level, tree.level);
  EXPECT_EQ(quick.error, tree.error);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlainLevelReaderCase,
    testing::Values(
        Text{"Compact", R"({"no":3,"map":[{"values":[0,1,1,0]},{"values":[1,0,0,1]},{"values":[]}]})", true},
        Text{"Spaced", " {\n \"no\" : 3 ,\t\"map\" : [ { \"values\" : [ 2 , 2, 2,2 ] } ] }\n", true},
        Text{"MapFirst", R"({"map":[{"values":[4,4,4,4]}],"no":9})", true},
        Text{"NoAsDigits", R"({"no":"0012","map":[{"values":[0,0,0,0]}]})", true},
        Text{"NoMissing", R"({"map":[{"values":[0,0,0,0]}]})", true},
        Text{"ColumnWithoutValues", R"({"no":1,"map":[{"values":[0,0,0,0]},{}]})", true},
        Text{"BoardLimit", R"({"no":1,"map":[)" + Columns(21) + "]}", true},
        Text{"Par", R"({"no":3,"map":[{"values":[0,0,0,0]}],"par":12})", true},
        Text{"ParFirst", R"({"par":1000,"no":3,"map":[{"values":[0,0,0,0]}]})", true},
        Text{"ParZero", R"({"no":3,"map":[{"values":[0,0,0,0]}],"par":0})", true},
        Text{"ParOverTheMost", R"({"no":3,"map":[{"values":[0,0,0,0]}],"par":1001})", true},
        Text{"ParNegative", R"({"no":3,"map":[{"values":[0,0,0,0]}],"par":-2})", true},
        Text{"ParHuge", R"({"no":3,"map":[{"values":[0,0,0,0]}],"par":99999999999})", false},
        Text{"ParString", R"({"no":3,"map":[{"values":[0,0,0,0]}],"par":"12"})", false},
        Text{"ParTwice", R"({"par":3,"no":3,"map":[{"values":[0,0,0,0]}],"par":12})", false},
        Text{"NegativeNo", R"({"no":-4,"map":[{"values":[0,0,0,0]}]})", true},
        // Plain in shape, refused by the check both ways share.
        Text{"ColoursNotFillingTubes", R"({"no":1,"map":[{"values":[0,0,1]}]})", true},
        Text{"NoColour", R"({"no":1,"map":[{"values":[]}]})", true},
        // Read, but the long way.
        Text{"UnknownKey", R"({"no":1,"author":{"name":"x"},"map":[{"values":[0,0,0,0]}]})", false},
        Text{"UnknownColumnKey", R"({"no":1,"map":[{"values":[0,0,0,0],"cork":true}]})", false},
        Text{"NoTwice", R"({"no":1,"no":2,"map":[{"values":[0,0,0,0]}]})", false},
        Text{"MapTwice", R"({"map":[{"values":[1,1,1,1]}],"map":[{"values":[0,0,0,0]}]})", false},
        Text{"ValuesTwice", R"({"map":[{"values":[1,1,1,1],"values":[0,0,0,0]}]})", false},
        // Refused, the reason from the tree reader.
        Text{"NotJson", R"({"no":1,"map":[)", false},
        Text{"Empty", "", false},
        Text{"TrailingText", R"({"no":1,"map":[{"values":[0,0,0,0]}]} x)", false},
        Text{"TwoObjects", R"({"map":[{"values":[0,0,0,0]}]}{})", false},
        Text{"Array", R"([{"values":[0,0,0,0]}])", false},
        Text{"MapNumber", R"({"no":1,"map":5})", false},
        Text{"MapEmpty", R"({"no":1,"map":[]})", false},
        Text{"MapMissing", R"({"no":1})", false},
        Text{"ColumnArray", R"({"no":1,"map":[[0,0,0,0]]})", false},
        Text{"ValuesNumber", R"({"no":1,"map":[{"values":0}]})", false},
        Text{"FiveValues", R"({"no":1,"map":[{"values":[0,0,0,0,0]}]})", false},
        Text{"OverBoardLimit", R"({"no":1,"map":[)" + Columns(22) + "]}", false},
        Text{"IdAtCount", R"({"no":1,"map":[{"values":[5,5,5,5]}]})", false},
        Text{"IdNegative", R"({"no":1,"map":[{"values":[-1]}]})", false},
        Text{"IdFloat", R"({"no":1,"map":[{"values":[1.0]}]})", false},
        Text{"IdNull", R"({"no":1,"map":[{"values":[null]}]})", false},
        Text{"IdString", R"({"no":1,"map":[{"values":["1"]}]})", false},
        Text{"IdHuge", R"({"no":1,"map":[{"values":[4294967296]}]})", false},
        Text{"NoTooLarge", R"({"no":2147483648,"map":[{"values":[0,0,0,0]}]})", false},
        Text{"NoDigitsTooLarge", R"({"no":"2147483648","map":[{"values":[0,0,0,0]}]})", false},
        Text{"NoLetters", R"({"no":"1a","map":[{"values":[0,0,0,0]}]})", false},
        Text{"NoEmptyString", R"({"no":"","map":[{"values":[0,0,0,0]}]})", false},
        Text{"NoBool", R"({"no":true,"map":[{"values":[0,0,0,0]}]})", false},
        Text{"NoObject", R"({"no":{"a":[1,2]},"map":[{"values":[0,0,0,0]}]})", false},
        Text{"MissingColon", R"({"no" 1,"map":[{"values":[0,0,0,0]}]})", false},
        Text{"MissingComma", R"({"no":1 "map":[{"values":[0,0,0,0]}]})", false},
        Text{"CommaBetweenIds", R"({"no":1,"map":[{"values":[0 0,0,0]}]})", false},
        Text{"TrailingComma", R"({"no":1,"map":[{"values":[0,0,0,0,]}]})", false},
        Text{"TrailingCommaInObject", R"({"no":1,"map":[{"values":[0,0,0,0]}],})", false},
        Text{"LeadingComma", R"({,"no":1,"map":[{"values":[0,0,0,0]}]})", false},
        Text{"ColonInArray", R"({"no":1,"map":[{"values":[0:0,0,0]}]})", false},
        Text{"WrongCloser", R"({"no":1,"map":[{"values":[0,0,0,0}]})", false},
        Text{"LeadingZero", R"({"no":01,"map":[{"values":[0,0,0,0]}]})", false},
        Text{"MinusAlone", R"({"no":-,"map":[{"values":[0,0,0,0]}]})", false},
        Text{"Exponent", R"({"no":1e2,"map":[{"values":[0,0,0,0]}]})", false},
        Text{"EscapedKey", R"({"n\u006f":1,"map":[{"values":[0,0,0,0]}]})", false},
        Text{"EscapedDigits", R"({"no":"\u0031","map":[{"values":[0,0,0,0]}]})", false},
        Text{"KeyNotClosed", R"({"no)", false},
        Text{"ByteOrderMark", "\xEF\xBB\xBF{\"no\":1,\"map\":[{\"values\":[0,0,0,0]}]}", false},
        Text{"TabInString", "{\"no\":\"1\t\",\"map\":[{\"values\":[0,0,0,0]}]}", false},
        Text{"FormFeedAsSpace", "{\"no\":1,\f\"map\":[{\"values\":[0,0,0,0]}]}", false},
        Text{"Deep", R"({"no":)" + std::string(100, '[') + std::string(100, ']') + R"(,"map":[]})", false}),
    [](const testing::TestParamInfo<Text>& testInfo) { return std::string(testInfo.param.name); });

// Every packaged level takes the quick way (start-up reads them all) and reads as the tree
// reader reads it; a key added to the files that the quick way does not know fails here.
TEST(PlainLevelReader, EveryPackagedLevelIsReadTheQuickWayAsTheTreeReadsIt) {
  // The assets directory is a macro set by the build, so the test reads the real level files and
  // not copies.
  const std::filesystem::path dir = std::filesystem::path(DECANT_ASSETS_DIR) / "levels";
  int read = 0;
  // Has no upper bound and stops at the first number without a file. The levels must therefore be
  // numbered from 1 without a gap, since files behind a gap would not be checked.
  for (int n = 1;; ++n) {
    std::ifstream in(dir / ("Lv_" + std::to_string(n) + ".json"), std::ios::binary);
    if (!in) break;
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    // Calls the quick reader directly: going through ParseLevel would hide a level that was
    // quietly left to the tree reader.
    const std::optional<Level> quick = ReadPlainLevel(text, kPackagedColours);
    // Stops the test here, because the comparison below dereferences both results.
    ASSERT_TRUE(quick) << "Lv_" << n << " is left to the tree reader";
    const LevelParseResult tree = ParseLevelTree(text, kPackagedColours);
    ASSERT_TRUE(tree.level) << "Lv_" << n << ": " << tree.error;
    ASSERT_EQ(*quick, *tree.level) << "Lv_" << n;
    ++read;
  }
  // Guards against an empty run. With a wrong directory the loop ends at level 1 without having
  // checked anything, and the test would otherwise pass.
  EXPECT_GE(read, 1000);
}

}  // namespace
