/*
 * Encodes the sprite's bitmap as Base64 PNG text; the picture's own width and height play no part.
 */
#include "platform/ads/AdPictureText.h"

#include "platform/render/PngFile.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/services/Base64.h"

std::string AdPicturePngBase64(const AdPicture& picture) {
  const SpriteArt* art = SpriteLibrary::Get(picture.sprite);
  if (art == nullptr) return {};
  return Base64Encode(EncodePng(art->bitmap));
}
