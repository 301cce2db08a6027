/*
 * Builds small white pictures in memory and registers them by name in the sprite library, which is
 * shared static state, so it is filled before and cleared after each test. Placed sprites refer to
 * a picture by that name. Capture steps the engine and stores the frame in `picture`; the pixel
 * readers look only at that stored copy, so objects changed later need another Capture.
 */
#include "render_fixture.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/render/RenderEntry.h"
#include "platform/render/SpriteLibrary.h"

namespace {

SpriteArt Picture(int width, int height, float ppu, bool disc) {
  SpriteArt art{Bitmap::Blank(width, height), ppu, {0.5f, 0.5f}, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Sampled at pixel centres, scaled to -0.5..0.5. On a 64 x 64 disc, pixel (0, 0) gives about
      // 0.242 + 0.242 = 0.484, above the squared radius 0.25, so it stays clear.
      const float dx = (x + 0.5f) / width - 0.5f, dy = (y + 0.5f) / height - 0.5f;
      const std::uint8_t v = !disc || dx * dx + dy * dy <= 0.25f ? 255 : 0;
      std::uint8_t* p = art.bitmap.Pixel(x, y);
      p[0] = p[1] = p[2] = p[3] = v;
    }
  }
  return art;
}

}  // namespace

void RenderTest::SetUp() {
  SpriteLibrary::Register("test/square", [] { return Picture(64, 64, 64, false); });
  SpriteLibrary::Register("test/circle", [] { return Picture(64, 64, 64, true); });
  // 30 and 100 pixels at 100 per unit give 0.3 x 1.
  SpriteLibrary::Register("test/tall", [] { return Picture(30, 100, 100, false); });
  camera = GameObject::Create("Camera")->AddComponent<Camera>();
  camera->orthographicSize = 1;
  camera->backgroundColor = kBackground;
}

void RenderTest::TearDown() { SpriteLibrary::Clear(); }

SpriteRenderer* RenderTest::AddSpriteFor(const std::string& pictureName, Vector3 position, Color color, Transform* parent) {
  GameObject* object = GameObject::Create(pictureName, parent);
  object->transform().SetPosition(position);
  auto* sprite = object->AddComponent<SpriteRenderer>();
  sprite->sprite = pictureName;
  sprite->color = color;
  return sprite;
}

void RenderTest::Capture() {
  engine.StepFrame(Engine::kFixedStep_s);
  if (CaptureFrame(picture)) return;
  // The test scripts and CI set DECANT_EXPECT_GL=1: there, no context is a fault of the
  // run, not a machine without GL.
  const char* expected = std::getenv("DECANT_EXPECT_GL");
  // The null test must come first: a string_view cannot be built from a null pointer.
  if (expected != nullptr && std::string_view(expected) == "1") FAIL() << "no GL context, and DECANT_EXPECT_GL=1";
  GTEST_SKIP() << "no GL context on this machine";
}

Color RenderTest::At(Vector3 world) const {
  const Vector3 screen = camera->WorldToScreenPoint(world);
  // The casts drop the fraction: 270.7 reads pixel 270.
  return AtPixel(static_cast<int>(screen.x), static_cast<int>(screen.y));
}

Color RenderTest::AtPixel(int x, int y) const { return picture.ColorAt(x, y); }

::testing::AssertionResult Near(Color actual, Color expected, float tolerance) {
  // The largest channel difference decides, and alpha is not compared.
  const float d = std::fmax(std::fabs(actual.r - expected.r),
                            std::fmax(std::fabs(actual.g - expected.g), std::fabs(actual.b - expected.b)));
  if (d <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rgb(" << actual.r << ", " << actual.g << ", " << actual.b << ") is not rgb("
                                       << expected.r << ", " << expected.g << ", " << expected.b << ")";
}
