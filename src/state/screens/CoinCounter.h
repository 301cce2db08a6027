#pragma once
// Which counter the coin effect (the game manager's ShowCoin) flies its coins to; the
// coin popup hands it over as the effect's ShowPopup data.
enum class ECoinCounter {
  Right = 1,  // the challenge list's
  Left = 2,   // the menu's
};
