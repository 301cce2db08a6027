#pragma once
// A real level scene drawn with the game's own art and packaged settings (palette, tube
// templates, pour curves), on a headless engine, for tests and benchmarks that look at
// pictures of the board. Pictures come from the offscreen GL context, no display needed.

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/audio/HeadlessAudio.h"
#include "platform/engine/Color.h"
#include "platform/engine/Vector.h"
#include "platform/render/Bitmap.h"
#include "state/Level.h"

class Engine;
class LevelManager;
class ScopedServices;
class TubeController;

class BoardScene {
 public:
  using Columns = std::vector<std::vector<int32_t>>;

  // `assetsDir` holds the packaged settings and catalogues.
  explicit BoardScene(const std::filesystem::path& assetsDir);
  ~BoardScene();

  // Loads the level scene with these columns and runs its first frames.
  LevelManager& Start(const Columns& columns, int32_t levelNo = 20);
  void Frames(int count);
  // Taps tube `from`, then tube `to`, as a player would.
  void Pour(int from, int to);

  LevelManager& board() const;
  TubeController& Tube(int index) const;
  // The screen pixel (origin lower left) of a world point, through the board camera.
  Vector2 ToScreen(Vector3 world) const;

 private:
  std::filesystem::path _dir;
  HeadlessAudio _audio;
  std::unique_ptr<ScopedServices> _services;
  std::unique_ptr<Engine> _engine;
};

// The straight-alpha colour of a pixel.
Color PixelAt(const Bitmap& picture, Vector2 screen);
// The palette index whose colour best explains the pixel, allowing for the liquid's round
// shading (a darker factor) and the glass's faint white in front of it.
int NearestLiquid(Color pixel, const std::vector<Color>& palette, float* residual = nullptr);
