// The help offer's look: a dimmed screen, a panel with the offered help's icon, the
// player's coins with a shop button, and the advert and coin offers.
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "puzzle/screens/GamePlayScreen.h"
#include "puzzle/screens/UIMoreHelp.h"
#include "state/screens/ShellParts.h"

namespace {

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kPanelSize{860, 1100};

// The three help icons are stacked on the same spot and all start inactive, so the popup has to
// activate the one being offered and keep the others off. The picture is a child of the circle and
// follows its state.
GameObject* MakeHelpIcon(Transform& panel, const char* name, const char* icon) {
  GameObject* holder = shell::MakeRect(panel, name, kCentre, {0, 100}, {260, 260});
  shell::AddImage(*holder, "ui/circle_blue");
  shell::AddImage(*shell::MakeRect(holder->transform(), "Icon", kCentre, {}, {170, 170}), icon);
  holder->SetActive(false);
  return holder;
}

// The total is centred at 460 / 2 + 2 = 232 and 230 wide, so it runs from 117 to 347 and keeps 7
// units from both the coin and the "+" button. Resizing any of the three means moving the others.
void MakeCoinRow(Transform& panel, UIMoreHelp& popup) {
  GameObject* row = shell::MakeRect(panel, "Coins", kCentre, {0, 300}, {460, 110});
  shell::AddImage(*row, "ui/panel", shell::kInk.WithAlpha(0.12f))->type = EImageType::Sliced;
  shell::AddImage(*shell::MakeRect(row->transform(), "Coin", {0, 0.5f}, {20, 0}, {90, 90}), "coin");
  // Between the coin (20..110) and the "+" button (354..450); long totals shrink to fit.
  popup.holderCoinTxt =
      shell::MakeLabel(row->transform(), "UIMoreHelp.holderCoinTxt", "0", 56, shell::kInk, {2, 0}, {230, 100});
  popup.showCoinBtn = shell::MakeButton(row->transform(), "UIMoreHelp.showCoinBtn", "ui/circle_green", "icon/plus",
                                        {1, 0.5f}, {-10, 0}, {96, 96});
}

// No icon is passed, because each offer places its own picture beside its text instead of in the
// middle. At y -170 and -350 with a height of 150, the two offers are 30 units apart.
Button* MakeOfferButton(Transform& panel, const char* name, const char* sprite, float y) {
  Button* button = shell::MakeButton(panel, name, sprite, "", kCentre, {0, y}, {600, 150});
  button->targetGraphic->type = EImageType::Sliced;
  return button;
}

// In both offers the text is shifted away from the picture. On the 600-wide advert button the
// video icon spans -210 to -110 from the centre and the label starts at -90; on the coin button
// the label ends at 110 and the coin starts at 130.
void MakeOffers(Transform& panel, UIMoreHelp& popup) {
  popup.claimBtn = MakeOfferButton(panel, "UIMoreHelp.claimBtn", "ui/button_green", -170);
  Transform& claim = popup.claimBtn->transform();
  // The pictures lie on top of their buttons and let taps through to them.
  shell::AddImage(*shell::MakeRect(claim, "Video", {0, 0.5f}, {90, 0}, {100, 100}), "icon/video")->raycastTarget =
      false;
  popup.helpText = shell::MakeLabel(claim, "UIMoreHelp.helpText", "x1", 64, Color::white(), {60, 0}, {300, 120});

  popup.useCoinBtn = MakeOfferButton(panel, "UIMoreHelp.useCoinBtn", "ui/button_orange", -350);
  Transform& buy = popup.useCoinBtn->transform();
  shell::AddImage(*shell::MakeRect(buy, "Coin", {1, 0.5f}, {-80, 0}, {90, 90}), "coin")->raycastTarget = false;
  // Starts blank, so the popup must write the price before it is shown.
  popup.useCoinText = shell::MakeLabel(buy, "UIMoreHelp.useCoinText", "", 60, Color::white(), {-70, 0}, {360, 120});
}

}  // namespace

// The popup is not registered anywhere here: the caller has to keep the returned pointer, as the
// gameplay screen's builder does by storing it in the manager.
UIMoreHelp* BuildMoreHelpPopup(Transform& canvas) {
  const shell::PopupFrame frame = shell::MakePopupFrame(canvas, "UIMoreHelp", "moreHelpPopup", "More help", kPanelSize);
  frame.panel->GetComponent<Image>()->type = EImageType::Sliced;
  auto* popup = frame.root->AddComponent<UIMoreHelp>();
  // Only the inner panel scales; the dimmed screen belongs to the frame around it.
  popup->scalePanel = &frame.panel->transform();
  Transform& body = frame.panel->transform();
  popup->iconUndo = MakeHelpIcon(body, "UIMoreHelp.iconUndo", "icon/undo");
  popup->iconHint = MakeHelpIcon(body, "UIMoreHelp.iconHint", "icon/hint");
  popup->iconAddTube = MakeHelpIcon(body, "UIMoreHelp.iconAddTube", "icon/addtube");
  MakeCoinRow(body, *popup);
  MakeOffers(body, *popup);
  popup->_closeBtn = shell::MakeCloseButton(body, "UIMoreHelp._closeBtn");
  // Under the other shared popups: the coin shop and the no-advert notice it opens show
  // above it.
  frame.root->transform().SetAsFirstSibling();
  return popup;
}
