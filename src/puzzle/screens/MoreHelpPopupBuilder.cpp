// The help offer's look: a dimmed screen, a panel with the offered help's icon, the
// player's coins with a shop button, and the advert and coin offers.
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "puzzle/screens/GamePlayScreen.h"
#include "puzzle/screens/ScreenParts.h"
#include "puzzle/screens/UIMoreHelp.h"

namespace {

constexpr Vector2 kCentre{0.5f, 0.5f};

GameObject* MakeHelpIcon(Transform& panel, const char* name, const char* icon) {
  GameObject* holder = MakeRect(panel, name, kCentre, {0, 140}, {260, 260});
  AddImage(*holder, "ui/circle_blue");
  GameObject* picture = MakeRect(holder->transform(), "Icon", kCentre, {}, {170, 170});
  AddImage(*picture, icon);
  holder->SetActive(false);
  return holder;
}

void MakeCoinRow(Transform& panel, UIMoreHelp& popup) {
  GameObject* row = MakeRect(panel, "Coins", kCentre, {0, 470}, {420, 110});
  AddImage(*row, "ui/panel", kScreenInk.WithAlpha(0.15f));
  AddImage(*MakeRect(row->transform(), "Coin", {0, 0.5f}, {60, 0}, {90, 90}), "coin");
  popup.holderCoinTxt = MakeLabel(row->transform(), "UIMoreHelp.holderCoinTxt", "0", 56, kScreenInk, {10, 0}, {220, 100});
  popup.showCoinBtn = MakeButton(row->transform(), "UIMoreHelp.showCoinBtn", "ui/circle_green", "icon/plus", {1, 0.5f},
                                 {-55, 0}, {96, 96});
}

void MakeOffers(Transform& panel, UIMoreHelp& popup) {
  popup.claimBtn = MakeButton(panel, "UIMoreHelp.claimBtn", "ui/button_green", "", kCentre, {0, -120}, {600, 150});
  Transform& claim = popup.claimBtn->transform();
  AddImage(*MakeRect(claim, "Video", {0, 0.5f}, {90, 0}, {100, 100}), "icon/video")->raycastTarget = false;
  popup.helpText = MakeLabel(claim, "UIMoreHelp.helpText", "x1", 64, Color::white(), {40, 0}, {360, 120});

  popup.useCoinBtn = MakeButton(panel, "UIMoreHelp.useCoinBtn", "ui/button_orange", "", kCentre, {0, -310}, {600, 150});
  Transform& buy = popup.useCoinBtn->transform();
  AddImage(*MakeRect(buy, "Coin", {1, 0.5f}, {-80, 0}, {90, 90}), "coin")->raycastTarget = false;
  popup.useCoinText = MakeLabel(buy, "UIMoreHelp.useCoinText", "", 60, Color::white(), {-40, 0}, {420, 120});
}

}  // namespace

UIMoreHelp* BuildMoreHelpPopup(Transform& canvas) {
  GameObject* object = MakeStretched(canvas, "UIMoreHelp");
  object->SetActive(false);
  AddImage(*object, "", kScreenDim);  // catches taps, so nothing behind the offer reacts
  auto* popup = object->AddComponent<UIMoreHelp>();

  GameObject* panel = MakeRect(object->transform(), "UIMoreHelp.moreHelpPopup", kCentre, {0, 40}, {860, 1180});
  AddImage(*panel, "ui/panel", kScreenPanel);
  panel->transform().SetLocalScale({0, 0, 1});
  popup->moreHelpPopup = &panel->transform();
  Transform& body = panel->transform();
  MakeLabel(body, "Title", "More help", 76, kScreenInk, {0, 350}, {600, 110});
  popup->iconUndo = MakeHelpIcon(body, "UIMoreHelp.iconUndo", "icon/undo");
  popup->iconHint = MakeHelpIcon(body, "UIMoreHelp.iconHint", "icon/hint");
  popup->iconAddTube = MakeHelpIcon(body, "UIMoreHelp.iconAddTube", "icon/addtube");
  MakeCoinRow(body, *popup);
  MakeOffers(body, *popup);
  popup->_closeBtn = MakeButton(body, "UIMoreHelp._closeBtn", "ui/circle_red", "icon/close", {1, 1}, {-20, -20}, {120, 120});
  return popup;
}
