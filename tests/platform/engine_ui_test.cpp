// The UI model: canvas scaling, rectangles with anchors, hit-testing and taps.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasScaler.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Text.h"
#include "platform/engine/Tweens.h"

namespace {

// Checks the UI from layout to taps: the scale a canvas derives from the screen, the pixel
// rectangles that follow from anchors and pivots, and which control a point or a tap reaches. The
// scale cases call a scaler directly with a given screen size, while the other tests build
// canvases and buttons on the engine fixture. Layout is given in canvas units and hit points in
// screen pixels, so at the usual scale of 0.5 a size of 200 covers 100 pixels. Button handlers
// write their names into a shared list, which the tap tests compare.
struct ScaleCase {
  float width;
  float height;
  // 0 follows the width, 1 the height, and values between them blend the two.
  float match;
  float expected;
};

class CanvasScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScale, MatchesWidthHeightOrABlendInLogSpace) {
  const ScaleCase c = GetParam();
  // The scaler stands alone here, without an object or canvas, as the screen size is passed in.
  CanvasScaler scaler;
  scaler.referenceResolution = {1080, 1920};
  scaler.matchWidthOrHeight = c.match;
  EXPECT_NEAR(scaler.ScaleFactor(c.width, c.height), c.expected, 1e-4f);
}

// In the blended case the ratios are 1080/1080 = 1 and 1440/1920 = 0.75. Halfway in log space is
// the square root of their product, 0.866, where a plain average would give 0.875. A zero width
// yields 1 even when matching by height, which alone would give 0.5.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScale,
                         ::testing::Values(ScaleCase{540, 960, 0, 0.5f}, ScaleCase{540, 960, 1, 0.5f},
                                           ScaleCase{1080, 1440, 0, 1.0f},    // wide screen, by width
                                           ScaleCase{1080, 1440, 1, 0.75f},   // wide screen, by height
                                           ScaleCase{1080, 1440, 0.5f, 0.8660254f},
                                           ScaleCase{0, 960, 1, 1.0f}));      // no screen yet

class Ui : public EngineTest {
 protected:
  // A canvas at the headless screen size (540 x 960) with a 1080 x 1920 layout: scale 0.5.
  GameObject* MakeCanvas(int sortingOrder = 0) {
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<CanvasScaler>();
    root->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return root;
  }

  // A button of `size` canvas units centred at `at` (canvas units from the centre).
  Button* MakeButton(GameObject* parent, const char* name, Vector2 at, Vector2 size) {
    GameObject* object = GameObject::Create(name, &parent->transform());
    // Adding the Image also provides the RectTransform that the next lines fill in.
    auto* image = object->AddComponent<Image>();
    image->rectTransform()->anchoredPosition = at;
    image->rectTransform()->sizeDelta = size;
    auto* button = object->AddComponent<Button>();
    // The handler keeps the bare name pointer until the click, so the name must outlive the
    // button; string literals do.
    button->onClick.Add([this, name] { clicks.push_back(name); });
    return button;
  }

  // Both events are pushed at once, but the release is only seen one frame after the press, so a
  // whole tap needs two frames.
  void Tap(Vector2 screen) {
    Input::PushMouseDown(screen);
    Input::PushMouseUp(screen);
    Frames(2);
  }

  // Names of the clicked buttons, in click order.
  std::vector<std::string> clicks;
};

TEST_F(Ui, RectanglesFollowAnchorsPivotAndCanvasScale) {
  GameObject* canvas = MakeCanvas();
  GameObject* bar = GameObject::Create("Bar", &canvas->transform());
  auto* rect = bar->AddComponent<RectTransform>();
  rect->anchorMin = {0, 1};
  rect->anchorMax = {1, 1};  // stretched along the top edge
  rect->pivot = {0.5f, 1};
  rect->sizeDelta = {-100, 200};
  rect->anchoredPosition = {0, -20};
  // The canvas is 540 / 0.5 = 1080 units wide. Between stretched anchors sizeDelta is added to
  // that span, 1080 - 100 = 980; the anchors meet in y, so the height is just 200.
  EXPECT_EQ(rect->size(), (Vector2{980, 200}));
  // The pivot lies at x = 270 and y = 960 - 20 * 0.5 = 950. The bar is 490 x 100 pixels, centred
  // on the pivot in x and hanging below it.
  EXPECT_EQ(rect->GetScreenRect(), (Rect{25, 850, 490, 100}));

  GameObject* icon = GameObject::Create("Icon", &bar->transform());
  auto* iconRect = icon->AddComponent<RectTransform>();
  iconRect->SetAnchors({0, 0});  // lower-left corner of the bar
  iconRect->sizeDelta = {40, 40};
  // The icon starts exactly at the bar's corner, so its pivot lies there too; a centred pivot
  // would put it at (15, 840).
  EXPECT_EQ(iconRect->GetScreenRect(), (Rect{25, 850, 20, 20}));
  bar->transform().SetLocalScale({2, 2, 1});  // scales about the bar's pivot
  // The pivot (270, 950) stays put while the size doubles, so the left edge moves to 270 - 490 and
  // the bottom to 950 - 200.
  EXPECT_EQ(rect->GetScreenRect(), (Rect{-220, 750, 980, 200}));
}

TEST_F(Ui, UiObjectsMoveInScreenPixelsAndLocalMovesChangeTheAnchoredPosition) {
  GameObject* canvas = MakeCanvas();
  GameObject* coin = GameObject::Create("Coin", &canvas->transform());
  auto* rect = coin->AddComponent<RectTransform>();
  EXPECT_EQ(coin->transform().position(), Vector3(270, 480, 0));
  coin->transform().SetPosition({370, 480, 0});
  EXPECT_EQ(rect->anchoredPosition, (Vector2{200, 0}));  // 100 px at scale 0.5
  // The target is in canvas units, unlike the pixels of SetPosition above, so it arrives unchanged
  // in anchoredPosition.
  DOLocalMove(coin->transform(), {0, 100, 0}, {.duration_s = 0.1f});
  Seconds(0.2);
  EXPECT_EQ(rect->anchoredPosition, (Vector2{0, 100}));
}

TEST_F(Ui, CanvasFollowsTheScreenSize) {
  GameObject* canvas = MakeCanvas();
  Screen::SetSize(1080, 1920);
  // Read without running a frame: the new size must already show in the rectangle.
  EXPECT_EQ(canvas->GetComponent<RectTransform>()->GetScreenRect(), (Rect{0, 0, 1080, 1920}));
  EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->scaleFactor(), 1.0f);
}

TEST_F(Ui, HitTestPicksTheTopMostVisibleControl) {
  GameObject* canvas = MakeCanvas();
  Button* below = MakeButton(canvas, "Below", {0, 0}, {400, 400});
  Button* above = MakeButton(canvas, "Above", {0, 0}, {200, 200});  // later sibling: drawn on top
  const Vector2 centre{270, 480};
  EXPECT_EQ(EventSystem::ButtonAt(centre), above);
  // The large button spans x 170 to 370 in pixels and the small one 220 to 320, so 345 hits only
  // the large one.
  EXPECT_EQ(EventSystem::ButtonAt({270 + 75, 480}), below);  // outside the small one
  above->gameObject().SetActive(false);
  EXPECT_EQ(EventSystem::ButtonAt(centre), below);
  above->gameObject().SetActive(true);
  above->interactable = false;  // a greyed control still catches the tap
  EXPECT_EQ(EventSystem::ButtonAt(centre), nullptr);
  EXPECT_NE(EventSystem::RaycastGraphic(centre), nullptr);
  // First sibling means drawn first, hence underneath, so the greyed button no longer blocks the
  // other.
  above->transform().SetAsFirstSibling();
  EXPECT_EQ(EventSystem::ButtonAt(centre), below);
  EXPECT_EQ(EventSystem::ButtonAt({5, 5}), nullptr);
}

TEST_F(Ui, HigherCanvasWinsAndTextsLetTapsThrough) {
  GameObject* scene = MakeCanvas(0);
  GameObject* popups = MakeCanvas(10);
  Button* board = MakeButton(scene, "Board", {0, 0}, {1080, 1920});
  Button* ok = MakeButton(popups, "Ok", {0, 0}, {300, 100});
  GameObject* label = GameObject::Create("Label", &ok->transform());
  // The label covers the whole button and is drawn over it, so finding the button means the text
  // was passed over.
  label->AddComponent<Text>()->rectTransform()->sizeDelta = {300, 100};
  EXPECT_EQ(EventSystem::ButtonAt({270, 480}), ok);
  // The popup button is 50 pixels tall, from 455 to 505, so this point falls through to the canvas
  // below.
  EXPECT_EQ(EventSystem::ButtonAt({270, 700}), board);
  popups->SetActive(false);
  EXPECT_EQ(EventSystem::ButtonAt({270, 480}), board);
}

TEST_F(Ui, TapClicksTheButtonPressedAndReleasedOver) {
  GameObject* canvas = MakeCanvas();
  MakeButton(canvas, "Play", {0, 0}, {200, 200});
  MakeButton(canvas, "Settings", {0, 600}, {200, 200});
  Tap({270, 480});
  Input::PushMouseDown({270, 480});  // pressed on Play, released on Settings: no click
  // Settings sits 600 units above the centre, which is 300 pixels: 480 + 300 = 780.
  Input::PushMouseUp({270, 780});
  Frames(2);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
}

TEST_F(Ui, DisabledButtonIgnoresTaps) {
  Button* play = MakeButton(MakeCanvas(), "Play", {0, 0}, {200, 200});
  play->interactable = false;
  Tap({270, 480});
  // A direct call is refused as well and reports false, so the flag does not only filter taps.
  EXPECT_FALSE(play->Click());
  EXPECT_TRUE(clicks.empty());
}

TEST_F(Ui, ButtonDestroyedBetweenPressAndReleaseIsForgotten) {
  Button* play = MakeButton(MakeCanvas(), "Play", {0, 0}, {200, 200});
  Input::PushMouseDown({270, 480});
  // The press has to be taken in before the button goes, otherwise there would be nothing to
  // forget.
  Frames(1);
  Destroy(&play->gameObject());
  Input::PushMouseUp({270, 480});
  Frames(2);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(Ui, PointerOverControlForMouseAndForEachFinger) {
  MakeButton(MakeCanvas(), "Play", {0, 0}, {200, 200});
  Input::PushMouseMove({270, 480});
  Input::PushTouch(3, ETouchPhase::Began, {10, 10});
  Input::PushTouch(4, ETouchPhase::Began, {270, 480});
  Frames(1);
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(3));
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject(4));
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(9));  // no such finger
  Input::PushMouseMove({10, 10});
  Frames(1);
  // Finger 4 is still down on the button, so the call without an argument asks about the mouse
  // alone.
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

TEST_F(Ui, FillAmountIsClamped) {
  GameObject* canvas = MakeCanvas();
  auto* fill = GameObject::Create("Fill", &canvas->transform())->AddComponent<Image>();
  fill->SetFillAmount(1.5f);
  EXPECT_EQ(fill->fillAmount(), 1);
  fill->SetFillAmount(-1);
  EXPECT_EQ(fill->fillAmount(), 0);
  // Comparisons with NaN are false, so a plain clamp could let it through; it has to count as 0.
  fill->SetFillAmount(std::nanf(""));
  EXPECT_EQ(fill->fillAmount(), 0);
}

}  // namespace
