/*
 * Runs the daily wheel screen: shows the button today's offer allows, starts a spin and announces
 * its prize. Both click handlers lead to Spin, which has the wheel draw a piece, pays it at once
 * and remembers it in _shownPiece; OnSpinCompleted later shows that piece's text. _spinning spans
 * the time between the two, hides the buttons and blocks further spins. LateUpdate separately
 * keeps the labels on the turning disc.
 */
#include "rewards/UISpinPopup.h"

#include <cmath>

#include "ads/AdsController.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "rewards/DailySpin.h"
#include "rewards/UISpinWheel.h"
#include "state/AudioManager.h"
#include "state/DataManager.h"
#include "state/GameSettingScriptable.h"
#include "state/screens/PopupScale.h"
#include "state/screens/UIBasicPopup.h"

namespace {

constexpr float kPointer_deg = 90;  // the pointer sits above the wheel
constexpr float kPi = 3.14159265f;

void PlaySound(const char* name) { AudioManager::Instance().PlaySfx(name, true); }

ESpinOffer OfferToday() { return SpinOfferFor(DataManager::Instance().playerData, TodayText()); }

void Show(GameObject* object, bool visible) {
  if (object != nullptr) object->SetActive(visible);
}

void Show(Button* button, bool visible) {
  if (button != nullptr) button->gameObject().SetActive(visible);
}

}  // namespace

void UISpinPopup::Start() {
  UIBasicPopup::Start();
  if (_spinBtn) _spinBtn->onClick.Add(this, [this] { HandleSpin_Click(); });
  if (_spinAdsBtn) _spinAdsBtn->onClick.Add(this, [this] { HandleSpinAds_Click(); });
}

// The event is static and shared by every wheel, so the subscription lasts only while this popup
// is enabled.
void UISpinPopup::OnEnable() { UISpinWheel::OnSpinCompleted.Add(this, [this] { OnSpinCompleted(); }); }

void UISpinPopup::OnDisable() {
  UISpinWheel::OnSpinCompleted.RemoveOwner(this);
  _spinning = false;  // paid when it started; closing only skips the rest of the show
}

void UISpinPopup::ShowPopup(std::function<void()> onOK, std::function<void()> onClose, const std::any& data) {
  UIBasicPopup::ShowPopup(std::move(onOK), std::move(onClose), data);
  if (_resultText && !_spinning) _resultText->gameObject().SetActive(false);
  Refresh();
  ScalePanelIn(panel);
}

void UISpinPopup::HidePopup() {
  // The base hide is passed as the callback, so the panel can scale out before the popup goes.
  ScalePanelOut(panel, [this] { UIBasicPopup::HidePopup(); });
}

void UISpinPopup::Refresh() {
  // At most one of the three parts shows, and none during a spin.
  const ESpinOffer offer = _spinning ? ESpinOffer::None : OfferToday();
  Show(_spinBtn, !_spinning && offer == ESpinOffer::Free);
  Show(_spinAdsBtn, !_spinning && offer == ESpinOffer::Advert);
  Show(_comeBackText, !_spinning && offer == ESpinOffer::None);
}

void UISpinPopup::HandleSpin_Click() {
  PlaySound("ws_Btn");
  if (_spinning || OfferToday() != ESpinOffer::Free) return;
  Spin();
}

void UISpinPopup::HandleSpinAds_Click() {
  PlaySound("ws_Btn");
  AdsController* ads = AdsController::Instance();
  if (_spinning || ads == nullptr) return;
  // Only a watched advert spins. Not ready, failed or closed early: nothing is taken,
  // the button stays for another try and the close button still leads out.
  ads->ShowRewarded([this] {
    // Checked again because the advert takes time: by its end the popup may be closed or the day's
    // offer changed.
    if (!_spinning && IsShown() && OfferToday() == ESpinOffer::Advert) Spin();
  });
}

void UISpinPopup::Spin() {
  const std::vector<SpinPiece>& pieces = GameSettingScriptable::Instance().SpinWheelPieces;
  // An empty list would make the wheel divide by zero and leave no piece to pay.
  if (wheel == nullptr || pieces.empty()) return;
  _spinning = true;
  // Set before the wheel wakes, since its Awake derives the angle of a piece from this count.
  wheel->numberPieceOfSpin = static_cast<int32_t>(pieces.size());
  if (!wheel->gameObject().activeSelf())
    wheel->gameObject().SetActive(true);  // the widget spins by itself when first woken
  else
    wheel->PlaySpin();
  // Either branch has drawn a piece by now. It is 1-based, so piece 3 pays pieces[2].
  _shownPiece = wheel->PieceSelect();
  PaySpin(pieces[static_cast<size_t>(_shownPiece - 1)], TodayText());
  if (_resultText) _resultText->gameObject().SetActive(false);
  Refresh();
}

void UISpinPopup::OnSpinCompleted() {
  if (!_spinning) return;
  _spinning = false;
  const std::vector<SpinPiece>& pieces = GameSettingScriptable::Instance().SpinWheelPieces;
  if (_resultText && _shownPiece >= 1 && _shownPiece <= static_cast<int>(pieces.size())) {
    _resultText->text = SpinPieceText(pieces[static_cast<size_t>(_shownPiece - 1)]);
    _resultText->gameObject().SetActive(true);
  }
  PlaySound("ws_reward");
  Refresh();
}

// The labels ride on their pieces but stay upright: piece k sits (k - 1) pieces
// counterclockwise of the pointer when the wheel is at rest.
void UISpinPopup::LateUpdate() {
  if (disc == nullptr || pieceLabels.empty()) return;
  const float piece_deg = 360.0f / static_cast<float>(pieceLabels.size());
  for (size_t k = 0; k < pieceLabels.size(); ++k) {
    // With 8 labels and the disc at 0, index 2 sits at 90 + 45 x 2 = 180 degrees, left of the
    // centre. After a spin to piece 3 the disc has turned -1530, which gives -1350, the same
    // direction as 90: under the pointer.
    const float deg = kPointer_deg + piece_deg * static_cast<float>(k) + disc->localRotationZ();
    if (RectTransform* rect = pieceLabels[k]->rectTransform())
      rect->anchoredPosition = {labelRadius * std::cos(deg * kPi / 180), labelRadius * std::sin(deg * kPi / 180)};
  }
}
