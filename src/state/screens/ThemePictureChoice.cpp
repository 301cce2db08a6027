/*
 * Picks the picture name to draw, caching the wide name until the picture or the library's
 * revision changes. For "Backgrounds/111" it looks up "WideBackgrounds/111".
 */
#include "state/screens/ThemePictureChoice.h"

#include "platform/render/SpriteLibrary.h"
#include "platform/services/Services.h"

// The result refers to an argument or to `_twin`, so it must not outlive them or the next call.
const std::string& ThemePictureChoice::For(const std::string& picture, bool landscape, const std::string& showing) {
  if (!landscape) return picture;
  if (picture != _twinOf || _revision != SpriteLibrary::Revision()) {
    _twinOf = picture;
    _revision = SpriteLibrary::Revision();
    _twin = "Wide" + picture;
    if (!SpriteLibrary::Has(_twin)) _twin.clear();
  }
  if (_twin.empty() || SpriteLibrary::IsMade(_twin)) return _twin.empty() ? picture : _twin;
  SpriteLibrary::PaintAhead(_twin, Services::Worker());
  return !showing.empty() && SpriteLibrary::IsMade(showing) ? showing : picture;
}
