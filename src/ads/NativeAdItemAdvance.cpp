/*
 * Spreads one advert over the parts of a larger card and hides the rating, price or icon it lacks.
 * ShowNative reads the advert's fields first, fills the texts, then places the text block through
 * AdjustLeftValue and starts the cycle of main images. A part whose pointer is null is skipped.
 * While enabled, the card also listens to the shared OnBackKey event, which moves the text block
 * without touching the advert.
 */
#include "ads/NativeAdItemAdvance.h"

#include <algorithm>
#include <sstream>

#include "ads/AdsController.h"
#include "platform/ads/AdPictureText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "platform/services/Log.h"

namespace {

constexpr float kImageCycle_s = 3;

// An empty value leaves the text already on the label, so a missing headline does not blank it.
void SetIfPresent(Text* text, const std::string& value) {
  if (text && !value.empty()) text->text = value;
}

}  // namespace

std::string RatingText(double rating) {
  std::ostringstream out;
  // Default stream formatting keeps at most six significant digits and drops trailing zeros, so
  // 4.25 stays "4.25".
  out << rating;
  return out.str();
}

void NativeAdItemAdvance::Start() {
  if (adLoaded) return;
  if (adsLabel) adsLabel->SetActive(false);
  if (loadLabel) loadLabel->SetActive(true);
}

void NativeAdItemAdvance::OnEnable() {
  // Comes before the early return so that a card already holding an advert listens too. `this` is
  // the owner key by which OnDisable takes the handler away again.
  OnBackKey.Add(this, [this] { AdjustLeftValue(detailOffset); });
  if (adLoaded || !requestOnEnable || _asked) return;
  if (AdsController* ads = AdsController::Instance()) {
    _asked = true;
    ads->ShowNativeAd(*this);
  }
}

void NativeAdItemAdvance::OnDisable() { OnBackKey.RemoveOwner(this); }

void NativeAdItemAdvance::ShowNative(std::shared_ptr<NativeAd> ad) {
  if (!ad) return;
  nativeAd = std::move(ad);
  adLoaded = true;
  if (adsLabel) adsLabel->SetActive(true);
  if (loadLabel) loadLabel->SetActive(false);

  const std::string headline = nativeAd->Headline(), body = nativeAd->Body(), cta = nativeAd->CallToAction();
  const double rating = nativeAd->StarRating();
  const std::string price = nativeAd->Price();
  const std::optional<AdPicture> iconPicture = nativeAd->Icon();
  const std::vector<AdPicture> images = nativeAd->Images();
  Log::Info("-------------------Native ad info: %s %s %s %s %s", headline.c_str(), body.c_str(), cta.c_str(),
            RatingText(rating).c_str(), price.c_str());
  if (iconPicture) Log::Info("Icon: " + AdPicturePngBase64(*iconPicture));
  for (size_t i = 0; i < images.size(); ++i)
    Log::Info("Image " + std::to_string(i + 1) + ": " + AdPicturePngBase64(images[i]));

  SetIfPresent(txtTitle, headline);
  SetIfPresent(txtDescription, body);
  SetIfPresent(txtCTA, cta);
  if (txtRating) {
    txtRating->gameObject().SetActive(rating > 0);
    if (rating > 0) txtRating->text = RatingText(rating);
  }
  if (txtPrice) {
    txtPrice->gameObject().SetActive(!price.empty());
    if (!price.empty()) txtPrice->text = price;
  }
  if (icon) {
    icon->gameObject().SetActive(iconPicture.has_value());
    if (iconPicture) icon->sprite = iconPicture->sprite;
    AdjustLeftValue(iconPicture ? detailOffset : 0);
  }
  if (img && !images.empty()) {
    if (CShowImageTextures.valid()) StopRoutine(CShowImageTextures);
    if (isActiveAndEnabled()) CShowImageTextures = StartRoutine(ShowMainImages());
  }
  nativeAd->RegisterIconImageGameObject(gameObject());
}

// The block hangs from its parent's left edge (anchors and pivot at x = 0): its left edge
// moves to `newLeftValue` and its right edge stays where it was.
void NativeAdItemAdvance::AdjustLeftValue(float newLeftValue) {
  if (!detail) return;
  RectTransform& rect = *detail;
  // Example: pivot 0.5, x 400 and width 600 put the right edge at 700; a new left of 40 then gives
  // width 660 and x 370. A left beyond 700 gives width 0, not a negative one.
  const float right = rect.anchoredPosition.x + rect.sizeDelta.x * (1 - rect.pivot.x);
  const float width = std::max(0.0f, right - newLeftValue);
  rect.sizeDelta.x = width;
  rect.anchoredPosition.x = newLeftValue + width * rect.pivot.x;
}

Routine NativeAdItemAdvance::ShowMainImages() {
  const std::vector<AdPicture> images = nativeAd->Images();
  RectTransform* area = img->gameObject().GetComponent<RectTransform>();
  if (images.empty() || !area) co_return;
  while (true) {
    const float height = area->sizeDelta.y;
    for (const AdPicture& image : images) {
      img->sprite = image.sprite;
      // Keeps the picture's proportions at the area's height: 1200 x 628 in an area 314 high is
      // scaled down by 2 and gets a width of 600. A zero height on either side skips the division
      // and leaves the area as it is.
      if (image.height > 0 && height > 0)
        area->sizeDelta = {static_cast<float>(image.width) / (static_cast<float>(image.height) / height), height};
      co_await WaitForSeconds{kImageCycle_s};
    }
  }
}
