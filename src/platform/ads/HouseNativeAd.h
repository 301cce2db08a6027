#pragma once
// A house advert handed to the game's native advert views. Its impression is paid when a
// view registers itself with it; a tap on that view opens the advert's link.
#include "platform/ads/AdNetwork.h"
#include "platform/ads/HouseAdCatalogue.h"

class HouseAdNetwork;

class HouseNativeAd : public NativeAd {
 public:
  HouseNativeAd(HouseAdNetwork& network, HouseAd ad) : _network(network), _ad(std::move(ad)) {}

  std::string Headline() const override { return _ad.headline; }
  std::string Body() const override { return _ad.body; }
  std::string CallToAction() const override { return _ad.callToAction; }
  double StarRating() const override { return _ad.rating; }
  std::string Price() const override { return _ad.price; }
  std::optional<AdPicture> Icon() const override { return _ad.icon; }
  std::vector<AdPicture> Images() const override { return _ad.images; }
  void RegisterIconImageGameObject(GameObject& object) override;

 private:
  HouseAdNetwork& _network;
  HouseAd _ad;
  bool _paid = false;
};
