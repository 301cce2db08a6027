#pragma once
// A fresh engine with a board-like camera and a few plain test sprites, drawn into the
// offscreen GL context: tests place objects, capture the frame and read pixels at world
// points. Tests skip when the machine offers no GL context at all.

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/Color.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/render/Bitmap.h"

class RenderTest : public ::testing::Test {
 public:
  static constexpr Color kBackground{0.1f, 0.1f, 0.1f, 1};
  static constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kYellow{1, 1, 0, 1};

  void SetUp() override;
  void TearDown() override;

  // A sprite of a test picture: "test/square" (1 x 1 world units, white), "test/circle"
  // (a white disc of diameter 1) or "test/tall" (0.3 x 1, white: a tube's cavity).
  SpriteRenderer* AddSpriteFor(const std::string& pictureName, Vector3 position, Color color = Color::white(),
                            Transform* parent = nullptr);
  // Draws the frame. Without a GL context the test is skipped, or fails where GL is
  // expected (DECANT_EXPECT_GL=1, as the test scripts set it).
  void Capture();
  // The straight colour at a world point (through the camera) or a screen pixel.
  Color At(Vector3 world) const;
  Color AtPixel(int x, int y) const;

  Engine engine;
  Camera* camera = nullptr;
  Bitmap picture;
};

// Colours equal within 8-bit rounding and a little filtering.
::testing::AssertionResult Near(Color actual, Color expected, float tolerance = 0.05f);
