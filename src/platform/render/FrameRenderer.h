#pragma once
// Draws the engine's current frame with the GL context that is current: every camera's
// world (sprites with their materials, liquids, masks, lines) in drawing order, then the
// canvases of the UI on top. Needs a live Engine and a current GLES 2 context.

#include <memory>

#include "platform/render/Batcher.h"
#include "platform/render/DrawList.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/SpriteGeometry.h"
#include "platform/render/SpriteProgram.h"
#include "platform/render/TextureAtlas.h"

class Camera;
class Canvas;
class GameObject;
class Transform;

struct FrameStats {
  int drawCalls = 0;  // of the last frame
  int quads = 0;
};

class FrameRenderer {
 public:
  FrameRenderer();
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  // Sets up the GL objects and the font; false when the GL refuses the shader.
  bool Create();
  // Draws one frame into the current framebuffer of `pixelWidth` x `pixelHeight` (the
  // engine's screen size maps onto it, so a high-DPI window just gets more pixels).
  void Render(int pixelWidth, int pixelHeight);
  // The framebuffer's pixels after Render (opaque, bottom row first).
  Bitmap ReadPixels(int pixelWidth, int pixelHeight) const;

  const FrameStats& stats() const { return _stats; }

 private:
  void DrawWorld(const Camera& camera);
  void DrawSprite(const SpriteRenderer& sprite, int group);
  void DrawSymbols(const Placement& at, float fillAmount, float scaleRotate, const Color bands[4]);
  void DrawLine(const LineRenderer& line);
  void DrawCanvas(const Canvas& canvas);
  void DrawUiTree(Transform& transform, const Canvas& canvas);
  void DrawUiObject(GameObject& object);

  SpriteProgram _program;
  Batcher _batcher;
  TextureAtlas _atlas;
  FontAtlas _font;
  DrawList _drawList;
  std::vector<GameObject*> _roots;
  std::vector<Camera*> _cameras;
  std::vector<Canvas*> _canvases;
  SpriteArt _white;
  SpriteArt _stream;
  AtlasRegion _whiteRegion;
  AtlasRegion _streamRegion;
  AtlasRegion _fontRegions[2];
  FrameStats _stats;
  bool _created = false;
};
