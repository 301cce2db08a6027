#pragma once
// The glass shapes of the tube skins, and the numbers of their tube templates that
// follow from the shapes (lips, cork, tap area).
//
// Every skin shares one frame so that the pour curves of the settings fit them all: the
// liquid sprite is 0.30 x 1.00 world units (its own vertical units are world units), the
// glass sprite is 0.36 x 1.06 around the same centre, and the lips sit at the top corners
// of the cavity, just inside the glass wall.

#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector.h"

inline constexpr float kGlassPixelsPerUnit = 500;
inline constexpr float kLiquidWidth = 0.30f;   // world units: the cavity's widest extent
inline constexpr float kLiquidHeight = 1.00f;  // world units: cavity bottom to lip
inline constexpr float kGlassWall = 0.03f;     // world units around the cavity

enum class EGlassBottom { Round, Flat, Chamfer };
enum class EGlassRim { Flare, Band, Ring, Plain };

struct GlassDesign {
  int skin = 1;
  float (*halfWidth)(float t) = nullptr;  // cavity half-width, 0..1 of the widest, at height t (0 bottom .. 1 lip)
  EGlassBottom bottom = EGlassBottom::Round;
  EGlassRim rim = EGlassRim::Flare;
  Color tint;       // colour of the glass walls
  Color rimColor;   // colour of the rim
};

// The designs of every skin, ids 1.. in order.
const std::vector<GlassDesign>& GlassDesigns();
// The design of a skin; the first one for an unknown id.
const GlassDesign& GlassDesignFor(int skin);

// The cavity outline in the liquid sprite's pixels (origin at its lower-left corner).
std::vector<Vector2> CavityOutline(const GlassDesign& design);

// Template numbers of a skin in the tube's own units (centre at 0,0).
struct GlassPoints {
  Vector2 leftLip, rightLip;
  Vector2 corkStart, corkFinal;
  Vector2 tapSize;
  float lineLiquidOffset = 1.0f;
};
GlassPoints GlassPointsFor(const GlassDesign& design);
