#include "tools/levels/Chart.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <climits>
#include <cstdint>
#include <span>

#include "platform/render/Bitmap.h"
#include "platform/render/PngFile.h"

namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 520;
constexpr int kMargin = 20;
constexpr int kMeanOver = 25;
constexpr double kBreatherShare = 0.8;

using Rgb = std::array<uint8_t, 3>;
constexpr Rgb kBackground{255, 255, 255};
constexpr Rgb kGrid{225, 225, 225};
constexpr Rgb kPourDots{175, 195, 235};
constexpr Rgb kPours{30, 80, 190};
constexpr Rgb kColourDots{250, 210, 160};
constexpr Rgb kColours{225, 120, 0};
constexpr Rgb kTubeDots{170, 220, 180};
constexpr Rgb kTubes{20, 140, 60};
constexpr Rgb kEmptyDots{240, 170, 170};
constexpr Rgb kEmpty{200, 30, 30};

class Canvas {
 public:
  Canvas(size_t levels, double top) : _levels(std::max<size_t>(levels, 2)), _top(top),
                                      _pixels(static_cast<size_t>(kWidth * kHeight), kBackground) {}

  int X(size_t index) const {
    return kMargin + static_cast<int>(static_cast<double>(index) * (kWidth - 2 * kMargin) / static_cast<double>(_levels - 1));
  }
  int Y(double value) const {
    return kHeight - kMargin - static_cast<int>(value * (kHeight - 2 * kMargin) / _top);
  }
  void Dot(int x, int y, Rgb colour, int radius) {
    for (int dy = -radius; dy <= radius; ++dy) {
      for (int dx = -radius; dx <= radius; ++dx) {
        Set(x + dx, y + dy, colour);
      }
    }
  }
  void Line(int x0, int y0, int x1, int y1, Rgb colour) {
    const int steps = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1});
    for (int s = 0; s <= steps; ++s) {
      Dot(x0 + (x1 - x0) * s / steps, y0 + (y1 - y0) * s / steps, colour, 1);
    }
  }
  void Grid(size_t everyLevels, double everyValue) {
    for (size_t i = 0; i < _levels; i += everyLevels) {
      for (int y = kMargin; y < kHeight - kMargin; ++y) Set(X(i), y, kGrid);
    }
    for (double v = 0; v <= _top; v += everyValue) {
      for (int x = kMargin; x < kWidth - kMargin; ++x) Set(x, Y(v), kGrid);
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
  std::vector<Rgb> _pixels;
};

// One figure of every level, plotted as light dots with a strong running mean over them.
template <typename Figure>
void Plot(Canvas& canvas, const std::vector<LevelFigures>& levels, Rgb dots, Rgb mean, Figure figure) {
  std::vector<double> means(levels.size());
  for (size_t i = 0; i < levels.size(); ++i) {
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
  size_t top = 20;
  for (const LevelFigures& level : levels) top = std::max(top, level.pours + 2);
  Canvas canvas(levels.size(), static_cast<double>(top));
  canvas.Grid(100, 5);
  Plot(canvas, levels, kPourDots, kPours, [](const LevelFigures& l) { return double(l.pours); });
  Plot(canvas, levels, kTubeDots, kTubes, [](const LevelFigures& l) { return double(l.tubes); });
  Plot(canvas, levels, kColourDots, kColours, [](const LevelFigures& l) { return double(l.colours); });
  Plot(canvas, levels, kEmptyDots, kEmpty, [](const LevelFigures& l) { return double(l.emptyTubes); });
  return canvas.Write(file);
}

std::string CurveTable(const std::vector<LevelFigures>& levels, int groupSize) {
  std::string table =
      "| levels | colours | tubes | empty tubes | pours (mean) | pours (max) | breathers | spare tubes | long run on "
      "top | buried colour |\n"
      "|---|---|---|---|---|---|---|---|---|---|\n";
  const auto group = static_cast<size_t>(std::max(1, groupSize));
  for (size_t from = 0; from < levels.size(); from += group) {
    table += GroupRow(std::span(levels).subspan(from, std::min(group, levels.size() - from)));
  }
  return table;
}
