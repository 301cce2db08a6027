#pragma once
// Builds the level list, hidden, under `canvas` (a canvas of the persistent shared popups)
// and registers it with the panel manager. Controls are named "LevelsPanel.<field>",
// tiles "LevelTileUI[i].<field>" with i the tile's 1-based place on the page.
class LevelsPanel;
class Transform;

LevelsPanel* BuildLevelsPanel(Transform& canvas);
