#pragma once
// Builds the board's part of the level scene "Main": the board camera, the board
// (LevelManager, which builds its tubes on its first frame from the level handed over in
// DontDestroyManager::LoadGameData), the tutorial hand and marks, the tutorial texts and
// the win celebration. The gameplay screen and the win popup are added beside it by
// their own builders.

class LevelManager;
class Scene;

// Sprite names: "Hand" (on Hand/Art), "Check", "Uncheck" (tutorial marks, world space).
// Texts on the canvas "BoardCanvas": "TutorialClick", "TutorialPour", and the titles "great",
// "fantastic", "awesome" under "Fantas".
LevelManager* BuildLevelScene(Scene& scene);
