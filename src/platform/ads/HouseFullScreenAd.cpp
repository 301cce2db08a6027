/*
 * Lets an advert be shown once, marking it used before the network takes it over.
 */
#include "platform/ads/HouseFullScreenAd.h"

#include "platform/ads/HouseAdNetwork.h"

bool HouseFullScreenAd::CanShowAd() const { return !_shown && !_network.IsShowingFullScreen(); }

void HouseFullScreenAd::Show() {
  if (_shown) return;
  _shown = true;
  // Needs the advert to be owned by a shared_ptr; otherwise shared_from_this throws.
  _network.ShowFullScreen(shared_from_this());
}
