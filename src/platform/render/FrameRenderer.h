#pragma once
// Draws the engine's current frame with the GL context that is current: every camera's
// world (sprites with their materials, liquids, masks, lines) in drawing order, then the
// canvases of the UI on top. Needs a live Engine and a current GLES 2 context.
//
// The frame is first recorded as quads, then compared with the last one drawn: only the
// pixels that changed are drawn again, into a kept frame that Present copies to the
// window, or straight into the window's framebuffer where that keeps its pixels from one
// frame to the next. A frame in which nothing moved draws nothing. The cheap plain program draws
// what needs nothing more; a picture that covers the whole view hides all drawn before
// it, which is then not drawn at all, and is itself drawn once into a texture of its own
// that each redraw copies from.

#include <memory>
#include <string>

#include "platform/render/Batcher.h"
#include "platform/render/DrawList.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/FrameDamage.h"
#include "platform/render/FrameTarget.h"
#include "platform/render/SpriteGeometry.h"
#include "platform/render/SpriteProgram.h"
#include "platform/render/TextLayoutCache.h"
#include "platform/render/TextureAtlas.h"

class Camera;
class Canvas;
class GameObject;
class RectTransform;
class Transform;
struct UiPlacement;

struct FrameStats {
  int drawCalls = 0;  // of the last frame drawn
  int quads = 0;
  PixelRect redrawn;  // the pixels it drew again; empty when nothing had changed
};

class FrameRenderer {
 public:
  FrameRenderer();
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  // Sets up the GL objects and takes the baked font (FontAtlas::Load, which needs no GL
  // and so can run while the window opens); false when the GL refuses the shader.
  bool Create(FontAtlas font);
  // Brings the kept frame of `pixelWidth` x `pixelHeight` up to date with the engine's
  // (its screen size maps onto it, so a high-DPI window just gets more pixels); answers
  // whether anything changed.
  bool Render(int pixelWidth, int pixelHeight);
  // Copies the kept frame to the current context's own framebuffer (nothing to do when
  // the frame is kept there).
  void Present();
  // Keeps the frame in the current context's own framebuffer instead of a texture: for a
  // window that keeps its back buffer's pixels between frames (it shows a part of it
  // instead of swapping), so that only what changed is drawn and nothing is copied.
  void KeepFrameInWindow(bool inWindow);
  // Forgets what the kept frame holds: the next Render draws every pixel.
  void Invalidate() { _invalid = true; }
  // The kept frame's pixels (opaque, bottom row first).
  Bitmap ReadPixels() const;

  const FrameStats& stats() const { return _stats; }

 private:
  void DrawWorld(const Camera& camera);
  void DrawSprite(const SpriteRenderer& sprite, int group);
  bool BindFrame(int width, int height, bool& ok);
  void DrawBase(bool redrawAll, int width, int height);
  bool CoversView(const Vertex quad[4]) const;
  void DrawSymbols(const Placement& at, float fillAmount, float scaleRotate, const Color bands[4]);
  void DrawMark(const std::string& sprite, const Placement& at);
  void DrawLine(const LineRenderer& line);
  void DrawCanvas(const Canvas& canvas);
  void DrawUiTree(const Transform& transform, const Canvas& canvas, const UiPlacement& place);
  void DrawUiObject(const RectTransform& rect, const UiPlacement& place);

  SpriteProgram _plain;
  SpriteProgram _liquid;
  SpriteProgram _full;
  SpriteProgram _text;
  ShadingPrograms _programs{&_plain, &_liquid, &_full, &_text};
  Batcher _batcher;
  FrameDamage _damage;
  FrameTarget _target;
  bool _inWindow = false;  // the frame is kept in the window's framebuffer, of this size:
  int _windowWidth = 0;
  int _windowHeight = 0;
  // The picture under everything (the first quad, when one covers the whole view): drawn
  // once into its own frame and copied from there, as long as it stays the same.
  bool _hasBase = false;
  Batcher _baseBatcher;
  FrameTarget _baseTarget;
  Vertex _baseDrawn[4];
  DrawState _baseDrawnState;
  bool _baseValid = false;
  Color _clearColor;
  unsigned _atlasRevision = 0;
  bool _invalid = true;
  TextureAtlas _atlas;
  FontAtlas _font;
  TextLayoutCache _textLayouts;  // for `_font` only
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
