// decant-icons DIR SIZE...: writes the game's icon, drawn by its own art at each size, as
// DIR/<size>x<size>/apps/decant.png (the layout of the desktop's hicolor icon theme).
// The build runs it; the install copies DIR into share/icons/hicolor.
#include <charconv>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/art/AppIcon.h"
#include "platform/render/PngFile.h"

namespace {

constexpr int kLargestIcon = 1024;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: decant-icons DIR SIZE...\n";
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string text = argv[i];
    int size = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (error != std::errc() || end != text.data() + text.size() || size < 1 || size > kLargestIcon) {
      std::cerr << "decant-icons: a size is a whole number of pixels from 1 to 1024, not " << text << "\n";
      return 2;
    }
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    std::filesystem::create_directories(dir / name / "apps");
    if (!WritePng((dir / name / "apps" / "decant.png").string(), PaintAppIcon(size))) {
      std::cerr << "decant-icons: cannot write the " << name << " icon under " << dir << "\n";
      return 1;
    }
  }
  return 0;
}
