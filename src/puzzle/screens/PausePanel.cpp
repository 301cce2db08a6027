#include "puzzle/screens/PausePanel.h"

#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/services/Log.h"
#include "state/DontDestroyManager.h"
#include "state/SceneNames.h"
#include "state/screens/PopupScale.h"

void PausePanel::Start() {
  _closeBtn->onClick.Add(this, [this] { HandleCloseBtn_Click(); });
  _menuBtn->onClick.Add(this, [this] { HandleMenuBtn_Click(); });
}

void PausePanel::Show() {
  gameObject().SetActive(true);
  ScalePanelIn(panel);
}

void PausePanel::Hide() {
  ScalePanelOut(panel, [this] { gameObject().SetActive(false); });
}

void PausePanel::HandleCloseBtn_Click() { Hide(); }

void PausePanel::HandleMenuBtn_Click() {
  Log::Info("Go to menu");
  DontDestroyManager::LoadScene(scenes::kMenu);
  Hide();
}
