#pragma once
// A loaded house advert of a full-screen kind (app-open, interstitial, rewarded). It can
// be shown once, and only while no other full-screen advert is up.
#include <memory>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/HouseAdCatalogue.h"

class HouseAdNetwork;

class HouseFullScreenAd : public FullScreenAd, public std::enable_shared_from_this<HouseFullScreenAd> {
 public:
  HouseFullScreenAd(HouseAdNetwork& network, EAdKind kind, HouseAd ad) : _network(network), _kind(kind), _ad(std::move(ad)) {}

  EAdKind Kind() const override { return _kind; }
  bool CanShowAd() const override;
  void Show() override;

  const HouseAd& Advert() const { return _ad; }
  bool WasShown() const { return _shown; }

 private:
  HouseAdNetwork& _network;
  EAdKind _kind;
  HouseAd _ad;
  bool _shown = false;
};
