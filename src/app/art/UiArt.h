#pragma once
// The pieces the screens are built from, all 100 pixels per canvas unit:
//   "ui/panel" (white, nine-sliced; tint it), "ui/panel_header", "ui/button_<colour>" and
//   "ui/circle_<colour>" for colour in green, blue, orange, red, purple, yellow, grey
//   (nine-sliced buttons and round buttons), "ui/bar_bg", "ui/bar_fill" (progress
//   bars), "ui/ribbon" (title banner), "ui/rays" and "ui/glow" (behind rewards),
//   "ui/frame" and "ui/frame_selected" (collection items), "ui/tag" (price tag),
//   "ui/logo" (the title's tubes), "ui/dot" (a notice dot), "ui/focus_ring" (the
//   keyboard's focus, nine-sliced).

#include <string>
#include <vector>

// The button colours, as used in the names above.
const std::vector<std::string>& ButtonColorNames();

void RegisterUiArt();
