#pragma once
// The house banner: a strip at the bottom of the screen with a house advert's icon,
// headline and call to action. A loaded banner shows at once; Hide and Show switch it,
// Destroy removes it.
#include <memory>
#include <string>

#include "platform/ads/AdNetwork.h"

class HouseAdNetwork;
class GameObject;
struct HouseBannerState;

class HouseBannerView : public BannerView {
 public:
  static constexpr const char* kName = "UIHouseBanner";

  HouseBannerView(HouseAdNetwork& network, AdSize size);
  ~HouseBannerView() override;

  void LoadAd(const AdRequest& request) override;
  void Show() override;
  void Hide() override;
  void Destroy() override;

 private:
  HouseAdNetwork& _network;
  AdSize _size;
  std::shared_ptr<HouseBannerState> _state;  // shared with the pending load answer
};
