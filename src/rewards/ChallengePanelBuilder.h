#pragma once
// Builds the challenge list, hidden, under `canvas` (a canvas of the persistent shared
// popups). Controls are named "UIChallengePanel.<field>", cards "UIChallengePrefab[i].<field>".
class Transform;
class UIChallengePanel;

UIChallengePanel* BuildChallengePanel(Transform& canvas);
