#pragma once
// The daily prize wheel the menu opens: one free spin per local day, a second one the
// same day for a rewarded advert, then "come back tomorrow". The pieces and what each
// pays come from the settings (SpinWheelPieces). A spin is decided and paid in one step
// when it starts (the record's spin count and the counter go to storage in one write);
// the wheel then plays it out and the prize is announced when it stops. The close
// button always leads out, even mid-spin.
#include <any>
#include <functional>
#include <vector>

#include "state/screens/UIBasicPopup.h"

class Button;
class GameObject;
class Text;
class Transform;
class UISpinWheel;

class UISpinPopup : public UIBasicPopup {
 public:
  // Scene parts, set by the builder.
  UISpinWheel* wheel = nullptr;     // on its own object, woken by the first spin
  Transform* disc = nullptr;        // the wheel's turning picture
  std::vector<Transform*> pieceLabels;  // one per piece, kept upright on its piece
  float labelRadius = 0;            // canvas units from the disc's centre
  Button* _spinBtn = nullptr;       // the free spin
  Button* _spinAdsBtn = nullptr;    // the second spin, for an advert
  Text* _resultText = nullptr;      // the prize of the last spin
  GameObject* _comeBackText = nullptr;
  Transform* panel = nullptr;       // scales in and out

  void ShowPopup(std::function<void()> onOK = {}, std::function<void()> onClose = {},
                 const std::any& data = {}) override;
  void HidePopup() override;
  void HandleSpin_Click();
  void HandleSpinAds_Click();
  bool IsSpinning() const { return _spinning; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void Refresh();
  void Spin();
  void OnSpinCompleted();

  bool _spinning = false;
  int _shownPiece = 0;  // 1-based piece paid by the spin under way
};
