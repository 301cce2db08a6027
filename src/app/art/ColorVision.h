#pragma once
// How far apart two colours look, for people with full colour vision and for the three
// common colour-vision deficiencies, so that the liquid palette can be checked: a player
// must tell every pair of liquids apart (with the colour symbols where hue alone fails).
//
// Simulation: the matrices of Machado, Oliveira and Fernandes (2009) at full severity,
// applied in linear RGB. Difference: CIEDE2000 on CIELAB (D65).

#include "platform/engine/Color.h"

enum class EVision { Normal, Protanopia, Deuteranopia, Tritanopia };

inline constexpr EVision kVisions[] = {EVision::Normal, EVision::Protanopia, EVision::Deuteranopia,
                                       EVision::Tritanopia};

// The colour as a viewer with that vision sees it (sRGB, 0..1).
Color SimulateVision(Color c, EVision vision);

struct Lab {
  float L = 0, a = 0, b = 0;
};
Lab ToLab(Color srgb);

// CIEDE2000 colour difference; about 2 is just noticeable, 10 and more clearly distinct.
float DeltaE2000(Lab x, Lab y);

// The difference of two colours as a viewer with that vision sees them.
float SeenDifference(Color x, Color y, EVision vision);
