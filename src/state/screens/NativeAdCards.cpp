/*
 * Builds two advert cards, each as an inactive object with a view component whose fields are
 * filled with pictures and labels before the card is switched on. The order matters because the
 * views request an advert on enabling and need their fields by then. Until an advert arrives the
 * pictures show the placeholder and the texts are empty. The caller gets the view; the card itself
 * belongs to the parent it was built under.
 */
#include "state/screens/NativeAdCards.h"

#include "ads/NativeAdItem.h"
#include "ads/NativeAdItemAdvance.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "state/screens/ShellParts.h"

namespace {

using namespace shell;

constexpr const char* kPlaceholder = "ui/logo";  // shown until an advert is in
constexpr Color kCardTint{1, 1, 1, 0.94f};
constexpr Color kMutedInk{0.16f, 0.18f, 0.32f, 0.7f};

// The small "Ad" marker in the card's top right corner.
GameObject* MakeAdMarker(Transform& card, const std::string& name) {
  // The caller passes the full name, so the marker carries the prefix of the card it belongs to.
  GameObject* marker = MakeRect(card, name, {1, 1}, {-62, -34}, {84, 46});
  AddImage(*marker, "ui/tag", kAccent)->raycastTarget = false;
  MakeLabel(marker->transform(), "Label", "Ad", 30, Color::white(), {}, {84, 46});
  return marker;
}

}  // namespace

NativeAdItem* BuildNativeAdStrip(Transform& parent, Vector2 position) {
  const std::string name = "UINativeAdItem";
  GameObject* card = MakeRect(parent, name, {0.5f, 0.5f}, position, {900, 160});
  // Switched off before the view is added, so that enabling happens once, at the end, with the
  // fields in place.
  card->SetActive(false);
  AddSliced(*card, "ui/panel", kCardTint);
  auto* view = card->AddComponent<NativeAdItem>();
  view->requestOnEnable = true;
  GameObject* icon = MakeRect(card->transform(), name + ".icon", {0, 0.5f}, {90, 0}, {120, 120});
  view->icon = AddImage(*icon, kPlaceholder);
  // Advert pictures come in many shapes; each keeps its proportions inside the 120 by 120 square
  // instead of being stretched to it.
  view->icon->preserveAspect = true;
  view->icon->raycastTarget = false;
  // The two lines share x -220 to 300 from the card's centre. The title covers y -2 to 58 and the
  // description y -57 to -7, so they stay 5 units apart.
  view->title = MakeLabel(card->transform(), name + ".title", "", 44, kInk, {40, 28}, {520, 60});
  view->title->alignment = ETextAlignment::Left;
  view->description = MakeLabel(card->transform(), name + ".description", "", 32, kMutedInk, {40, -32}, {520, 50});
  view->description->alignment = ETextAlignment::Left;
  view->description->bold = false;
  view->adsLabel = MakeAdMarker(card->transform(), name + ".adsLabel");
  // The view keeps the label's object, not its Text, so the loading line can be switched on and
  // off as a whole.
  view->loadLabel = &MakeLabel(card->transform(), name + ".loadLabel", "Loading...", 36, kMutedInk, {}, {400, 60})
                         ->gameObject();
  card->SetActive(true);
  return view;
}

NativeAdItemAdvance* BuildNativeAdCard(Transform& parent, Vector2 position) {
  const std::string name = "UINativeAdItemAdvance";
  GameObject* card = MakeRect(parent, name, {0.5f, 0.5f}, position, {900, 400});
  card->SetActive(false);
  AddSliced(*card, "ui/panel", kCardTint);
  auto* view = card->AddComponent<NativeAdItemAdvance>();
  view->requestOnEnable = true;
  Transform& root = card->transform();

  GameObject* image = MakeRect(root, name + ".img", {0, 0.5f}, {30, 0}, {205, 360});
  view->img = AddImage(*image, kPlaceholder);
  view->img->preserveAspect = true;
  view->img->raycastTarget = false;

  GameObject* detail = MakeRect(root, name + ".detail", {0, 0.5f}, {280, 0}, {590, 360});
  auto* detailRect = detail->GetComponent<RectTransform>();
  // The texts and the call to action are children of this rectangle, while the icon hangs on the
  // card itself. Moving the rectangle therefore carries the texts along and leaves the icon in
  // place.
  view->detail = detailRect;
  view->detailOffset = 400;
  GameObject* icon = MakeRect(root, name + ".icon", {0, 0.5f}, {280, 100}, {100, 100});
  view->icon = AddImage(*icon, kPlaceholder);
  view->icon->preserveAspect = true;
  view->icon->raycastTarget = false;
  Transform& text = detail->transform();
  view->txtTitle = MakeLabel(text, name + ".txtTitle", "", 44, kInk, {0, 100}, {460, 70});
  view->txtDescription = MakeLabel(text, name + ".txtDescription", "", 30, kMutedInk, {0, 30}, {460, 56});
  view->txtDescription->bold = false;
  // Rating and price share one row: 220 wide each and centred at -110 and 110, they meet exactly
  // in the middle. Widening one makes it overlap the other.
  view->txtRating = MakeLabel(text, name + ".txtRating", "", 32, Color{0.95f, 0.66f, 0.1f, 1}, {-110, -30}, {220, 46});
  view->txtPrice = MakeLabel(text, name + ".txtPrice", "", 32, kAccent, {110, -30}, {220, 50});
  // A picture with a label and no Button component, so it handles no press of its own.
  GameObject* cta = MakeRect(text, name + ".cta", {0.5f, 0.5f}, {0, -115}, {400, 96});
  AddSliced(*cta, "ui/button_green")->raycastTarget = false;
  view->txtCTA = MakeLabel(cta->transform(), name + ".txtCTA", "", 40, Color::white(), {}, {400, 90});

  view->adsLabel = MakeAdMarker(root, name + ".adsLabel");
  view->loadLabel = &MakeLabel(root, name + ".loadLabel", "Loading...", 40, kMutedInk, {}, {360, 60})->gameObject();
  card->SetActive(true);
  return view;
}
