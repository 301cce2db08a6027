#pragma once
// Builds the gameplay screen beside the board in the level scene "Main": its canvas with
// the top bar (back, "Level N", restart, settings), the help buttons with their counters,
// the hint tip, the darkening backdrop behind the tubes and the (hidden) pause panel.
// Also makes sure the game manager holds the help offer popup, building it under the
// manager's shared popups when the first scene did not.
//
//   LevelManager* board = BuildLevelScene(scene);
//   BuildGamePlayScreen(scene, board);
class LevelManager;
class Scene;
class Transform;
class UIGamePlay;
class UIMoreHelp;

UIGamePlay* BuildGamePlayScreen(Scene& scene, LevelManager* board);
// The help offer, hidden, as the first child of `canvas` (a persistent canvas of shared
// popups), so the popups it opens draw above it.
UIMoreHelp* BuildMoreHelpPopup(Transform& canvas);
