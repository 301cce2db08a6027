#include "platform/web/BrowserPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/render/FrameRenderer.h"
#include "platform/services/Log.h"
#include "platform/web/BrowserInput.h"

namespace {

constexpr const char* kCanvas = "#canvas";

// What runs between the browser's frames.
struct Page {
  WindowConfig config;
  FrameCallback frame;
  // Null while the WebGL context is lost: the game plays on and nothing is drawn.
  std::unique_ptr<FrameRenderer> renderer;
  double last_ms = 0.0;
  bool drawnOnce = false;
  int cssWidth = 0;
  int cssHeight = 0;
  int pixelWidth = 0;
  int pixelHeight = 0;
};

std::function<std::string()>& Probe() {
  static std::function<std::string()> probe;
  return probe;
}

Page& ThePage() {
  static Page page;
  return page;
}

void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

EM_JS(void, TellPageFirstFrame, (), {
  if (Module.onFirstFrame) Module.onFirstFrame();
});

EM_JS(void, TellPageNotice, (const char* text), {
  if (Module.onNotice) Module.onNotice(UTF8ToString(text));
});

EM_JS(void, TellPageNoWebGL, (), {
  if (Module.onNoWebGL) Module.onNoWebGL();
});

// The canvas's drawing buffer follows its CSS size times the device's pixel ratio, and
// the engine's screen follows the CSS size.
void FollowCanvasSize(Page& page) {
  double cssWidth = 0.0;
  double cssHeight = 0.0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  const int width = std::max(1, static_cast<int>(std::lround(cssWidth)));
  const int height = std::max(1, static_cast<int>(std::lround(cssHeight)));
  const double ratio = emscripten_get_device_pixel_ratio();
  const int pixelWidth = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
  const int pixelHeight = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
  if (pixelWidth != page.pixelWidth || pixelHeight != page.pixelHeight) {
    emscripten_set_canvas_element_size(kCanvas, pixelWidth, pixelHeight);
    page.pixelWidth = pixelWidth;
    page.pixelHeight = pixelHeight;
    if (page.renderer) page.renderer->Invalidate();
  }
  if (width != page.cssWidth || height != page.cssHeight) {
    Engine::Current().SetScreenSize(width, height);
    page.cssWidth = width;
    page.cssHeight = height;
  }
}

void RunFrame(void*) {
  Page& page = ThePage();
  const double now_ms = emscripten_get_now();
  const double elapsed_s = (now_ms - page.last_ms) / 1000.0;
  page.last_ms = now_ms;
  FollowCanvasSize(page);
  if (page.frame) page.frame(elapsed_s);
  Engine::Current().Advance(elapsed_s);
  // A frame in which nothing changed draws nothing: the page keeps showing the last.
  if (!page.renderer || !page.renderer->Render(page.pixelWidth, page.pixelHeight)) return;
  page.renderer->Present();
  if (!page.drawnOnce) {
    page.drawnOnce = true;
    Log::Info("page: first frame drawn");
    TellPageFirstFrame();
  }
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  Page& page = ThePage();
  if (event->hidden) {
    Call(page.config.onPause);
  } else {
    page.last_ms = emscripten_get_now();  // the hidden time is not played
    Call(page.config.onResume);
  }
  return EM_FALSE;
}

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void*) {
  const std::optional<EKey> key = GameKeyOf(*event);
  if (!key) return EM_FALSE;
  if (ThePage().config.onKey) ThePage().config.onKey(*key);
  return EM_TRUE;  // no scrolling by the arrows or Space
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void*) {
  Call(ThePage().config.onFocusLost);
  return EM_FALSE;
}

const char* OnBeforeUnload(int, const void*, void*) {
  Call(ThePage().config.onQuit);
  return nullptr;  // the tab closes without asking
}

// A renderer with GL objects of its own in the current context: programs, buffers, the
// atlas pages (painted again from the sprite library as they are drawn), the kept frame
// and the backdrop's. False when the context refuses the game's shaders.
bool CreateRenderer(Page& page) {
  FontAtlas font;
  font.Load();
  page.renderer = std::make_unique<FrameRenderer>();
  if (page.renderer->Create(std::move(font))) return true;
  page.renderer.reset();
  Log::Error("page: WebGL refused the game's shaders");
  return false;
}

// A lost context (the GPU was reset, or the browser took it back) took every GL object
// with it: the renderer goes, and the game plays on undrawn until the context returns.
EM_BOOL OnContextLost(int, const void*, void*) {
  ThePage().renderer.reset();
  Log::Info("page: the WebGL context was lost");
  return EM_TRUE;  // asks the browser to restore it
}

EM_BOOL OnContextRestored(int, const void*, void*) {
  const double start_ms = emscripten_get_now();
  if (!CreateRenderer(ThePage())) {
    TellPageNoWebGL();
    return EM_TRUE;
  }
  Log::Info("page: the WebGL context is back; renderer made again in %.0f ms", emscripten_get_now() - start_ms);
  return EM_TRUE;
}

bool OpenWebGL() {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_FALSE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_FALSE;
  attributes.majorVersion = 1;
  attributes.minorVersion = 0;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
  if (context <= 0) {
    Log::Error("page: the canvas has no WebGL (error %d)", static_cast<int>(context));
    return false;
  }
  emscripten_webgl_make_context_current(context);
  return true;
}

void ListenToPage() {
  ListenToCanvasPointer();
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnKeyDown);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnBlur);
  emscripten_set_beforeunload_callback(nullptr, OnBeforeUnload);
  emscripten_set_webglcontextlost_callback(kCanvas, nullptr, EM_FALSE, OnContextLost);
  emscripten_set_webglcontextrestored_callback(kCanvas, nullptr, EM_FALSE, OnContextRestored);
}

}  // namespace

bool RunInPage(const WindowConfig& config, FrameCallback frame) {
  if (!OpenWebGL()) {
    TellPageNoWebGL();
    return false;
  }
  Page& page = ThePage();
  page.config = config;
  page.frame = std::move(frame);
  if (!CreateRenderer(page)) {
    TellPageNoWebGL();
    return false;
  }
  ListenToPage();
  page.last_ms = emscripten_get_now();
  emscripten_set_main_loop_arg(RunFrame, nullptr, 0, EM_FALSE);  // the browser's animation frames
  return true;
}

void ShowPageNotice(const std::string& text) { TellPageNotice(text.c_str()); }

void SetPageProbe(std::function<std::string()> describe) { Probe() = std::move(describe); }

// Called by the page (page/probe.js); the text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* decant_probe() {
  static std::string text;
  text = Probe() ? Probe()() : "null";
  return text.c_str();
}
