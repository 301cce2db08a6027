/*
 * Shows one advert in a small card and keeps its picture area changing when the advert brings no
 * icon. OnEnable asks the controller, which answers through ShowNative; once `adLoaded` is set,
 * Start and OnEnable leave the labels alone. ShowNative and OnEnable start the picture cycle and
 * OnDisable ends it, all through one handle, so two cycles do not run together.
 */
#include "ads/NativeAdItem.h"

#include "ads/AdsController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "platform/services/Log.h"

namespace {

constexpr float kImageCycle_s = 3;

}  // namespace

void NativeAdItem::Start() {
  if (adLoaded) return;
  if (adsLabel) adsLabel->SetActive(false);
  if (loadLabel) loadLabel->SetActive(true);
}

void NativeAdItem::OnEnable() {
  if (adLoaded) {
    // OnDisable ended the cycle, so a card shown again starts over at the first image.
    if (nativeAd && !nativeAd->Icon()) StartImageCycle();
    return;
  }
  // `_asked` is set only once a controller is found; without one, the next enable tries again.
  if (requestOnEnable && !_asked) {
    if (AdsController* ads = AdsController::Instance()) {
      _asked = true;
      ads->ShowNativeAd(*this);
    }
  }
}

void NativeAdItem::OnDisable() {
  if (CShowImageTextures.valid()) StopRoutine(CShowImageTextures);
  CShowImageTextures = {};
}

void NativeAdItem::ShowNative(std::shared_ptr<NativeAd> ad) {
  Log::Info("Show Native");
  if (!ad) return;
  nativeAd = std::move(ad);
  adLoaded = true;
  if (adsLabel) adsLabel->SetActive(true);
  if (loadLabel) loadLabel->SetActive(false);
  if (title) title->text = nativeAd->Headline();
  if (description) description->text = nativeAd->Body();
  if (const std::optional<AdPicture> picture = nativeAd->Icon()) {
    if (icon) icon->sprite = picture->sprite;
  } else if (!nativeAd->Images().empty()) {
    StartImageCycle();
  }
  nativeAd->RegisterIconImageGameObject(gameObject());
}

void NativeAdItem::StartImageCycle() {
  if (!isActiveAndEnabled()) return;
  if (CShowImageTextures.valid()) StopRoutine(CShowImageTextures);
  CShowImageTextures = StartRoutine(ShowImageTextures());
}

Routine NativeAdItem::ShowImageTextures() {
  // A copy of its own: the loop's references must stay good across each wait, even if `nativeAd`
  // is replaced.
  const std::vector<AdPicture> images = nativeAd->Images();
  if (images.empty()) co_return;
  while (true) {
    for (const AdPicture& image : images) {
      if (icon) icon->sprite = image.sprite;
      co_await WaitForSeconds{kImageCycle_s};
    }
  }
}
