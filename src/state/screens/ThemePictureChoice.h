#pragma once
// Which painting of a theme picture a view shows: while the view is wider than tall, the
// theme's wide painting ("Wide" + the picture's name) where it has one. A wide painting
// takes longer than a frame to paint, so it is painted on the background worker; until it
// is in, the view keeps showing the picture it shows, or the narrow one.
//
//   shown->sprite = _choice.For(theme->sprite, landscape, shown->sprite);  // each frame

#include <string>

class ThemePictureChoice {
 public:
  // The picture to show now for the theme picture `picture`; `showing` is the one shown
  // until now (empty for none).
  const std::string& For(const std::string& picture, bool landscape, const std::string& showing);

 private:
  std::string _twinOf;     // the theme picture the wide name below was found for
  unsigned _revision = 0;  // the sprite library's registrations it was found in
  std::string _twin;       // its wide painting; empty when it has none
};
