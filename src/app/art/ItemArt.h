#pragma once
// The pictures of the board's effects and the game's items:
//   "Cork", "Smoke", "Question", "Wave", "Splash", "WaterLoop"  (tube parts, world units:
//       500 pixels per unit like the glass; "Wave" hangs from its top edge, its surface
//       0.125 below it, and repeats seamlessly every 0.256)
//   "Hand" (fingertip at its pivot), "Check", "Uncheck"  (tutorial marks, world units)
//   "coin", "coin_stack", "chest", "chest_open", "star", "sparkle"  (UI and effects,
//       100 pixels per unit)

void RegisterItemArt();
