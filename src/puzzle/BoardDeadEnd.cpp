// The board's side of the dead-end warning: what is searched, and when it may be shown.
#include <algorithm>

#include "puzzle/LevelManager.h"
#include "puzzle/TubeController.h"
#include "state/GameSettingScriptable.h"

void LevelManager::WatchForDeadEnd() {
  std::vector<PourRules::Tube> tubes(_holders.size());
  for (size_t i = 0; i < _holders.size(); ++i) {
    const PourRules::Layers layers = _holders[i]->Layers();
    std::copy(layers.begin(), layers.end(), tubes[i].slots.begin());
    tubes[i].count = static_cast<int32_t>(layers.size());
  }
  _deadEnd->Search(std::move(tubes), GameSettingScriptable::Instance().MaxCellLiquidTube);
}

bool LevelManager::IsDeadEndShown() const {
  // Not while liquid is in flight: the warning comes when the pour has played out.
  return _deadEnd && _deadEnd->IsDead() && IsInPlay() && !LockActionButton();
}
