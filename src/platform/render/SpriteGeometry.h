#pragma once
// Turns what the scene holds (a sprite at a transform, a liquid's parameters, a mask, a
// two-point line) into the four vertices of a quad. Pure arithmetic: no GL, no scene.

#include "platform/engine/Color.h"
#include "platform/engine/Vector.h"
#include "platform/render/TextureAtlas.h"
#include "platform/render/Vertex.h"

// Where a sprite is drawn: its object's world position, turn (degrees, counterclockwise)
// and scale.
struct Placement {
  Vector3 position;
  float rotation_deg = 0;
  Vector3 scale = Vector3::one();
};

RgbaBytes PremultipliedBytes(Color c);
RgbaBytes StraightBytes(Color c);

// The sprite's quad at its placement, tinted; every other field is left as a plain sprite.
void WriteSpriteQuad(Vertex quad[4], const AtlasRegion& region, const Placement& at, Color tint, bool flipX,
                     bool flipY);

// Makes the quad a liquid (or a hidden-layer cover): each vertex gets its height in the
// sprite's own units (measured straight up in the world from the sprite's pivot, so the
// bands stay level however the content turns) times `scaleRotate`, and the fill level
// and band colours.
void ApplyLiquid(Vertex quad[4], const Placement& at, EVertexKind kind, float fillAmount, float scaleRotate,
                 const Color bands[4]);

// Cuts an upright quad (corners as WriteSpriteQuad writes them, not turned) off above
// world height `maxY`, the texture cut with it. Answers false when nothing of it is left
// below that height.
bool CropQuadTop(Vertex quad[4], float maxY);

// Cuts the quad by a mask sprite at its own placement: each vertex learns where it falls
// in the mask's picture.
void ApplyMask(Vertex quad[4], const AtlasRegion& mask, const Placement& maskAt, EVertexMask mode);

// A straight band from a to b, `widthA` wide at a and `widthB` at b, its colour going
// from `colorA` to `colorB`; `region` is the band's cross-section picture.
void WriteLineQuad(Vertex quad[4], const AtlasRegion& region, Vector2 a, Vector2 b, float widthA, float widthB,
                   Color colorA, Color colorB);

// World size of a sprite region (pixels / pixels per unit).
Vector2 RegionSize(const AtlasRegion& region);
