#pragma once
// The packaged data the store starts from: the settings asset and the four catalogues.
// Any of them missing or unreadable is a packaging fault, reported with the asset's name
// and the reason so the game can refuse to start.
#include <vector>

#include "state/GameSettingScriptable.h"
#include "state/PlayerData.h"
#include "state/PlayerDataJson.h"

struct PackagedData {
  GameSettingScriptable settings;
  std::vector<BaseItem> tubeItems;
  std::vector<BaseItem> themeItems;
  std::vector<ChestItem> chestItems;
  std::vector<LevelChallenge> levelChallenges;
};

// Reads "GameSettingScriptable", "TubeData", "ThemeData", "ChestData" and "ChallengeData"
// from the packaged resources.
JsonRead<PackagedData> ReadPackagedData();
