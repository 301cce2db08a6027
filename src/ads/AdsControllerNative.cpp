// The advert controller's native adverts: the stack of loaded ones handed to the views.
#include "ads/AdsController.h"
#include "ads/NativeAdItem.h"
#include "ads/NativeAdItemAdvance.h"
#include "platform/services/Log.h"

template <class View>
void AdsController::HandNativeAd(View& view) {
  std::shared_ptr<NativeAd> ad = std::move(nativeAds.back());
  nativeAds.pop_back();
  view.ShowNative(std::move(ad));
  RequestNative();
}

// Waits frame by frame for a native advert; ends without one if the view goes first.
template <class View>
Routine AdsController::WaitNativeAd(View* view, std::shared_ptr<bool> viewAlive) {
  RequestNative();
  Log::Info("Adscontroller Wait Native");
  while (nativeAds.empty()) co_await NextFrame{};
  if (*viewAlive && !view->isDestroyed()) HandNativeAd(*view);
}

void AdsController::ShowNativeAd(NativeAdItem& view) {
  Log::Info("Adscontroller Show Native");
  if (!nativeAds.empty()) {
    HandNativeAd(view);
  } else {
    StartRoutine(WaitNativeAd(&view, view.lifeline));
  }
}

void AdsController::ShowNativeAd(NativeAdItemAdvance& view) {
  Log::Info("Adscontroller Show Native");
  if (!nativeAds.empty()) {
    HandNativeAd(view);
  } else {
    StartRoutine(WaitNativeAd(&view, view.lifeline));
  }
}
