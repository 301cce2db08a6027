/*
 * Keeps no open flag of its own: the object's active state is the record, and because Hide
 * deactivates the object only in the scale-out callback, IsOpen stays true while the panel
 * shrinks.
 */
#include "puzzle/screens/TutorialPanel.h"

#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "state/AudioManager.h"
#include "state/screens/PopupScale.h"

void TutorialPanel::Start() {
  if (_closeBtn) _closeBtn->onClick.Add(this, [this] {
    AudioManager::Instance().PlaySfx("ws_Btn", true);
    Hide();
  });
}

bool TutorialPanel::Show() {
  gameObject().SetActive(true);
  ScalePanelIn(scalePanel);
  return true;
}

void TutorialPanel::Hide() {
  ScalePanelOut(scalePanel, [this] { gameObject().SetActive(false); });
}

bool TutorialPanel::IsOpen() const { return gameObject().activeSelf(); }
