#include "puzzle/screens/PausePanel.h"

#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tweens.h"
#include "platform/services/Log.h"
#include "state/DontDestroyManager.h"

namespace {

constexpr float kShow_s = 0.25f;
constexpr float kHide_s = 0.2f;

}  // namespace

void PausePanel::Start() {
  _closeBtn->onClick.Add(this, [this] { HandleCloseBtn_Click(); });
  _menuBtn->onClick.Add(this, [this] { HandleMenuBtn_Click(); });
}

void PausePanel::Show() {
  gameObject().SetActive(true);
  DOKillAll(panel->gameObject());
  DOScale(*panel, 1.0f, {.duration_s = kShow_s, .ease = Ease::OutCirc, .clock = ETimeKind::Real});
}

void PausePanel::Hide() {
  DOKillAll(panel->gameObject());
  DOScale(*panel, 0.0f,
          {.duration_s = kHide_s, .clock = ETimeKind::Real, .onComplete = [this] { gameObject().SetActive(false); }});
}

void PausePanel::HandleCloseBtn_Click() { Hide(); }

void PausePanel::HandleMenuBtn_Click() {
  Log::Info("Go to menu");
  DontDestroyManager::LoadScene("MainMenu");
  Hide();
}
