// The board as one JSON object, for the headless driver's dump and for scripts that
// check a game end to end.
#include <nlohmann/json.hpp>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "puzzle/LevelManager.h"
#include "puzzle/TubeController.h"

namespace {

// Question marks shown over hidden layers (a challenge board hides all but the top run).
int ShownQuestionMarks(const TubeController& tube) {
  // A null mark counts as not shown, and activeInHierarchy also rules out a mark whose parent is
  // switched off, so the result runs from 0 to 3.
  int shown = 0;
  for (const GameObject* mark : {tube.parts.ques1, tube.parts.ques2, tube.parts.ques3})
    if (mark != nullptr && mark->activeInHierarchy()) ++shown;
  return shown;
}

nlohmann::json DumpTube(const TubeController& tube) {
  const PourRules::Layers layers = tube.Layers();
  const Vector3 position = tube.transform().position();
  return {{"name", tube.gameObject().name()},
          {"layers", std::vector<int32_t>(layers.begin(), layers.end())},
          {"state", StateTubeName(tube.StateTube())},
          {"position", {position.x, position.y}},
          {"questionMarks", ShownQuestionMarks(tube)}};
}

const char* DeadEndName(const DeadEndWatch& watch) {
  // Asked first because the verdict is empty while a search runs, which would otherwise print as
  // "none".
  if (watch.IsSearching()) return "searching";
  switch (watch.Verdict().value_or(EDeadEnd::Unknown)) {
    case EDeadEnd::Winnable: return "winnable";
    case EDeadEnd::Dead: return "dead";
    case EDeadEnd::Unknown: break;
  }
  // Two cases arrive here, since value_or turned a missing verdict into Unknown: a search that
  // ended without an answer prints "unknown", a board with no answer at all prints "none".
  return watch.Verdict() ? "unknown" : "none";
}

}  // namespace

nlohmann::json LevelManager::DumpBoard() const {
  // Stays JSON null when no tube is picked up; otherwise it becomes the picked tube's index in
  // board order, the same order as the "tubes" array.
  nlohmann::json pending = nullptr;
  for (size_t i = 0; i < _holders.size(); ++i) {
    if (_holders[i] == _pendingHolder) pending = i;
  }
  nlohmann::json tubes = nlohmann::json::array();
  for (const TubeController* tube : _holders) tubes.push_back(DumpTube(*tube));
  return {{"level", Level.no},
          {"state", BoardStateName(CurrentState)},
          {"pending", pending},
          {"countTubeTransfer", _countTubeTransfer},
          {"winDecided", _winDecided},
          {"hintActive", _isHintActive},
          {"deadEnd", _deadEnd ? DeadEndName(*_deadEnd) : "none"},
          {"deadEndShown", IsDeadEndShown()},
          {"cameraSize", _camera != nullptr ? _camera->orthographicSize : 0.0f},
          {"tubes", tubes}};
}
