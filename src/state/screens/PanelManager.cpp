/*
 * Opens and closes the registered panels through static pointers that may be null; a panel's
 * destructor clears its own entries, so none is left pointing at a freed object.
 */
#include "state/screens/PanelManager.h"

#include "state/screens/FrameworkPanel.h"

FrameworkPanel::~FrameworkPanel() {
  // Only entries that still hold this panel are cleared, so a newer panel registered in its place
  // stays.
  for (FrameworkPanel** entry : {&PanelManager::pausePanel, &PanelManager::tutorialPanel, &PanelManager::levelsPanel})
    if (*entry == this) *entry = nullptr;
}

bool PanelManager::Pause() { return pausePanel != nullptr && pausePanel->Show(); }

void PanelManager::Escape() {
  if (pausePanel != nullptr && pausePanel->IsOpen()) {
    pausePanel->Hide();
    return;
  }
  Pause();
}

bool PanelManager::ShowLevels() { return levelsPanel != nullptr && levelsPanel->Show(); }

bool PanelManager::ShowTutorial() { return tutorialPanel != nullptr && tutorialPanel->Show(); }
