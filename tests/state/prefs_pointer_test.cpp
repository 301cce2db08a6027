// IsPointerOverGameObject decides whether a tap belongs to the interface: the mouse over
// a UI element, or a touch that began over one this frame.

#include <gtest/gtest.h>

#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "prefs_fixture.h"
#include "state/OrvMobileUtils.h"

namespace {

// Puts one 100 x 100 image in the middle of a canvas, so each test only has to move the pointer on
// or off it and ask the question.
class PointerTest : public PrefsTest {
 protected:
  void SetUp() override {
    PrefsTest::SetUp();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* button = GameObject::Create("Button", &canvas->transform());
    _image = button->AddComponent<Image>();
    RectTransform& rect = *_image->rectTransform();
    rect.SetAnchors({0.5f, 0.5f});
    rect.anchoredPosition = {0, 0};
    rect.sizeDelta = {100, 100};
    // One frame runs before any test body, so the scene has been stepped once before input
    // arrives.
    _engine.StepFrame(Engine::kFixedStep_s);
  }

  Engine _engine;  // 540 x 960: the image covers 220..320 x 430..530
  Image* _image = nullptr;
  // The centre of the screen (540 / 2, 960 / 2), well inside the image; 20, 20 is left of 220 and
  // so outside it.
  const Vector2 _over{270, 480};
  const Vector2 _away{20, 20};
};

TEST_F(PointerTest, TheMouseOverAnElementCounts) {
  Input::PushMouseMove(_over);
  _engine.StepFrame(Engine::kFixedStep_s);
  EXPECT_TRUE(OrvMobileUtils::IsPointerOverGameObject());
  Input::PushMouseMove(_away);
  _engine.StepFrame(Engine::kFixedStep_s);
  EXPECT_FALSE(OrvMobileUtils::IsPointerOverGameObject());
}

TEST_F(PointerTest, OnlyTouchesThatBeganThisFrameCount) {
  // The mouse is parked off the image, so a true answer below can come only from the touch.
  Input::PushMouseMove(_away);
  Input::PushTouch(3, ETouchPhase::Began, _over);
  _engine.StepFrame(Engine::kFixedStep_s);
  EXPECT_TRUE(OrvMobileUtils::IsPointerOverGameObject());

  // Same finger, same point: only the phase differs from the step before, and that alone turns the
  // answer to false.
  Input::PushTouch(3, ETouchPhase::Moved, _over);
  _engine.StepFrame(Engine::kFixedStep_s);
  EXPECT_FALSE(OrvMobileUtils::IsPointerOverGameObject());

  // One touch is over the image but ending, the other is beginning but elsewhere. Position and
  // phase must hold for the same touch.
  Input::PushTouch(3, ETouchPhase::Ended, _over);
  Input::PushTouch(5, ETouchPhase::Began, _away);
  _engine.StepFrame(Engine::kFixedStep_s);
  EXPECT_FALSE(OrvMobileUtils::IsPointerOverGameObject());
}

TEST_F(PointerTest, ElementsThatIgnoreTapsDoNotCount) {
  // Mouse and new touch are both over the image, so either would count if the flag were ignored.
  _image->raycastTarget = false;
  Input::PushMouseMove(_over);
  Input::PushTouch(1, ETouchPhase::Began, _over);
  _engine.StepFrame(Engine::kFixedStep_s);
  EXPECT_FALSE(OrvMobileUtils::IsPointerOverGameObject());
}

}  // namespace
