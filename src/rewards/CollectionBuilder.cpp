// The collection's scene, in canvas units of the 1080 x 1920 layout: the upper half (title,
// coin counter, close button) and the lower half (the two tabs and the two grids of
// cells), each sliding in from its edge, over the current theme; and the cell template.
#include <string>

#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "rewards/UICollectionPanel.h"
#include "rewards/UIThemeItemPrefab.h"
#include "rewards/UITubeItemPrefab.h"
#include "state/screens/ShellParts.h"
#include "state/screens/ThemePictureFit.h"
#include "state/screens/UICoinText.h"
#include "state/screens/UIThemeControl.h"

namespace {

using namespace shell;

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr float kTopHeight = 400;
constexpr float kBottomHeight = 1500;
// Three cells take 870 of the 1000 units of a grid's width; a fourth would need 1160 and not fit.
constexpr Vector2 kCellSize{290, 400};
constexpr Vector2 kTubePicture{102, 300};
constexpr Vector2 kThemePicture{160, 284};

// The picture ignores raycasts, so a press on it reaches the button it decorates.
Image* Decor(Transform& parent, std::string name, std::string sprite, Vector2 anchor, Vector2 position, Vector2 size,
             Color color = Color::white()) {
  Image* image = AddImage(*MakeRect(parent, std::move(name), anchor, position, size), std::move(sprite), color);
  image->raycastTarget = false;
  return image;
}

GameObject* MakeCoin(Transform& parent) {
  GameObject* coin = MakeRect(parent, "Coin", kCentre, {}, {44, 44});
  AddImage(*coin, "coin")->raycastTarget = false;
  return coin;
}

// A badge at the foot of the cell: a plate with a small picture and its text.
Text* Badge(Transform& cell, const char* plate, const char* picture, Transform** pictureAt) {
  // With the cell 400 tall, its lower edge is at -200; a 76-tall plate centred at -155 spans -193
  // to -117 and stays 7 units inside.
  GameObject* container = MakeRect(cell, std::string("Badge.") + plate, kCentre, {0, -155}, {240, 76});
  AddSliced(*container, plate)->raycastTarget = false;
  Image* icon = Decor(container->transform(), "Picture", picture, kCentre, {-78, 2}, {54, 54});
  // Optional: the price badge hands out its coin picture as the start of the coin flight, while
  // the advert badge passes nullptr.
  if (pictureAt) *pictureAt = &icon->transform();
  Text* text = MakeLabel(container->transform(), "Text", "", 44, Color::white(), {28, 2}, {160, 70});
  // Hidden until its state applies. The caller gets only the text, so showing the badge means
  // activating the text's parent, not the text itself.
  container->SetActive(false);
  return text;
}

// One cell: the framed picture with its lock, outline and the badges of its state.
template <class Cell>
UIItemPrefab* MakeCell(Transform& parent, UICollectionPanel& panel, Transform& coinHolder, Transform& coinLanding) {
  GameObject* root = MakeRect(parent, "Cell", {0.5f, 1}, {}, kCellSize);
  // Deactivated before the components go on, so the cell is not active while its fields are still
  // unset. It is returned inactive, and a caller has to activate it to show it.
  root->SetActive(false);
  auto* cell = root->AddComponent<Cell>();
  cell->btn = root->AddComponent<Button>();
  cell->btn->targetGraphic = AddSliced(*root, "ui/frame");
  // The kind comes from the cell type and decides only the picture's size here. The 300-tall tube
  // picture, centred at 35, reaches down to -115, just above the badge's top at -117; a taller one
  // would run into the badge.
  const bool tube = cell->Kind() == ESkinKind::Tube;
  GameObject* outline = MakeStretched(root->transform(), "SelectOutLine");
  AddSliced(*outline, "ui/frame_selected")->raycastTarget = false;
  cell->selectOutLine = outline;
  cell->picture = Decor(root->transform(), "Picture", "", kCentre, {0, 35}, tube ? kTubePicture : kThemePicture);
  cell->lockIcon = &Decor(root->transform(), "LockIcon", "icon/lock", kCentre, {100, 150}, {70, 70})->gameObject();
  cell->priceTxt = Badge(root->transform(), "ui/button_orange", "coin", &cell->startPos);
  cell->adsTxt = Badge(root->transform(), "ui/button_green", "icon/video", nullptr);
  // Occupies the same spot as the two badges, so it would overlap either of them if shown
  // together.
  cell->levelUnlock = MakeLabel(root->transform(), "LevelUnlock", "", 46, kInk, {0, -155}, {270, 76});
  GameObject* plate = MakeRect(root->transform(), "NeedCoinPlate", kCentre, {0, 30}, {280, 150});
  AddSliced(*plate, "ui/panel", kInk.WithAlpha(0.85f))->raycastTarget = false;
  cell->needCoin = MakeLabel(plate->transform(), "NeedCoin", "Not enough coins", 44, Color::white(), {}, {260, 130});
  // Only the plate is switched off; its label follows it, so the message is shown and hidden
  // through the label's parent.
  plate->SetActive(false);
  cell->coinIcon = PoolTemplate{.name = "CollectionCoin", .make = MakeCoin};
  // The holder and the landing point belong to the panel and are shared by its cells. Flying coins
  // therefore hang outside the cell that started them and do not depend on its layout.
  cell->coinHolder = &coinHolder;
  cell->endPos = &coinLanding;
  cell->parent = &panel;
  return cell;
}

// The tabs are 420 wide and centred on x, so the -220 and 220 used below leave a gap of 20 units
// between them. The label is a child of the button and is named after it.
Button* MakeTab(Transform& half, const char* name, const char* label, float x) {
  Button* tab = MakeButton(half, name, "ui/button_grey", "", {0.5f, 1}, {x, -60}, {420, 130});
  MakeLabel(tab->transform(), std::string(name) + "Label", label, 60, Color::white(), {0, 6}, {380, 110});
  return tab;
}

// Title, coin counter (opens the coin popup) and close button.
void MakeTopHalf(Transform& root, UICollectionPanel& panel, Transform*& coinLanding) {
  GameObject* top = MakeRect(root, "UICollectionPanel.topHalf", {0.5f, 1}, {}, {1080, kTopHeight});
  // Pivoting on the lower edge while anchored to the canvas top puts the whole half above the
  // visible area at position zero, ready to slide down.
  top->GetComponent<RectTransform>()->pivot = {0.5f, 0};
  panel.topHalf = &top->transform();
  // Marks where the half comes to rest. It has the same anchor and pivot as the half, so its
  // position can be used for the half directly: a lower edge 400 below the top shows exactly the
  // 400 units of height. It hangs from the root because a child of the half would move along with
  // it.
  panel.topShow = &MakeRect(root, "TopShow", {0.5f, 1}, {0, -kTopHeight}, {10, 10})->transform();
  panel.topShow->gameObject().GetComponent<RectTransform>()->pivot = {0.5f, 0};
  Transform& on = top->transform();
  GameObject* ribbon = MakeRect(on, "Ribbon", kCentre, {0, -70}, {760, 170});
  AddSliced(*ribbon, "ui/ribbon")->raycastTarget = false;
  MakeLabel(ribbon->transform(), "UICollectionPanel.title", "Collection", 76, Color::white(), {0, 10}, {700, 120});
  panel.coinBar = MakeButton(on, "UICollectionPanel.coinBar", "ui/button_blue", "", {0, 0.5f}, {210, 100}, {320, 110});
  Image* coin = Decor(panel.coinBar->transform(), "Coin", "coin", kCentre, {-105, 0}, {86, 86});
  // Handed back to the builder, which gives it to the cells as the point where their coins land.
  coinLanding = &coin->transform();
  Text* count = MakeLabel(panel.coinBar->transform(), "UICollectionPanel.coinText", "0", 56, Color::white(), {40, 0}, {200, 100});
  count->gameObject().AddComponent<UICoinText>()->_coinText = count;
  panel._closeBtn = MakeButton(on, "UICollectionPanel._closeBtn", "ui/circle_red", "icon/close", {1, 0.5f}, {-110, 100}, {130, 130});
  panel._closeBtn->cancel = true;
}

// The tabs over the two grids.
void MakeBottomHalf(Transform& root, UICollectionPanel& panel) {
  GameObject* bottom = MakeRect(root, "UICollectionPanel.bottomHalf", {0.5f, 0}, {}, {1040, kBottomHeight});
  AddSliced(*bottom, "ui/panel", Color{0.95f, 0.95f, 1.0f, 0.92f});
  panel.bottomHalf = &bottom->transform();
  // The lower half's resting mark, 20 units above the canvas's bottom edge, also kept under the
  // root so that it stays put during the slide.
  panel.bottomShow = &MakeRect(root, "BottomShow", {0.5f, 0}, {0, 20}, {10, 10})->transform();
  panel.bottomShow->gameObject().GetComponent<RectTransform>()->SetAnchors({0.5f, 0});
  Transform& on = bottom->transform();
  panel.tubeBtn = MakeTab(on, "UICollectionPanel.tubeBtn", "Tubes", -220);
  panel.themeBtn = MakeTab(on, "UICollectionPanel.themeBtn", "Themes", 220);
  // Both grids get the same rectangle, one on top of the other, so only one list should be active
  // at a time.
  for (bool tubes : {true, false}) {
    GameObject* list = MakeRect(on, tubes ? "UICollectionPanel.tubeScrv" : "UICollectionPanel.themeScrv", {0.5f, 1},
                                {0, -170}, {1000, 1300});
    (tubes ? panel.tubeScrv : panel.themeScrv) = list;
    GameObject* content = MakeRect(list->transform(), "Content", {0.5f, 1}, {0, -20}, {1000, 1280});
    (tubes ? panel.tubeParent : panel.themeParent) = &content->transform();
  }
}

}  // namespace

UICollectionPanel* BuildCollectionPanel(Transform& canvas) {
  GameObject* root = MakeStretched(canvas, "UICollectionPanel");
  root->SetActive(false);
  AddImage(*root, "");
  root->AddComponent<UIThemeControl>();  // the panel's backdrop is the current theme
  root->AddComponent<ThemePictureFit>();
  auto* panel = root->AddComponent<UICollectionPanel>();
  // Filled in by MakeTopHalf, which must run before the two cell makers below, since they copy the
  // pointer and dereference it for each cell.
  Transform* coinLanding = nullptr;
  MakeBottomHalf(root->transform(), *panel);
  MakeTopHalf(root->transform(), *panel, coinLanding);
  Transform& coinHolder = MakeStretched(root->transform(), "CoinHolder")->transform();
  // The makers are kept in the panel and run after this function has returned. That works because
  // the landing pointer is copied and the holder reference names the Transform itself, not a
  // local; both objects sit under the panel's own root, as does the panel they capture.
  panel->tubeItemPrefab = [panel, &coinHolder, coinLanding](Transform& under) {
    return MakeCell<UITubeItemPrefab>(under, *panel, coinHolder, *coinLanding);
  };
  panel->themeItemPrefab = [panel, &coinHolder, coinLanding](Transform& under) {
    return MakeCell<UIThemeItemPrefab>(under, *panel, coinHolder, *coinLanding);
  };
  return panel;
}
