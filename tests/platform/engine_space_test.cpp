// Transforms, the orthographic camera, tap areas and the input frame.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/Physics2D.h"

namespace {

// Exercises the spatial half of the engine: poses composed through parent chains, the camera's
// mapping between pixels and world units, point queries against boxes, and the mouse and touch
// state a frame exposes. Each test builds its objects from scratch on the EngineTest fixture and
// reads results back through the public calls. Computed vectors go through ExpectNear, since
// rotations and divisions leave float rounding behind. Input follows a fixed order: events are
// pushed first, then Frames makes them visible, one state per frame.
constexpr float kEps = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, kEps);
  EXPECT_NEAR(actual.y, expected.y, kEps);
  EXPECT_NEAR(actual.z, expected.z, kEps);
}

class Space : public EngineTest {};

TEST_F(Space, WorldValuesComposeDownTheTree) {
  GameObject* board = GameObject::Create("Board");
  board->transform().SetLocalPosition({1, 2, 0});
  board->transform().SetLocalRotationZ(90);
  board->transform().SetLocalScale({2, 2, 1});
  GameObject* tube = GameObject::Create("Tube", &board->transform());
  tube->transform().SetLocalPosition({1, 0, 0});
  ExpectNear(tube->transform().position(), {1, 4, 0});  // (1,0) scaled by 2, turned 90 degrees
  EXPECT_NEAR(tube->transform().rotationZ(), 90, kEps);
  ExpectNear(board->transform().InverseTransformPoint({1, 4, 0}), {1, 0, 0});
  // Setting a world position runs the parent's pose backwards: (3,2) minus the board's (1,2) is
  // (2,0), turned by -90 degrees (0,-2), halved (0,-1).
  tube->transform().SetPosition({3, 2, 0});
  ExpectNear(tube->transform().localPosition(), {0, -1, 0});
}

TEST_F(Space, ReparentingKeepsTheWorldPoseUnlessTold) {
  GameObject* a = GameObject::Create("A");
  a->transform().SetLocalPosition({5, 0, 0});
  GameObject* child = GameObject::Create("Child");
  child->transform().SetLocalPosition({1, 1, 0});
  // The world position is kept by default, so the local one is rewritten to (1 - 5, 1) = (-4, 1).
  child->transform().SetParent(&a->transform());
  ExpectNear(child->transform().position(), {1, 1, 0});
  // With false the local values are kept instead, and at the root that local (-4, 1) becomes the
  // world position.
  child->transform().SetParent(nullptr, false);
  ExpectNear(child->transform().position(), {-4, 1, 0});
  a->transform().SetParent(&child->transform());
  child->transform().SetParent(&a->transform());  // would make a loop: refused
  EXPECT_EQ(child->transform().parent(), nullptr);
}

TEST_F(Space, RotateAroundTiltsAboutAPoint) {
  GameObject* tube = GameObject::Create("Tube");
  // The tube starts at the origin, so its offset from the pivot is (-1, 0). Turned by -90 degrees
  // that is (0, 1), and adding the pivot gives (1, 1).
  tube->transform().RotateAround({1, 0, 0}, -90);  // clockwise about the lip at (1, 0)
  ExpectNear(tube->transform().position(), {1, 1, 0});
  EXPECT_NEAR(tube->transform().rotationZ(), -90, kEps);
}

TEST_F(Space, HidingAParentReachesTheChildren) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* child = GameObject::Create("Child", &parent->transform());
  parent->SetActive(false);
  // The child's own flag is untouched; the state in the hierarchy also depends on its ancestors.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
}

TEST_F(Space, CameraMapsScreenPixelsToWorldAndBack) {
  GameObject* eye = GameObject::Create("Camera");
  eye->transform().SetPosition({0, 1, -10});
  auto* camera = eye->AddComponent<Camera>();
  camera->orthographicSize = 4;  // 8 world units tall; 540 x 960 gives 4.5 wide
  ExpectNear(camera->ScreenToWorldPoint({270, 480, 10}), {0, 1, 0});
  // The eye at y = 1 sees y from -3 to 5 and x from -2.25 to 2.25. The z of a screen point is the
  // distance from the camera, so 0 stays at z = -10.
  ExpectNear(camera->ScreenToWorldPoint({0, 0, 0}), {-2.25f, -3, -10});
  ExpectNear(camera->ScreenToWorldPoint({1080, 1920, 0}, 1080, 1920), {2.25f, 5, -10});
  ExpectNear(camera->WorldToScreenPoint({2.25f, 5, 0}), {540, 960, 10});
  EXPECT_EQ(Camera::main(), camera);
  camera->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(Space, OverlapPointFindsEnabledBoxesOfActiveObjects) {
  GameObject* tube = GameObject::Create("Tube");
  tube->transform().SetPosition({2, 0, 0});
  tube->transform().SetLocalRotationZ(90);
  auto* box = tube->AddComponent<BoxCollider2D>();
  box->size = {0.5f, 2};  // turned: 2 wide, 0.5 tall
  EXPECT_EQ(Physics2D::OverlapPoint({2.9f, 0.2f}), box);
  // This point would lie inside the box if its rotation were ignored, as the unturned box reaches
  // y = 1.
  EXPECT_EQ(Physics2D::OverlapPoint({2.0f, 0.5f}), nullptr);
  box->SetEnabled(false);
  EXPECT_EQ(Physics2D::OverlapPoint({2.9f, 0.2f}), nullptr);
  box->SetEnabled(true);
  tube->SetActive(false);
  EXPECT_EQ(Physics2D::OverlapPoint({2.9f, 0.2f}), nullptr);
  tube->SetActive(true);
  // With one axis scaled to zero, even the box's centre is no hit.
  tube->transform().SetLocalScale({0, 1, 1});
  EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), nullptr);  // squashed flat
}

TEST_F(Space, PressAndReleaseBetweenTwoFramesSpreadOverTwoFrames) {
  Input::PushMouseDown({10, 20});
  Input::PushMouseUp({10, 20});
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(1));
  EXPECT_EQ(Input::mousePosition(), Vector3(10, 20, 0));
  Frames(1);
  // The release was held back, so a tap shorter than a frame still shows one frame as down and the
  // next as up.
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  Frames(1);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(Space, TouchesGoThroughTheirPhases) {
  Input::PushTouch(7, ETouchPhase::Began, {5, 5});
  Input::PushTouch(7, ETouchPhase::Ended, {6, 6});  // a quick tap: the end waits a frame
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, ETouchPhase::Began);
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, ETouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, (Vector2{6, 6}));
  // Finger 7 is dropped after its Ended frame, so finger 8 takes index 0. GetTouch takes an index,
  // not a finger id.
  Input::PushTouch(8, ETouchPhase::Began, {1, 1});
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 8);
  // A finger that is down without a new event reports Stationary.
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, ETouchPhase::Stationary);
  Input::PushTouch(8, ETouchPhase::Moved, {3, 1});
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, ETouchPhase::Moved);
}

}  // namespace
