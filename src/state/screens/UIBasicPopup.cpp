/*
 * Runs the common life of a popup: showing stores the callbacks and activates the object, closing
 * calls back and then starts the hide.
 */
#include "state/screens/UIBasicPopup.h"

#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "state/AudioManager.h"
#include "state/screens/PopupScale.h"

void UIBasicPopup::Start() {
  if (_closeBtn) _closeBtn->onClick.Add(this, [this] { HandleCloseBtn_Click(); });
}

void UIBasicPopup::ShowPopup(std::function<void()> onOK, std::function<void()> onClose, const std::any&) {
  // Comes before the shown test because a shrinking popup is still active and would otherwise
  // return without growing back.
  ScalePanelIn(scalePanel);
  if (IsShown()) return;
  _onOK = std::move(onOK);
  _onClose = std::move(onClose);
  gameObject().SetActive(true);
}

void UIBasicPopup::HandleCloseBtn_Click() {
  AudioManager::Instance().PlaySfx("ws_Btn", true);
  // Called before the hide, so the popup is still active during the callback.
  if (_onClose) _onClose();
  HidePopup();
}

void UIBasicPopup::HidePopup() {
  ScalePanelOut(scalePanel, [this] {
    gameObject().SetActive(false);
    OnHidden();
  });
}

bool UIBasicPopup::IsShown() const { return gameObject().activeSelf(); }
