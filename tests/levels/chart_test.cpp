/*
 * Checks the level chart from both sides: the table and picture built from hand-made level
 * figures, and the text drawing measured by the ink it lays down. No packaged level is read, so
 * each expected number follows from the arguments in the test. The picture goes to the temporary
 * folder and is removed once its size has been checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "tools/levels/Chart.h"
#include "tools/levels/ChartText.h"

namespace fs = std::filesystem;

namespace {

LevelFigures Figures(int32_t no, size_t pours, bool spare = false, bool run = false, bool buried = false) {
  LevelFigures f;
  f.no = no;
  // Odd levels get 4 colours and 6 tubes, even ones 3 and 5, so a full pair shows the ranges 3-4
  // and 5-6.
  f.colours = 3 + no % 2;
  f.tubes = f.colours + 2;
  f.emptyTubes = 2;
  f.pours = pours;
  f.shortest = true;
  f.spareTubes = spare, f.longRunOnTop = run, f.buriedColour = buried;
  return f;
}

TEST(Chart, TableGivesEachGroupsMeanMaximumBreathersAndOpenings) {
  const std::vector<LevelFigures> levels{Figures(1, 10, true), Figures(2, 10, false, true), Figures(3, 20, false, false, true),
                                         Figures(4, 8, true, true), Figures(5, 30)};
  // Groups of two leave level 5 alone as 5-5. Levels 3 and 4 average (20 + 8) / 2 = 14.0, and the
  // fall from 20 to 8 is the one breather; the equal 10 and 10 count none.
  EXPECT_EQ(CurveTable(levels, 2),
            "| levels | colours | tubes | empty tubes | pours (mean) | pours (max) | breathers | spare tubes | long run on "
            "top | buried colour |\n"
            "|---|---|---|---|---|---|---|---|---|---|\n"
            "| 1-2 | 3-4 | 5-6 | 2-2 | 10.0 | 10 | 0 | 1 | 1 | 0 |\n"
            "| 3-4 | 3-4 | 5-6 | 2-2 | 14.0 | 20 | 1 | 1 | 1 | 1 |\n"
            "| 5-5 | 4-4 | 6-6 | 2-2 | 30.0 | 30 | 0 | 0 | 0 | 0 |\n");
}

// Letters land in their line's box, cover more the longer and the bolder they are.
TEST(ChartText, SetsTextInsideItsLineBox) {
  ChartText text;
  ASSERT_TRUE(text.Load()) << "DejaVu Sans is installed with the game's packages";
  // Sums the coverage of every pixel drawn.
  auto ink = [&](std::string_view line, bool bold) {
    double sum = 0;
    const int width = text.Width(line, 20, bold);
    EXPECT_GT(width, 0);
    text.Draw(line, 20, 10, 40, [&](int x, int y, float coverage) {
      EXPECT_GE(x, 9) << line;
      EXPECT_LE(x, 10 + width + 1) << line;
      EXPECT_GE(y, 40 - 20) << line;
      EXPECT_LE(y, 40 + 6) << line;
      EXPECT_GT(coverage, 0.0f);
      EXPECT_LE(coverage, 1.0f);
      sum += coverage;
    }, bold);
    return sum;
  };
  const double word = ink("level", false);
  EXPECT_GT(word, 20);
  EXPECT_GT(ink("level number", false), word * 1.5);
  EXPECT_GT(ink("level", true), word);
  EXPECT_LT(text.Width("il", 20), text.Width("MW", 20));
}

TEST(Chart, WritesThePictureOrSaysItCannot) {
  // The process id keeps simultaneous runs off each other's file.
  const fs::path file = fs::temp_directory_path() / ("decant-chart-" + std::to_string(getpid()) + ".png");
  EXPECT_FALSE(WriteCurvePng({}, file)) << "no levels, no picture";
  EXPECT_FALSE(WriteCurvePng({Figures(1, 4), Figures(2, 6)}, fs::temp_directory_path() / "no-such-dir" / "c.png"));
  ASSERT_TRUE(WriteCurvePng({Figures(1, 4), Figures(2, 6)}, file));
  EXPECT_GT(fs::file_size(file), 1000u);
  fs::remove(file);
}

}  // namespace
