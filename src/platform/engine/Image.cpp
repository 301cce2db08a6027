/*
 * Bounds the fill fraction an image stores.
 */
#include "platform/engine/Image.h"

#include <algorithm>
#include <cmath>

// NaN is tested first because std::clamp would pass it through.
void Image::SetFillAmount(float amount) { _fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }
