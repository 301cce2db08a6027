// The scenes of the two chest popups, in canvas units of the 1080 x 1920 layout: the
// small chest popup on the shell's popup frame, and the full-screen claim popup with its
// chest, contents row, booster counters, coin counter and the two choices.
#include <string>

#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SkeletonAnimation.h"
#include "platform/engine/Text.h"
#include "rewards/ChestClips.h"
#include "rewards/UIChestPopup.h"
#include "rewards/UIClaimChestPopup.h"
#include "state/screens/ShellParts.h"

namespace {

using namespace shell;

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Color kClaimDim{0.03f, 0.04f, 0.12f, 0.97f};
constexpr Color kGold{1.0f, 0.84f, 0.3f, 1};

Image* Decor(Transform& parent, std::string name, std::string sprite, Vector2 position, Vector2 size,
             Color color = Color::white()) {
  Image* image = AddImage(*MakeRect(parent, std::move(name), kCentre, position, size), std::move(sprite), color);
  // Decoration ignores taps, so a picture lying on a button leaves the tap to the button.
  image->raycastTarget = false;
  return image;
}

// A marker has no image: it is an invisible point whose transform gives a position under the same
// parent as the parts that move.
Transform* Marker(Transform& parent, std::string name, Vector2 position) {
  return &MakeRect(parent, std::move(name), kCentre, position, {10, 10})->transform();
}

Button* LabelledButton(Transform& parent, const std::string& name, const char* sprite, const std::string& label,
                       Vector2 position, Vector2 size) {
  Button* button = MakeButton(parent, name, sprite, "", kCentre, position, size);
  // The label is kept inside the button's edges: a 460 x 160 button gets a text area of 420 x 130.
  MakeLabel(button->transform(), name + "Label", label, 64, Color::white(), {0, 6}, {size.x - 40, size.y - 30});
  return button;
}

GameObject* MakeCoin(Transform& parent) {
  GameObject* coin = MakeRect(parent, "Coin", kCentre, {}, {44, 44});
  AddImage(*coin, "coin")->raycastTarget = false;
  return coin;
}

// The animated chest: glow behind, the closed chest and the open one on top of each other.
SkeletonAnimation* MakeChest(Transform& stage, UIClaimChestPopup& popup) {
  GameObject* chest = MakeRect(stage, "Chest", kCentre, {0, 260}, {520, 520});
  popup.currentPosChest = &chest->transform();
  // The names "Glow", "Closed" and "Open" must match the clips' tracks, which find these children
  // by name. The order matters as well: the glow is made first so that it is drawn behind the
  // chests. Glow and open chest start at alpha 0, like the first keys of the "open" clip, so the
  // chest looks closed before anything plays.
  Decor(chest->transform(), "Glow", "ui/rays", {0, 20}, {980, 980}, kGold.WithAlpha(0));
  Decor(chest->transform(), "Closed", "chest", {}, {480, 480});
  Decor(chest->transform(), "Open", "chest_open", {}, {480, 480}, Color::white().WithAlpha(0));
  auto* animation = chest->AddComponent<SkeletonAnimation>();
  // Runs on real time, so the chest still animates when game time is slowed or stopped.
  animation->clock = ETimeKind::Real;
  animation->AddClip(MakeChestOpenClip());
  animation->AddClip(MakeChestIdleOpenClip());
  // Starts out of sight: the layout's bottom edge is 960 below the centre, and a chest 520 high
  // centred at -1300 reaches up only to -1040.
  popup.startPosChest = Marker(stage, "StartPosChest", {0, -1300});
  popup.endPosChest = Marker(stage, "EndPosChest", {0, 300});
  return animation;
}

// One kind of content on its plate: the picture (which flies to its counter later) and its "x" amount.
GameObject* MakeContent(Transform& row, const std::string& field, std::string picture, std::string plate,
                        Vector2 position, Text*& amount) {
  GameObject* slot = MakeRect(row, "UIClaimChestPopup." + field, kCentre, position, {190, 190});
  AddImage(*slot, std::move(plate))->raycastTarget = false;
  Decor(slot->transform(), "Picture", std::move(picture), {}, {130, 130});
  // The amount is a child of the slot, so it moves and hides with it. The label is handed back
  // through `amount`, which the callers bind to the popup's own text field.
  amount = MakeLabel(slot->transform(), "UIClaimChestPopup." + field + "Amount", "x0", 58, Color::white(), {0, -130}, {220, 80});
  return slot;
}

void MakeContents(Transform& stage, UIClaimChestPopup& popup) {
  // The four slots stand 220 apart and are 190 wide, which leaves 30 between them; the outermost
  // edges, at 330 + 95 = 425, stay inside the row's half width of 450.
  GameObject* row = MakeRect(stage, "Contents", kCentre, {0, -120}, {900, 260});
  popup.currentPosItem = &row->transform();
  popup.startPosItem = Marker(stage, "StartPosItem", {0, -120});
  popup.endPosItem = Marker(stage, "EndPosItem", {0, -100});
  popup.undoIcon = MakeContent(row->transform(), "undoIcon", "icon/undo", "ui/circle_blue", {-330, 0}, popup.undoTxt);
  popup.hintIcon = MakeContent(row->transform(), "hintIcon", "icon/hint", "ui/circle_orange", {-110, 0}, popup.hintTxt);
  popup.addTubeIcon = MakeContent(row->transform(), "addTubeIcon", "icon/addtube", "ui/circle_purple", {110, 0}, popup.addTubeTxt);
  popup.coinIcon = MakeContent(row->transform(), "coinIcon", "coin_stack", "ui/glow", {330, 0}, popup.coinTxt);
  // The current positions are the icons' own transforms, so they change as the icons move. The
  // start markers below stay put and keep each icon's home. The coin picture has no such marker;
  // its own transform is the start.
  popup.currentUndoPos = &popup.undoIcon->transform();
  popup.currentHintPos = &popup.hintIcon->transform();
  popup.currentAddTubePos = &popup.addTubeIcon->transform();
  // These coordinates repeat the slots' positions above, and a change to one must be made to the
  // other, or an icon returned to its marker would miss its slot.
  popup.undoPosStart = Marker(row->transform(), "UndoPosStart", {-330, 0});
  popup.hintPosStart = Marker(row->transform(), "HintPosStart", {-110, 0});
  popup.addTubePosStart = Marker(row->transform(), "AddTubePosStart", {110, 0});
  popup.startCoinPos = &popup.coinIcon->transform();
}

// The three booster counters the icons fly to, shown once the choice is made.
Text* MakeBoosterCounter(Transform& holder, const std::string& field, const char* icon, float x, Transform*& landing) {
  GameObject* plate = MakeRect(holder, field + "Plate", kCentre, {x, 0}, {280, 130});
  AddSliced(*plate, "ui/panel", kInk.WithAlpha(0.6f))->raycastTarget = false;
  // The landing point has the same coordinates as the icon drawn next, so a flying icon ends
  // exactly on the counter's picture. It is handed back through `landing`.
  landing = Marker(plate->transform(), field + "End", {-80, 0});
  Decor(plate->transform(), "Icon", std::string("icon/") + icon, {-80, 0}, {90, 90});
  Text* count = MakeLabel(plate->transform(), "UIClaimChestPopup." + field, "0", 58, Color::white(), {50, 0}, {150, 100});
  return count;
}

void MakeCounters(Transform& stage, UIClaimChestPopup& popup) {
  // Plates 280 wide at -310, 0 and 310 leave gaps of 30 and end at 450, inside the row's half
  // width of 480.
  GameObject* boosters = MakeRect(stage, "UIClaimChestPopup.endBoosterPos", kCentre, {0, -560}, {960, 150});
  popup.endBoosterPos = boosters;
  popup.undoClick = MakeBoosterCounter(boosters->transform(), "undoClick", "undo", -310, popup.undoPosEnd);
  popup.hintClick = MakeBoosterCounter(boosters->transform(), "hintClick", "hint", 0, popup.hintPosEnd);
  popup.addTubeClick = MakeBoosterCounter(boosters->transform(), "addTubeClick", "addtube", 310, popup.addTubePosEnd);
  // Starts hidden because it shares space with the claim button: the row covers -635 to -485 and
  // the button -565 to -395, so the two should not be shown together.
  boosters->SetActive(false);

  // Anchored to the top edge, so the counter keeps its distance from the top on taller and shorter
  // screens.
  GameObject* holder = MakeRect(stage, "UIClaimChestPopup.holderCoin", {0.5f, 1}, {0, -120}, {360, 120});
  popup.holderCoin = holder;
  AddSliced(*holder, "ui/button_blue")->raycastTarget = false;
  // This coin is both the counter's picture and the point where flying coins land.
  popup.endCoinPos = &MakeRect(holder->transform(), "Coin", kCentre, {-110, 0}, {86, 86})->transform();
  AddImage(popup.endCoinPos->gameObject(), "coin")->raycastTarget = false;
  popup.coinBar = MakeLabel(holder->transform(), "UIClaimChestPopup.coinBar", "0", 58, Color::white(), {45, 0}, {220, 100});
  holder->SetActive(false);
}

}  // namespace

UIChestPopup* BuildChestPopup(Transform& canvas) {
  const PopupFrame frame = MakePopupFrame(canvas, "UIChestPopup", "chestPopup", "Chest", {840, 900});
  Transform& panel = frame.panel->transform();
  auto* popup = frame.root->AddComponent<UIChestPopup>();
  popup->scalePanel = &panel;
  Decor(panel, "Glow", "ui/glow", {0, 150}, {440, 440}, kGold.WithAlpha(0.7f));
  Decor(panel, "Chest", "chest", {0, 150}, {380, 380});
  // The two texts occupy the same spot, and so do the two buttons below. They are alternatives,
  // and the popup has to show one of each pair at a time.
  popup->reachText = MakeLabel(panel, "UIChestPopup.reachText", "", 54, kInk, {0, -150}, {760, 110});
  popup->openText = MakeLabel(panel, "UIChestPopup.openText", "Your chest is ready!", 54, kInk, {0, -150}, {760, 110});
  popup->openBtn = LabelledButton(panel, "UIChestPopup.openBtn", "ui/button_green", "Open", {0, -290}, {460, 160});
  popup->continueBtn = LabelledButton(panel, "UIChestPopup.continueBtn", "ui/button_blue", "Continue", {0, -290}, {460, 160});
  popup->_closeBtn = MakeCloseButton(panel, "UIChestPopup._closeBtn");
  return popup;
}

UIClaimChestPopup* BuildClaimChestPopup(Transform& canvas) {
  GameObject* root = MakeStretched(canvas, "UIClaimChestPopup");
  // Switched off before its parts are added, so a half-built popup does not appear on the screen.
  root->SetActive(false);
  // Unlike the decoration, this full-screen image keeps taking taps, so they do not reach what
  // lies behind the popup.
  AddImage(*root, "", kClaimDim);
  auto* popup = root->AddComponent<UIClaimChestPopup>();
  GameObject* stage = MakeStretched(root->transform(), "Stage");
  popup->stage = stage;
  Transform& on = stage->transform();
  Text* title = MakeLabel(on, "UIClaimChestPopup.title", "Chest opened!", 84, kGold, {0, -260}, {900, 130});
  // With the anchor on the top edge, the -260 counts down from there. The title's upper edge is
  // then at 260 - 65 = 195, just below the coin counter, which ends at 120 + 60 = 180.
  title->gameObject().GetComponent<RectTransform>()->SetAnchors({0.5f, 1});  // under the coin counter on any screen
  popup->claimAnim = MakeChest(on, *popup);
  MakeContents(on, *popup);
  popup->claimBtn = MakeButton(on, "UIClaimChestPopup.claimBtn", "ui/button_green", "", kCentre, {0, -480}, {600, 170});
  Decor(popup->claimBtn->transform(), "Icon", "icon/video", {-190, 0}, {100, 100});
  // Shifted right to clear the icon: the icon ends at -190 + 50 = -140 and the text area begins at
  // 60 - 180 = -120.
  MakeLabel(popup->claimBtn->transform(), "UIClaimChestPopup.claimBtnLabel", "Claim x2", 64, Color::white(), {60, 6}, {360, 130});
  popup->noThanksBtn = MakeButton(on, "UIClaimChestPopup.noThanksBtn", "", "", kCentre, {0, -760}, {420, 110});  // where the win popup has its own
  // Only the words are meant to be seen. The graphic is made transparent instead of being removed,
  // because it still supplies the 420 x 110 area that takes the tap.
  popup->noThanksBtn->targetGraphic->color = Color::white().WithAlpha(0);
  MakeLabel(popup->noThanksBtn->transform(), "Label", "No, thanks", 50, Color::white().WithAlpha(0.85f), {}, {400, 100});
  popup->noThanksBtn->gameObject().SetActive(false);
  MakeCounters(on, *popup);
  // A sibling made after the stage, so the coins are drawn over all of the stage's parts and do
  // not depend on whether the stage is shown.
  popup->coinHolder = &MakeStretched(root->transform(), "CoinHolder")->transform();
  // The template stores how to make a coin, so no coin exists until one is asked for.
  popup->coinPrefabs = PoolTemplate{.name = "ClaimChestCoin", .make = MakeCoin};
  return popup;
}
