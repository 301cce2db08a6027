#pragma once
// Where the win popup hands over to the shared popups the game manager holds. Each call
// opens the popup when it exists and is set, and otherwise logs one line and lets the
// win popup carry on, so a popup that is missing never stops the level's road.
class UIWinPopup;

void OpenNewSkinOffer();
void OpenClaimChestPopup(UIWinPopup& winPopup);  // the claim-chest popup resets the chest bar through it
void OpenChestPopup();
void OpenCoinPopup();
void OpenChallengePanel();
// Back to the menu with the level list open (after a replayed level).
void OpenLevelList();
