// Where UI objects lie when a canvas's tree is walked from the top down (what the renderer
// does every frame), against each object's own walk up the tree; the scaler and graphics
// that a canvas and a RectTransform keep track of as components come and go.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasScaler.h"
#include "platform/engine/Image.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Text.h"
#include "platform/engine/UiPlacement.h"

namespace {

// A tree with every kind of step in it: stretched and pinned anchors, odd pivots, scales,
// a turned object, an object without a RectTransform in the middle, a disabled canvas of
// its own below the root (placed over the whole screen all the same).
class UiPlacementTree : public EngineTest {
 protected:
  UiPlacementTree() {
    root = GameObject::Create("Canvas");
    scaler = root->AddComponent<CanvasScaler>();
    scaler->matchWidthOrHeight = 0.3f;
    canvas = root->AddComponent<Canvas>();
    canvas->rectTransform().pivot = {0.2f, 0.7f};
    panel = AddRect(root, "Panel");
    panel->anchorMin = {0.1f, 0.2f};
    panel->anchorMax = {0.9f, 0.8f};
    panel->pivot = {0.3f, 0.6f};
    panel->sizeDelta = {-40, 30};
    panel->anchoredPosition = {12.5f, -7.25f};
    panel->transform().SetLocalScale({1.5f, 0.75f, 1});
    plain = GameObject::Create("Plain", &panel->transform());
    plain->transform().SetLocalPosition({33, -21, 4});
    plain->transform().SetLocalScale({2, 2, 1});
    icon = AddRect(plain, "Icon");
    icon->anchorMin = icon->anchorMax = {0, 1};
    icon->sizeDelta = {40, 60};
    turned = AddRect(&panel->gameObject(), "Turned");
    turned->transform().SetLocalRotationZ(30);
    turned->anchoredPosition = {-50, 80};
    turned->sizeDelta = {120, 44};
    inner = AddRect(&turned->gameObject(), "Inner");
    inner->anchorMin = {0, 0};
    inner->anchorMax = {1, 0.5f};
    inner->sizeDelta = {-10, -4};
    GameObject* overlay = GameObject::Create("Overlay", &panel->transform());
    overlay->AddComponent<Canvas>()->SetEnabled(false);
    overlayChild = AddRect(overlay, "Badge");
    overlayChild->anchorMin = overlayChild->anchorMax = {1, 1};
    overlayChild->sizeDelta = {64, 32};
  }

  RectTransform* AddRect(GameObject* parent, const char* name) {
    return GameObject::Create(name, &parent->transform())->AddComponent<RectTransform>();
  }

  // Walks the tree down from the canvas and checks every object against its own walk up.
  void ExpectTopDownEqualsBottomUp(const std::string& step) {
    ExpectSame(root->transform(), PlaceCanvas(*canvas), step);
  }

  void ExpectSame(const Transform& t, const UiPlacement& place, const std::string& step) {
    const std::string where = step + ": " + t.gameObject().name();
    EXPECT_EQ(place.pose.position, t.position()) << where;
    EXPECT_EQ(place.pose.rotationZ, t.rotationZ()) << where;
    EXPECT_EQ(place.pose.scale, t.lossyScale()) << where;
    if (const RectTransform* rect = t.rectTransform()) {
      EXPECT_EQ(place.screen, rect->GetScreenRect()) << where;
      EXPECT_EQ(place.rect, rect->rect()) << where;
    }
    for (const Transform* child : t.children()) ExpectSame(*child, PlaceChild(place, *child), step);
  }

  GameObject* root = nullptr;
  CanvasScaler* scaler = nullptr;
  Canvas* canvas = nullptr;
  RectTransform* panel = nullptr;
  GameObject* plain = nullptr;
  RectTransform* icon = nullptr;
  RectTransform* turned = nullptr;
  RectTransform* inner = nullptr;
  RectTransform* overlayChild = nullptr;
};

TEST_F(UiPlacementTree, EachObjectLiesWhereItsOwnWalkUpPutsItAfterEachChange) {
  ExpectTopDownEqualsBottomUp("as built");
  // Not all empty or trivially equal: the pieces under test do move things.
  EXPECT_GT(icon->GetScreenRect().width, 0);
  EXPECT_NE(inner->GetScreenRect().x, turned->GetScreenRect().x);
  EXPECT_EQ(overlayChild->GetScreenRect().center(), (Vector2{540, 960})) << "the screen's corner, not the panel's";

  const std::vector<std::pair<std::string, std::function<void()>>> changes = {
      {"anchor min", [&] { panel->anchorMin = {0.05f, 0.3f}; }},
      {"anchor max", [&] { inner->anchorMax = {0.7f, 0.9f}; }},
      {"pivot", [&] { turned->pivot = {0.9f, 0.1f}; }},
      {"anchored position", [&] { icon->anchoredPosition = {-3.5f, 17}; }},
      {"size delta", [&] { panel->sizeDelta = {66, -12}; }},
      {"scale", [&] { turned->transform().SetLocalScale({0.5f, 1.25f, 1}); }},
      {"rotation", [&] { turned->transform().SetLocalRotationZ(-75); }},
      {"plain position", [&] { plain->transform().SetLocalPosition({-8, 90, 0}); }},
      {"plain rotation", [&] { plain->transform().SetLocalRotationZ(12); }},
      {"canvas pivot", [&] { canvas->rectTransform().pivot = {0.5f, 0.5f}; }},
      {"scaler match", [&] { scaler->matchWidthOrHeight = 1; }},
      {"scaler reference", [&] { scaler->referenceResolution = {720, 1280}; }},
      {"screen size", [&] { Screen::SetSize(1080, 1440); }},
      {"parent", [&] { icon->transform().SetParent(&inner->transform(), false); }},
      {"no scaler", [&] {
         Destroy(scaler);
         Frames(1);
       }},
  };
  for (const auto& [name, change] : changes) {
    change();
    ExpectTopDownEqualsBottomUp(name);
  }
  EXPECT_EQ(canvas->scaleFactor(), 1.0f);
}

class UiLinks : public EngineTest {};

// The scale factor a canvas uses is that of the first scaler of its object, as a lookup
// of the components would find it.
TEST_F(UiLinks, CanvasUsesTheFirstScalerOfItsObjectAsScalersComeAndGo) {
  const float half = 0.5f;  // the headless 540 x 960 screen against the 1080 x 1920 default
  GameObject* late = GameObject::Create("Scaler added after the canvas");
  Canvas* lateCanvas = late->AddComponent<Canvas>();
  EXPECT_EQ(lateCanvas->scaleFactor(), 1.0f);
  late->AddComponent<CanvasScaler>();
  EXPECT_EQ(lateCanvas->scaleFactor(), half);

  GameObject* early = GameObject::Create("Scaler added before the canvas");
  CanvasScaler* first = early->AddComponent<CanvasScaler>();
  Canvas* earlyCanvas = early->AddComponent<Canvas>();
  EXPECT_EQ(earlyCanvas->scaleFactor(), half);
  CanvasScaler* second = early->AddComponent<CanvasScaler>();
  second->referenceResolution = {270, 480};
  EXPECT_EQ(earlyCanvas->scaleFactor(), half) << "the first scaler stays the one used";
  Destroy(first);
  Frames(1);
  EXPECT_EQ(earlyCanvas->scaleFactor(), 2.0f) << "the second one takes over";
  Destroy(second);
  Frames(1);
  EXPECT_EQ(earlyCanvas->scaleFactor(), 1.0f);
  early->AddComponent<CanvasScaler>()->referenceResolution = {2160, 3840};
  EXPECT_EQ(earlyCanvas->scaleFactor(), 0.25f);
}

TEST_F(UiLinks, RectangleListsTheGraphicsOfItsObjectInTheOrderAdded) {
  GameObject* object = GameObject::Create("Label");
  auto* image = object->AddComponent<Image>();
  object->AddComponent<CanvasScaler>();  // not a graphic
  auto* text = object->AddComponent<Text>();
  RectTransform* rect = object->transform().rectTransform();
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->graphics(), (std::vector<Graphic*>{image, text}));
  EXPECT_EQ(image->kind(), EGraphicKind::Image);
  EXPECT_EQ(text->kind(), EGraphicKind::Text);

  Destroy(image);
  Frames(1);
  EXPECT_EQ(rect->graphics(), (std::vector<Graphic*>{text}));

  // A rectangle destroyed on its own and added again finds the graphics already there.
  Destroy(rect);
  Frames(1);
  EXPECT_EQ(text->rectTransform(), nullptr);
  rect = object->AddComponent<RectTransform>();
  auto* second = object->AddComponent<Image>();
  EXPECT_EQ(rect->graphics(), (std::vector<Graphic*>{text, second}));
}

}  // namespace
