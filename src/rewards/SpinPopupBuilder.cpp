/*
 * Assembles the prize wheel popup from code: a frame, the wheel with one label per configured
 * prize, the two spin buttons, the texts and the close button. Each part is made under the frame's
 * panel and handed to UISpinPopup or UISpinWheel through their public fields, so those components
 * find their parts without searching the scene. The prize list in GameSettingScriptable sets both
 * the number of labels and the piece count of the wheel.
 */
#include "rewards/SpinPopupBuilder.h"

#include <string>

#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "rewards/UISpinPopup.h"
#include "rewards/UISpinWheel.h"
#include "state/GameSettingScriptable.h"
#include "state/screens/ShellParts.h"

namespace {

using namespace shell;

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kPanelSize{940, 1380};
constexpr Vector2 kWheelAt{0, 130};
constexpr float kWheelSize = 780;
// Measured from the wheel's centre. The wheel's radius is 780 / 2 = 390, so labels centred at 255
// sit about two thirds of the way out, and half a label's height (75) still ends inside the rim at
// 330.
constexpr float kLabelRadius = 255;

const char* PrizeIcon(ESpinPrize prize) {
  switch (prize) {
    case ESpinPrize::Coin: return "coin";
    case ESpinPrize::Hint: return "icon/hint";
    case ESpinPrize::Undo: return "icon/undo";
    case ESpinPrize::AddTube: return "icon/addtube";
  }
  // Reached just for a value outside the enum; the coin picture then stands in, so the label still
  // gets an icon.
  return "coin";
}

// One piece's prize: its icon over its amount, kept upright by the popup.
Transform* MakePieceLabel(Transform& labels, int place, const SpinPiece& piece) {
  // `place` counts from 1, so the first prize's label is named "UISpinPopup.piece1" and its text
  // "UISpinPopup.piece1Text".
  const std::string name = "UISpinPopup.piece" + std::to_string(place);
  GameObject* label = MakeRect(labels, name, kCentre, {}, {150, 150});
  GameObject* icon = MakeRect(label->transform(), "Icon", kCentre, {0, 26}, {78, 78});
  AddImage(*icon, PrizeIcon(piece.prize))->raycastTarget = false;
  Text* amount = MakeLabel(label->transform(), name + "Text", std::to_string(piece.amount), 50, Color::white(),
                           {0, -44}, {150, 56});
  amount->outlineWidth = 0.12f;
  amount->outlineColor = kInk;
  return &label->transform();
}

void MakeWheel(Transform& panel, UISpinPopup& popup) {
  GameObject* disc = MakeRect(panel, "UISpinPopup.disc", kCentre, kWheelAt, {kWheelSize, kWheelSize});
  AddImage(*disc, "spin/wheel")->raycastTarget = false;
  popup.disc = &disc->transform();
  // A sibling of the disc with the same centre and size, not its child, so turning the disc does
  // not turn the labels through the hierarchy. The popup gets them in pieceLabels, in the order of
  // the prize list.
  GameObject* labels = MakeRect(panel, "Labels", kCentre, kWheelAt, {kWheelSize, kWheelSize});
  const auto& pieces = GameSettingScriptable::Instance().SpinWheelPieces;
  for (size_t k = 0; k < pieces.size(); ++k)
    popup.pieceLabels.push_back(MakePieceLabel(labels->transform(), static_cast<int>(k) + 1, pieces[k]));
  popup.labelRadius = kLabelRadius;
  GameObject* hub = MakeRect(panel, "Hub", kCentre, kWheelAt, {130, 130});
  AddImage(*hub, "ui/circle_yellow")->raycastTarget = false;
  GameObject* star = MakeRect(hub->transform(), "Star", kCentre, {}, {80, 80});
  AddImage(*star, "coin")->raycastTarget = false;
  // Centred 10 units above the wheel's top edge: 130 + 390 + 10 = 530. With a height of 138 it
  // reaches down to 461, overlapping the rim, which is at 520.
  GameObject* pointer = MakeRect(panel, "UISpinPopup.pointer", kCentre, {kWheelAt.x, kWheelAt.y + kWheelSize / 2 + 10},
                                 {110, 138});
  AddImage(*pointer, "spin/pointer")->raycastTarget = false;

  GameObject* widget = MakeRect(panel, "UISpinWheel", kCentre, kWheelAt, {0, 0});
  widget->SetActive(false);  // woken by the first spin, which it then plays
  auto* wheel = widget->AddComponent<UISpinWheel>();
  wheel->spinWheelTF = &disc->transform();
  // Taken from the same list as the labels, so the wheel's piece count and the number of labels
  // agree.
  wheel->numberPieceOfSpin = static_cast<int32_t>(pieces.size());
  popup.wheel = wheel;
}

void MakeSpinButtons(Transform& panel, UISpinPopup& popup) {
  // Both spin buttons get this position and size, so they cover each other exactly when both are
  // active. They span -420 to -580, which leaves room for the result text above (-290 to -400) and
  // the come-back text below (-585 to -675).
  constexpr Vector2 kButtonAt{0, -500};
  constexpr Vector2 kButtonSize{520, 160};
  popup._spinBtn = MakeButton(panel, "UISpinPopup._spinBtn", "ui/button_green", "", kCentre, kButtonAt, kButtonSize);
  MakeLabel(popup._spinBtn->transform(), "Label", "Free spin", 64, Color::white(), {0, 4}, {480, 120});
  popup._spinAdsBtn =
      MakeButton(panel, "UISpinPopup._spinAdsBtn", "ui/button_orange", "", kCentre, kButtonAt, kButtonSize);
  GameObject* video = MakeRect(popup._spinAdsBtn->transform(), "Icon", kCentre, {-175, 0}, {96, 96});
  // Takes no pointer hits, so a tap on the picture goes to the button under it.
  AddImage(*video, "icon/video")->raycastTarget = false;
  MakeLabel(popup._spinAdsBtn->transform(), "Label", "Spin again", 58, Color::white(), {60, 4}, {340, 120});
  Text* comeBack = MakeLabel(panel, "UISpinPopup._comeBackText", "Come back tomorrow for a free spin", 46, kInk,
                             {0, -630}, {860, 90});
  // The popup holds the text's object here, not the Text, as its wording is fixed and it just
  // needs showing or hiding.
  popup._comeBackText = &comeBack->gameObject();
  popup._resultText = MakeLabel(panel, "UISpinPopup._resultText", "", 70, shell::kAccent, {0, -345}, {860, 110});
  popup._resultText->outlineWidth = 0.08f;
  popup._resultText->outlineColor = kInk;
  // Starts hidden and empty, as there is no result before a spin.
  popup._resultText->gameObject().SetActive(false);
}

}  // namespace

UISpinPopup* BuildSpinPopup(Transform& canvas) {
  const PopupFrame frame = MakePopupFrame(canvas, "UISpinPopup", "panel", "Daily spin", kPanelSize);
  auto* popup = frame.root->AddComponent<UISpinPopup>();
  popup->panel = &frame.panel->transform();
  MakeWheel(frame.panel->transform(), *popup);
  MakeSpinButtons(frame.panel->transform(), *popup);
  popup->_closeBtn = MakeCloseButton(frame.panel->transform(), "UISpinPopup._closeBtn");
  return popup;
}
