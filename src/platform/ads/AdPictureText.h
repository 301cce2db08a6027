#pragma once
// A native advert's picture as text for the log: its pixels encoded as PNG, in Base64.
#include <string>

#include "platform/ads/AdNetwork.h"

// Empty when the picture's sprite is unknown.
std::string AdPicturePngBase64(const AdPicture& picture);
