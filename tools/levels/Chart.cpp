/*
 * Turns the measured figures of a level sequence into a picture and a Markdown table.
 * WriteCurvePng picks the vertical scale and then paints one Canvas in layers, grid first and
 * title last; later layers cover earlier ones, so the order of the calls decides what stays
 * visible. The canvas works with row 0 at the top and is turned over only when it is written out.
 * CurveTable needs no canvas: it cuts the same list into groups and has GroupRow format each one.
 */
#include "tools/levels/Chart.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <climits>
#include <cmath>
#include <string_view>
#include <cstdint>
#include <span>

#include "platform/render/Bitmap.h"
#include "platform/render/PngFile.h"
#include "tools/levels/ChartText.h"
#include "tools/levels/LevelPlan.h"

namespace {

constexpr int kWidth = 1400;
constexpr int kHeight = 720;
// The plotting area inside the picture; the rest holds the title, axes and labels.
constexpr int kLeft = 96;
constexpr int kRight = kWidth - 30;
constexpr int kTop = 78;
constexpr int kBottom = kHeight - 78;
// Odd, so the window is the level itself and 12 on either side.
constexpr int kMeanOver = 25;
constexpr double kBreatherShare = 0.8;
constexpr size_t kTickLevels = 100;
// A multiple of kTickLevels, as labels are considered only at ticks; kLabelUnits and kTickUnits
// are tied in the same way.
constexpr size_t kLabelLevels = 200;
constexpr int kTickUnits = 5;
constexpr int kLabelUnits = 10;

using Rgb = std::array<uint8_t, 3>;
constexpr Rgb kBackground{255, 255, 255};
constexpr Rgb kGrid{228, 228, 228};
constexpr Rgb kInk{40, 40, 48};
constexpr Rgb kMark{120, 120, 130};
constexpr Rgb kPourDots{175, 195, 235};
constexpr Rgb kPours{30, 80, 190};
constexpr Rgb kColourDots{250, 210, 160};
constexpr Rgb kColours{225, 120, 0};
constexpr Rgb kTubeDots{170, 220, 180};
constexpr Rgb kTubes{20, 140, 60};
constexpr Rgb kEmptyDots{240, 170, 170};
constexpr Rgb kEmpty{200, 30, 30};

// An RGB picture in memory that also maps level indexes and figures to pixels. Drawing outside its
// edges is dropped, so callers need not clip.
class Canvas {
 public:
  // At least two levels, because X divides by the count less one; a lone level then sits on the
  // left axis. `top` must be above zero, as Y divides by it.
  Canvas(size_t levels, double top) : _levels(std::max<size_t>(levels, 2)), _top(top),
                                      _pixels(static_cast<size_t>(kWidth * kHeight), kBackground) {}

  size_t levels() const { return _levels; }
  double top() const { return _top; }
  // Index 0 lands on kLeft (96) and the last one on kRight (1370). With more levels than pixels
  // between, neighbours share a column.
  int X(size_t index) const {
    return kLeft + static_cast<int>(static_cast<double>(index) * (kRight - kLeft) / static_cast<double>(_levels - 1));
  }
  // Larger values go up the picture, towards smaller rows: with top 20, the value 10 gives 642 -
  // 10 * 564 / 20 = 360.
  int Y(double value) const { return kBottom - static_cast<int>(value * (kBottom - kTop) / _top); }
  // A square rather than a disc: radius 1 fills 3 x 3 pixels, radius 0 a single one.
  void Dot(int x, int y, Rgb colour, int radius) {
    for (int dy = -radius; dy <= radius; ++dy) {
      for (int dx = -radius; dx <= radius; ++dx) {
        Set(x + dx, y + dy, colour);
      }
    }
  }
  void Line(int x0, int y0, int x1, int y1, Rgb colour, int radius = 1) {
    // One step per pixel of the longer direction leaves no gaps. From (0,0) to (4,2) that is 4
    // steps with y running 0, 0, 1, 1, 2. The minimum of 1 avoids dividing by zero when both ends
    // meet.
    const int steps = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1});
    for (int s = 0; s <= steps; ++s) {
      Dot(x0 + (x1 - x0) * s / steps, y0 + (y1 - y0) * s / steps, colour, radius);
    }
  }
  // Both corners are included.
  void Rect(int x0, int y0, int x1, int y1, Rgb colour) {
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) Set(x, y, colour);
    }
  }
  // `colour` laid over the pixel by `coverage` (0..1).
  void Blend(int x, int y, Rgb colour, float coverage) {
    if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return;
    Rgb& pixel = _pixels[static_cast<size_t>(y * kWidth + x)];
    for (size_t c = 0; c < 3; ++c) {
      // The difference is taken as an int, so a darker colour gives a negative step instead of
      // wrapping. Ink 40 at coverage 0.5 over white 255 gives 147.5, rounded to 148.
      pixel[c] = static_cast<uint8_t>(std::lround(pixel[c] + (colour[c] - pixel[c]) * std::clamp(coverage, 0.0f, 1.0f)));
    }
  }
  // Uses the same steps as the ticks in Axes, so each grid line meets its tick.
  void Grid() {
    for (size_t i = 0; i < _levels; i += kTickLevels) {
      for (int y = kTop; y < kBottom; ++y) Set(X(i), y, kGrid);
    }
    for (int v = 0; v <= _top; v += kTickUnits) {
      for (int x = kLeft; x < kRight; ++x) Set(x, Y(v), kGrid);
    }
  }
  bool Write(const std::filesystem::path& file) const {
    Bitmap bitmap = Bitmap::Blank(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const Rgb& colour = _pixels[static_cast<size_t>(y) * kWidth + x];
        std::uint8_t* pixel = bitmap.Pixel(x, kHeight - 1 - y);  // the canvas's row 0 is the top
        pixel[0] = colour[0];
        pixel[1] = colour[1];
        pixel[2] = colour[2];
        pixel[3] = 255;
      }
    }
    return WritePng(file.string(), bitmap);
  }

 private:
  void Set(int x, int y, Rgb colour) {
    if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) {
      _pixels[static_cast<size_t>(y * kWidth + x)] = colour;
    }
  }
  size_t _levels;
  double _top;
  // Row after row from the top, indexed y * kWidth + x.
  std::vector<Rgb> _pixels;
};

// Text on the canvas: left end at x, baseline at y; `anchor` 0 left, 0.5 centred, 1 right.
void Label(Canvas& canvas, const ChartText& text, std::string_view line, float size, int x, int y, Rgb colour,
           double anchor = 0, bool bold = false) {
  const int left = x - static_cast<int>(anchor * text.Width(line, size, bold));
  text.Draw(line, size, left, y, [&](int px, int py, float c) { canvas.Blend(px, py, colour, c); }, bold);
}

// Text turned a quarter left, reading upwards, centred on (x, y); x is its baseline.
void UpwardLabel(Canvas& canvas, const ChartText& text, std::string_view line, float size, int x, int y, Rgb colour) {
  const int half = text.Width(line, size) / 2;
  // The line is set at the origin and each pixel is turned: moving along the text goes up the
  // picture, and height above the baseline (negative py) goes left. A text 100 wide centred on row
  // 360 runs from row 410 up to 310.
  text.Draw(line, size, 0, 0, [&](int px, int py, float c) { canvas.Blend(x + py, y + half - px, colour, c); });
}

void Axes(Canvas& canvas, const ChartText& text, const std::vector<LevelFigures>& levels) {
  canvas.Line(kLeft, kBottom, kRight, kBottom, kInk, 0);
  canvas.Line(kLeft, kTop, kLeft, kBottom, kInk, 0);
  for (size_t i = 0; i < canvas.levels(); i += kTickLevels) {
    canvas.Line(canvas.X(i), kBottom, canvas.X(i), kBottom + 6, kInk, 0);
    // The label is the level's own number, not its index, since a sequence may start elsewhere
    // than 1. The size check is there because the canvas can count more levels than the list
    // holds.
    if (i % kLabelLevels == 0 && i < levels.size()) {
      Label(canvas, text, std::to_string(levels[i].no), 15, canvas.X(i), kBottom + 26, kInk, 0.5);
    }
  }
  for (int v = 0; v <= canvas.top(); v += kTickUnits) {
    canvas.Line(kLeft - 6, canvas.Y(v), kLeft, canvas.Y(v), kInk, 0);
    if (v % kLabelUnits == 0) Label(canvas, text, std::to_string(v), 15, kLeft - 12, canvas.Y(v) + 5, kInk, 1);
  }
  Label(canvas, text, "level number", 17, (kLeft + kRight) / 2, kHeight - 22, kInk, 0.5);
  UpwardLabel(canvas, text, "per level: pours, or tubes / colours on the board", 17, 30, (kTop + kBottom) / 2, kInk);
}

struct LegendEntry {
  Rgb colour;
  const char* text;
};

void Legend(Canvas& canvas, const ChartText& text) {
  constexpr std::array<LegendEntry, 4> entries{{
      {kPours, "fewest pours (the shortest solution, = par)"},
      {kTubes, "tubes at the start"},
      {kColours, "colours"},
      {kEmpty, "empty tubes at the start"},
  }};
  const int x = kLeft + 18, y = kTop + 14, width = 430, row = 24;
  // One row more than there are entries, for the note on dots and lines at the foot: 18 + 24 * 5 =
  // 138 pixels high.
  canvas.Rect(x, y, x + width, y + 18 + row * static_cast<int>(entries.size() + 1), {250, 250, 252});
  for (size_t i = 0; i < entries.size(); ++i) {
    const int baseline = y + 24 + row * static_cast<int>(i);
    canvas.Line(x + 12, baseline - 5, x + 46, baseline - 5, entries[i].colour, 1);
    Label(canvas, text, entries[i].text, 15, x + 56, baseline, kInk);
  }
  Label(canvas, text, "dots: each level; lines: mean over 25 levels", 14,
        x + 12, y + 24 + row * static_cast<int>(entries.size()), kMark);
}

// A dashed upright line at the first level whose plan aims at a number of pours.
void AimedFromMark(Canvas& canvas, const ChartText& text, const std::vector<LevelFigures>& levels) {
  // Looked up by level number; a sequence without that level simply gets no mark.
  const auto found = std::find_if(levels.begin(), levels.end(), [](const LevelFigures& l) { return l.no == kAimedFrom; });
  if (found == levels.end()) return;
  const int x = canvas.X(static_cast<size_t>(found - levels.begin()));
  // Each dash fills 5 rows (y to y + 4) and the next starts 10 rows on.
  for (int y = kTop; y < kBottom; y += 10) canvas.Line(x, y, x, y + 4, kMark, 0);
  Label(canvas, text, "from " + std::to_string(kAimedFrom) + ": boards aimed at a rising number of pours", 14,
        x + 8, kTop + 16, kMark);
}

// One figure of every level, plotted as light dots with a strong running mean over them.
template <typename Figure>
void Plot(Canvas& canvas, const std::vector<LevelFigures>& levels, Rgb dots, Rgb mean, Figure figure) {
  // The means are kept so the line can be drawn in a second pass, after all the dots, and stay on
  // top of them.
  std::vector<double> means(levels.size());
  for (size_t i = 0; i < levels.size(); ++i) {
    // The window is cut off at the ends of the list, and the sum is divided by what is left of it:
    // index 0 averages levels 0..12, 13 of them, while index 20 averages the full 25, 8..32.
    // Testing `i` first keeps the unsigned subtraction from wrapping.
    const size_t from = i >= kMeanOver / 2 ? i - kMeanOver / 2 : 0;
    const size_t to = std::min(levels.size(), i + kMeanOver / 2 + 1);
    double sum = 0;
    for (size_t k = from; k < to; ++k) sum += figure(levels[k]);
    means[i] = sum / static_cast<double>(to - from);
    canvas.Dot(canvas.X(i), canvas.Y(figure(levels[i])), dots, 1);
  }
  for (size_t i = 1; i < levels.size(); ++i) {
    canvas.Line(canvas.X(i - 1), canvas.Y(means[i - 1]), canvas.X(i), canvas.Y(means[i]), mean);
  }
}

// Smallest and largest of one figure over a group of levels.
struct Extent {
  // Starts inside out, so the first Add sets both ends; the values mean nothing before that.
  int low = INT32_MAX;
  int high = INT32_MIN;
  void Add(int value) { low = std::min(low, value), high = std::max(high, value); }
};

// One table row; a breather is a level with fewer than 80 % of the group's mean pours.
std::string GroupRow(std::span<const LevelFigures> group) {
  Extent colours, tubes, empty, pours;
  double sum = 0;
  long spare = 0, run = 0, buried = 0;
  for (const LevelFigures& level : group) {
    colours.Add(level.colours), tubes.Add(level.tubes), empty.Add(level.emptyTubes);
    pours.Add(static_cast<int>(level.pours));
    sum += static_cast<double>(level.pours);
    spare += level.spareTubes, run += level.longRunOnTop, buried += level.buriedColour;
  }
  const double mean = sum / static_cast<double>(group.size());
  // Needs the finished mean, hence a second pass. With a mean of 20 the bound is 16: a level of 15
  // pours counts, one of 16 does not.
  const auto breathers = std::count_if(group.begin(), group.end(), [&](const LevelFigures& level) {
    return static_cast<double>(level.pours) < kBreatherShare * mean;
  });
  char row[256];
  std::snprintf(row, sizeof row, "| %d-%d | %d-%d | %d-%d | %d-%d | %.1f | %d | %ld | %ld | %ld | %ld |\n",
                group.front().no, group.back().no, colours.low, colours.high, tubes.low, tubes.high, empty.low,
                empty.high, mean, pours.high, static_cast<long>(breathers), spare, run, buried);
  return row;
}

}  // namespace

bool WriteCurvePng(const std::vector<LevelFigures>& levels, const std::filesystem::path& file) {
  ChartText text;
  // The emptiness check also guards the front() and back() calls for the title.
  if (levels.empty() || !text.Load()) return false;
  size_t top = 20;
  // Two units of headroom above the hardest level, and never a scale shorter than 20.
  for (const LevelFigures& level : levels) top = std::max(top, level.pours + 2);
  // Rounded up to a whole tick so the scale ends on a grid line: 31 pours need 33, which becomes
  // 35.
  top = (top + kTickUnits - 1) / kTickUnits * kTickUnits;
  Canvas canvas(levels.size(), static_cast<double>(top));
  canvas.Grid();
  Plot(canvas, levels, kPourDots, kPours, [](const LevelFigures& l) { return double(l.pours); });
  Plot(canvas, levels, kTubeDots, kTubes, [](const LevelFigures& l) { return double(l.tubes); });
  Plot(canvas, levels, kColourDots, kColours, [](const LevelFigures& l) { return double(l.colours); });
  Plot(canvas, levels, kEmptyDots, kEmpty, [](const LevelFigures& l) { return double(l.emptyTubes); });
  AimedFromMark(canvas, text, levels);
  Axes(canvas, text, levels);
  // Comes after the plots because its filled box must cover any curve behind it.
  Legend(canvas, text);
  const std::string title = "decant: how hard levels " + std::to_string(levels.front().no) + "-" +
                            std::to_string(levels.back().no) + " are";
  Label(canvas, text, title, 24, kWidth / 2, 44, kInk, 0.5, true);
  return canvas.Write(file);
}

std::string CurveTable(const std::vector<LevelFigures>& levels, int groupSize) {
  std::string table =
      "| levels | colours | tubes | empty tubes | pours (mean) | pours (max) | breathers | spare tubes | long run on "
      "top | buried colour |\n"
      "|---|---|---|---|---|---|---|---|---|---|\n";
  // A size below 1 would never move the loop on, so it counts as 1.
  const auto group = static_cast<size_t>(std::max(1, groupSize));
  for (size_t from = 0; from < levels.size(); from += group) {
    // The last group takes what remains: 250 levels in groups of 100 give rows of 100, 100 and 50.
    // An empty list leaves just the heading.
    table += GroupRow(std::span(levels).subspan(from, std::min(group, levels.size() - from)));
  }
  return table;
}
