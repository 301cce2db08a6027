#pragma once
// The compact native advert card: icon, title and description. It shows a loading label
// until the advert controller hands it an advert; an advert without an icon cycles its
// images in the icon's place, 3 s each, while the card is active.
#include <memory>

#include "platform/ads/AdNetwork.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class GameObject;
class Image;
class Text;

class NativeAdItem : public Component {
 public:
  Image* icon = nullptr;
  Text* title = nullptr;        // optional
  Text* description = nullptr;  // optional
  GameObject* adsLabel = nullptr;
  GameObject* loadLabel = nullptr;
  bool requestOnEnable = false;  // scene data: ask the controller for an advert when shown
  bool adLoaded = false;
  std::shared_ptr<NativeAd> nativeAd;
  RoutineHandle CShowImageTextures;
  // False once the view is destroyed: a controller still waiting for an advert lets go.
  std::shared_ptr<bool> lifeline = std::make_shared<bool>(true);

  void ShowNative(std::shared_ptr<NativeAd> ad);

 protected:
  void Start() override;
  void OnDestroy() override { *lifeline = false; }
  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine ShowImageTextures();
  void StartImageCycle();
  bool _asked = false;
};
