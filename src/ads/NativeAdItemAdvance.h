#pragma once
// The full native advert card: icon, main image, title, description, call to action,
// rating and price. Its text block starts right of the icon when there is one and at the
// card's left edge when there is none; the main image cycles through the advert's images
// every 3 s, each fitted to the image area's height.
#include <memory>

#include "platform/ads/AdNetwork.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"

class GameObject;
class Image;
class RectTransform;
class Text;

class NativeAdItemAdvance : public Component {
 public:
  // Raised when the back key (Escape) goes down: every enabled card puts its text block
  // back at `detailOffset`.
  static inline Event<> OnBackKey;

  RectTransform* detail = nullptr;  // the text block
  float detailOffset = 0;           // scene data: its left edge when an icon is shown
  Image* icon = nullptr;
  Image* img = nullptr;             // the main image
  Text* txtTitle = nullptr;
  Text* txtDescription = nullptr;
  Text* txtCTA = nullptr;
  Text* txtRating = nullptr;
  Text* txtPrice = nullptr;
  GameObject* adsLabel = nullptr;
  GameObject* loadLabel = nullptr;
  bool requestOnEnable = false;  // scene data: ask the controller for an advert when shown
  bool adLoaded = false;
  std::shared_ptr<NativeAd> nativeAd;
  RoutineHandle CShowImageTextures;
  // False once the view is destroyed: a controller still waiting for an advert lets go.
  std::shared_ptr<bool> lifeline = std::make_shared<bool>(true);

  void ShowNative(std::shared_ptr<NativeAd> ad);
  // Moves the text block's left edge to `newLeftValue` (from the parent's left edge),
  // keeping its right edge.
  void AdjustLeftValue(float newLeftValue);

 protected:
  void Start() override;
  void OnDestroy() override { *lifeline = false; }
  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine ShowMainImages();
  bool _asked = false;
};

// 4.5 shows as "4.5", 4 as "4".
std::string RatingText(double rating);
