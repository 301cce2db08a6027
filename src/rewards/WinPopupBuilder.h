#pragma once
// Builds the win popup in the level scene "Main", hidden, on a canvas of its own above
// the gameplay screen, and makes it the board's win hand-over. Call after BuildLevelScene.
//
// Named controls: "UIWinPopup._watchAdsGetCoin", "._coinBtn", "._noThank", "._chestBtn",
// "._showCoin" (buttons); "._getCoinFirst", "._progressTube", "._progressBG",
// "UIWinPopup.progressHolder", "UIWinPopup.bgWin"; texts "UIWinPopup.rewardCoin",
// ".coinWatchAds", ".nextLevel", ".tarGetTextCoin", "._tubeProgressText",
// "._themeProgressText", "._chestProgressText".
class LevelManager;
class Scene;
class UIWinPopup;

UIWinPopup* BuildWinPopup(Scene& scene, LevelManager* board);
