#include "platform/render/FrameRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/RegistrySystem.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SpriteMask.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Text.h"
#include "platform/engine/UiPlacement.h"
#include "platform/render/ColorSymbols.h"
#include "platform/render/ShaderNames.h"
#include "platform/render/SpriteGeometry.h"
#include "platform/render/UiGeometry.h"
#include "platform/services/Log.h"

namespace {

constexpr Color kNoCameraColor{0.12f, 0.16f, 0.3f, 1};
constexpr Color kCoverColor{0.32f, 0.36f, 0.46f, 1};  // hidden layers of challenge mode
// The liquid's layer bands in the sprite's own units: the default FillTubes of the settings.
constexpr float kBandBottom = -0.5f;
constexpr float kBandHeight = 0.21f;
constexpr float kStreamMarkScale = 0.7f;  // a stream's mark against the same mark on a full-size tube

// A small white square: plain rectangles of the UI are drawn with its middle.
SpriteArt WhitePicture() {
  SpriteArt art{Bitmap::Blank(8, 8), 100, {0.5f, 0.5f}, {}};
  std::fill(art.bitmap.rgba.begin(), art.bitmap.rgba.end(), 255);
  return art;
}

// The cross-section of a stream of liquid: soft edges, a brighter core.
SpriteArt StreamPicture() {
  SpriteArt art{Bitmap::Blank(32, 4), 100, {0.5f, 0.5f}, {}};
  for (int x = 0; x < 32; ++x) {
    const float t = std::fabs((x + 0.5f) / 16.0f - 1.0f);
    const float alpha = std::clamp((1.0f - t) * 3.0f, 0.0f, 1.0f);
    const float light = 0.85f + 0.15f * std::clamp(1.0f - std::fabs(t - 0.35f) * 4.0f, 0.0f, 1.0f);
    for (int y = 0; y < 4; ++y) {
      std::uint8_t* px = art.bitmap.Pixel(x, y);
      px[0] = px[1] = px[2] = static_cast<std::uint8_t>(255 * light * alpha);
      px[3] = static_cast<std::uint8_t>(255 * alpha);
    }
  }
  return art;
}

AtlasRegion Inset(AtlasRegion region, float by) {  // the middle of a region, away from its filtered edge
  const float du = (region.u1 - region.u0) * by, dv = (region.v1 - region.v0) * by;
  region.u0 += du;
  region.u1 -= du;
  region.v0 += dv;
  region.v1 -= dv;
  return region;
}

Placement PlacementOf(const Transform& t) { return {t.position(), t.rotationZ(), t.lossyScale()}; }

Projection CameraProjection(const Camera& camera) {
  const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
  const float size = std::max(camera.orthographicSize, 1e-4f);
  const Vector3 at = camera.transform().position();
  const float sx = 1.0f / (size * aspect), sy = 1.0f / size;
  return {sx, sy, -at.x * sx, -at.y * sy};
}

Projection ScreenProjection() {
  const float sx = 2.0f / static_cast<float>(Screen::width()), sy = 2.0f / static_cast<float>(Screen::height());
  return {sx, sy, -1.0f, -1.0f};
}

// A stable sort that needs no scratch memory (std::stable_sort allocates); the lists of
// cameras and canvases are short.
template <class T, class Less>
void SortInPlace(std::vector<T>& items, Less less) {
  for (std::size_t i = 1; i < items.size(); ++i) {
    for (std::size_t j = i; j > 0 && less(items[j], items[j - 1]); --j) {
      std::swap(items[j], items[j - 1]);
    }
  }
}

// The visible part of a liquid lies below its fill level (a little more for the edge):
// the quad of an upright tube is cut there, so the empty glass above costs nothing.
constexpr float kFillMargin = 0.01f;

}  // namespace

FrameRenderer::FrameRenderer() {
  _roots.reserve(256);
  _cameras.reserve(16);
  _canvases.reserve(64);
}

FrameRenderer::~FrameRenderer() {
  if (_created) {
    _batcher.Destroy();
    _baseBatcher.Destroy();
    _plain.Destroy();
    _liquid.Destroy();
    _full.Destroy();
    _text.Destroy();
  }
}

bool FrameRenderer::Create(FontAtlas font) {
  if (!_plain.Create(EShading::Plain) || !_liquid.Create(EShading::Liquid) || !_full.Create(EShading::Full) ||
      !_text.Create(EShading::Text) ||
      !_batcher.Create() || !_baseBatcher.Create()) {
    return false;
  }
  _liquid.Bind();
  _liquid.SetBands(kBandBottom, kBandHeight);
  _full.Bind();
  _full.SetBands(kBandBottom, kBandHeight);
  _full.SetCoverColor(kCoverColor);
  _created = true;
  _white = WhitePicture();
  _stream = StreamPicture();
  _whiteRegion = Inset(_atlas.Add("builtin/white", &_white), 0.4f);
  _streamRegion = Inset(_atlas.Add("builtin/stream", &_stream), 0.0f);
  _font = std::move(font);
  if (_font.loaded()) {
    const auto faces = _atlas.AddFaces(_font.Picture(false), _font.Picture(true));
    _fontRegions[0] = faces[0];
    _fontRegions[1] = faces[1];
    _font.DropPictures();  // 2 MB of glyph pixels; the atlas page has them
  }
  return true;
}

bool FrameRenderer::Render(int pixelWidth, int pixelHeight) {
  const auto& cameras = Engine::Current().registry().cameras.items();
  _cameras.assign(cameras.begin(), cameras.end());
  SortInPlace(_cameras, [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  const Color clear = _cameras.empty() ? kNoCameraColor : _cameras.front()->backgroundColor;

  _batcher.Begin();
  _hasBase = false;
  _roots.clear();
  CollectRootObjects(_roots);
  _drawList.Build(_roots);
  for (const Camera* camera : _cameras) {
    DrawWorld(*camera);
  }
  const auto& canvases = Engine::Current().registry().canvases.items();
  _canvases.assign(canvases.begin(), canvases.end());
  SortInPlace(_canvases, [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  _batcher.SetProjection(ScreenProjection());
  for (const Canvas* canvas : _canvases) {
    DrawCanvas(*canvas);
  }
  _textLayouts.DropUnused();

  bool ok = true;
  const bool resized = BindFrame(pixelWidth, pixelHeight, ok);
  if (!ok) {
    Log::Error("render: the kept frame's framebuffer is incomplete");
    return false;
  }
  const bool redrawAll = resized || _invalid || _atlas.revision() != _atlasRevision || !(clear == _clearColor);
  _invalid = false;
  _atlasRevision = _atlas.revision();
  _clearColor = clear;
  const PixelRect dirty = _damage.Update(_batcher, pixelWidth, pixelHeight, redrawAll);
  _stats.redrawn = dirty;
  if (dirty.empty()) return false;

  glViewport(0, 0, pixelWidth, pixelHeight);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // premultiplied alpha throughout
  if (_hasBase) DrawBase(redrawAll, pixelWidth, pixelHeight);
  glEnable(GL_SCISSOR_TEST);
  glScissor(dirty.x0, dirty.y0, dirty.x1 - dirty.x0, dirty.y1 - dirty.y0);
  if (_hasBase) {
    _baseTarget.CopyToBound(_plain, dirty.x0, dirty.y0, dirty.x1, dirty.y1);
  } else {
    // In whole steps of 1/255: a clear of part of the framebuffer and one of all of it
    // round a value between two steps alike only then (llvmpipe's two paths do not).
    const auto step = [](float v) { return std::round(std::clamp(v, 0.0f, 1.0f) * 255.0f) / 255.0f; };
    glClearColor(step(clear.r), step(clear.g), step(clear.b), 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // The scissor's rectangle in clip space, a pixel wider all round: what lies wholly
  // outside it draws nothing.
  const float toClipX = 2.0f / static_cast<float>(pixelWidth), toClipY = 2.0f / static_cast<float>(pixelHeight);
  const ClipRect within{(dirty.x0 - 1) * toClipX - 1, (dirty.y0 - 1) * toClipY - 1, (dirty.x1 + 1) * toClipX - 1,
                        (dirty.y1 + 1) * toClipY - 1};
  _batcher.Draw(_programs, _hasBase ? 1 : 0, within);
  glDisable(GL_SCISSOR_TEST);
  _stats.drawCalls = _batcher.drawCalls();
  _stats.quads = _batcher.quads();
  return true;
}

void FrameRenderer::Present() {
  if (!_inWindow) _target.Present(_plain);
}

void FrameRenderer::KeepFrameInWindow(bool inWindow) {
  _inWindow = inWindow;
  _invalid = true;  // the next frame is drawn whole where it is now kept
}

// Binds the framebuffer the frame is kept in; answers whether its size changed (its
// pixels are then lost).
bool FrameRenderer::BindFrame(int width, int height, bool& ok) {
  if (!_inWindow) return _target.Bind(width, height, ok);
  ok = true;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  const bool resized = width != _windowWidth || height != _windowHeight;
  _windowWidth = width;
  _windowHeight = height;
  return resized;
}

// Brings the base picture's own frame up to date (it is drawn whole, without blending,
// only when it changed) and binds the kept frame again.
void FrameRenderer::DrawBase(bool redrawAll, int width, int height) {
  const Vertex* quad = _batcher.vertices().data();
  const DrawState& state = _batcher.batches().front().state;
  bool ok = true;
  const bool resized = _baseTarget.Bind(width, height, ok);
  const bool same = _baseValid && !resized && !redrawAll && state == _baseDrawnState &&
                    std::memcmp(quad, _baseDrawn, sizeof _baseDrawn) == 0;
  if (ok && !same) {
    _baseBatcher.Begin();
    _baseBatcher.SetProjection(state.projection);
    std::copy(quad, quad + 4, _baseBatcher.AddQuad(state.texture, state.shading, false));
    _baseBatcher.Draw(_programs);
    std::copy(quad, quad + 4, _baseDrawn);
    _baseDrawnState = state;
  }
  _baseValid = ok;
  bool frameOk = true;
  BindFrame(width, height, frameOk);
}

void FrameRenderer::DrawWorld(const Camera& camera) {
  _batcher.SetProjection(CameraProjection(camera));
  for (const Drawable* d : _drawList.sorted()) {
    if (d->sprite) {
      DrawSprite(*d->sprite, d->group);
    } else if (d->line) {
      DrawLine(*d->line);
    }
  }
}

void FrameRenderer::DrawSprite(const SpriteRenderer& sprite, int group) {
  if (sprite.sprite.empty() || sprite.color.a <= 0) {
    return;
  }
  const AtlasRegion& region = _atlas.Find(sprite.sprite);
  if (!region.valid()) {
    return;
  }
  const SpriteMask* mask = nullptr;
  const AtlasRegion* maskRegion = nullptr;
  if (sprite.maskInteraction != ESpriteMaskInteraction::None) {
    mask = _drawList.MaskFor(group, sprite.sorting.order);
    maskRegion = mask ? &_atlas.Find(mask->sprite) : nullptr;
    const bool usable = maskRegion && maskRegion->valid() && maskRegion->page == region.page;
    if (!usable) {
      if (sprite.maskInteraction == ESpriteMaskInteraction::VisibleInsideMask) return;  // nothing to be inside of
      mask = nullptr;
    }
  }
  const Placement at = PlacementOf(sprite.transform());
  const Material& m = sprite.material;
  const bool liquid = m.shader == kLiquidShader, cover = m.shader == kLiquidMaskShader;
  const float fill = m.GetFloat("_FillAmount");
  const float scaleRotate = m.HasFloat("_ScaleRotate") ? m.GetFloat("_ScaleRotate") : 1.0f;
  if (liquid && fill < kBandBottom + 0.001f) return;  // an empty tube shows no liquid
  Vertex local[4];
  WriteSpriteQuad(local, region, at, sprite.color, sprite.flipX, sprite.flipY);
  if ((liquid || cover) && at.rotation_deg == 0 && at.scale.y > 0 && scaleRotate > 0 &&
      !CropQuadTop(local, at.position.y + (fill + kFillMargin) * at.scale.y / scaleRotate)) {
    return;
  }
  const bool plain = !liquid && !cover && mask == nullptr;
  const EShading shading = plain ? EShading::Plain : (liquid && mask == nullptr ? EShading::Liquid : EShading::Full);
  const bool coversAll = plain && region.opaque && sprite.color.a >= 1 && at.rotation_deg == 0 && CoversView(local);
  if (coversAll) {
    _batcher.DropRecorded();  // all drawn so far lies under it
    _hasBase = true;
  }
  Vertex* quad = _batcher.AddQuad(_atlas.Texture(region.page), shading, !coversAll);
  std::copy(local, local + 4, quad);
  const Color bands[4] = {m.GetColor("_C1"), m.GetColor("_C2"), m.GetColor("_C3"), m.GetColor("_C4")};
  if (liquid || cover) {
    ApplyLiquid(quad, at, liquid ? EVertexKind::Liquid : EVertexKind::LiquidCover, fill, scaleRotate, bands);
  }
  if (mask) {
    ApplyMask(quad, *maskRegion, PlacementOf(mask->transform()),
              sprite.maskInteraction == ESpriteMaskInteraction::VisibleInsideMask ? EVertexMask::Inside
                                                                                  : EVertexMask::Outside);
  }
  if (liquid && ColorSymbolsShown()) {  // after the quad is complete: AddQuad may move it
    DrawSymbols(at, fill, scaleRotate, bands);
  }
}

// Whether an upright quad spans the whole view of the current projection.
bool FrameRenderer::CoversView(const Vertex quad[4]) const {
  const Projection& p = _batcher.projection();
  const float left = quad[0].x * p.scaleX + p.offsetX, right = quad[1].x * p.scaleX + p.offsetX;
  const float bottom = quad[0].y * p.scaleY + p.offsetY, top = quad[2].y * p.scaleY + p.offsetY;
  return std::min(left, right) <= -1 && std::max(left, right) >= 1 && std::min(bottom, top) <= -1 &&
         std::max(bottom, top) >= 1;
}

void FrameRenderer::DrawSymbols(const Placement& at, float fillAmount, float scaleRotate, const Color bands[4]) {
  // Each band's mark sits on the tube's axis at the band's middle height. The bands stay
  // level in the world while the tube tilts, so a tilted tube's marks slide along its axis;
  // past about 70 degrees the layers are thin slivers and carry none.
  const float radians = at.rotation_deg * 3.14159265f / 180.0f;
  const float up = std::cos(radians), side = -std::sin(radians);
  if (up < 0.35f || scaleRotate <= 0) return;
  const float halfLength = 0.5f * at.scale.y;
  for (int k = 0; k < 4; ++k) {
    const float level = kBandBottom + kBandHeight * (k + 0.5f);
    if (level > fillAmount - kBandHeight * 0.3f) break;
    const std::string* name = ColorSymbolFor(bands[k]);
    if (name == nullptr) continue;
    const float height = level * at.scale.y / scaleRotate;  // above the pivot, in the world
    const float along = height / up;                       // the same point, along the axis
    if (std::fabs(along) > halfLength) continue;
    const Placement mark{at.position + Vector3(side * along, height, 0), 0, at.scale};
    DrawMark(*name, mark);
  }
}

void FrameRenderer::DrawMark(const std::string& sprite, const Placement& at) {
  const AtlasRegion& region = _atlas.Find(sprite);
  if (!region.valid()) return;
  WriteSpriteQuad(_batcher.AddQuad(_atlas.Texture(region.page)), region, at, Color::white(), false, false);
}

void FrameRenderer::DrawLine(const LineRenderer& line) {
  Vector3 a = line.positions[0], b = line.positions[1];
  if (!line.useWorldSpace) {
    a = line.transform().TransformPoint(a);
    b = line.transform().TransformPoint(b);
  }
  Vertex* quad = _batcher.AddQuad(_atlas.Texture(_streamRegion.page));
  WriteLineQuad(quad, _streamRegion, a.xy(), b.xy(), line.startWidth, line.endWidth, line.startColor, line.endColor);
  if (ColorSymbolsShown()) {  // a pour's stream carries the mark of the colour it pours
    if (const std::string* name = ColorSymbolFor(line.startColor)) {
      DrawMark(*name, {(a + b) * 0.5f, 0, Vector3::one() * kStreamMarkScale});
    }
  }
}

void FrameRenderer::DrawCanvas(const Canvas& canvas) {
  DrawUiTree(canvas.transform(), canvas, PlaceCanvas(canvas));
}

void FrameRenderer::DrawUiTree(const Transform& transform, const Canvas& canvas, const UiPlacement& place) {
  const GameObject& object = transform.gameObject();
  if (!object.activeSelf() || object.isDestroyed()) {
    return;
  }
  if (const RectTransform* rect = transform.rectTransform()) {
    if (const Canvas* own = rect->ownCanvas(); own && own != &canvas && own->enabled()) {
      return;  // a canvas of its own, drawn in its own turn
    }
    DrawUiObject(*rect, place);
  }
  for (const Transform* child : transform.children()) {
    DrawUiTree(*child, canvas, PlaceChild(place, *child));
  }
}

void FrameRenderer::DrawUiObject(const RectTransform& rect, const UiPlacement& place) {
  const Rect& screen = place.screen;
  const float unit = place.rect.width > 0    ? screen.width / place.rect.width
                     : place.rect.height > 0 ? screen.height / place.rect.height
                                             : 1.0f;
  for (const Graphic* graphic : rect.graphics()) {
    if (!graphic->enabled()) continue;
    if (graphic->kind() == EGraphicKind::Image) {
      const auto& image = static_cast<const Image&>(*graphic);
      const AtlasRegion& region = image.sprite.empty() ? _whiteRegion : _atlas.Find(image.sprite);
      if (!region.valid()) continue;
      DrawImage(_batcher, _atlas.Texture(region.page), region,
                {screen, unit, image.color, image.type, image.fillMethod, image.fillOrigin, image.fillClockwise,
                 image.preserveAspect, image.fillAmount()});
    } else {
      const auto& text = static_cast<const Text&>(*graphic);
      const AtlasRegion& font = _fontRegions[text.bold ? 1 : 0];
      if (!font.valid()) continue;
      _textLayouts.Draw(_batcher, &text, _atlas.Texture(font.page), font, _font, text.text,
                        {screen, text.fontSize * unit, text.color, text.alignment, text.bold, text.outlineWidth,
                         text.outlineColor});
    }
  }
}

Bitmap FrameRenderer::ReadPixels() const {
  return _inWindow ? FrameTarget::ReadFramebuffer(0, _windowWidth, _windowHeight) : _target.ReadPixels();
}
