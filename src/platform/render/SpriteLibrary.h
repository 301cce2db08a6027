#pragma once
// The named sprites the renderer draws. The game's art registers a maker per name at
// start; a sprite's picture is made the first time something asks for it and then kept,
// so only the art a run shows is ever painted. Once the GPU atlas holds a picture, its
// pixels are dropped here (its size stays); asking for the picture again paints it anew.
//
// A picture too large to paint within a frame (a theme's wide painting) can be painted
// ahead on the background worker instead: PaintAhead, then draw it once IsMade says so.
//
// Names: a sprite of a settings list is "<list>/<name>" ("TubeSprites/3",
// "Backgrounds/111"); everything else has its own name ("Tube-3", "icon/undo").
// docs/art.md lists them all.

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Vector.h"
#include "platform/render/Bitmap.h"

// Edges of a nine-slice sprite in pixels: the corners keep their size when the sprite is
// stretched, the edges stretch one way, the middle both.
struct SliceBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

// One named sprite as the art makes it.
struct SpriteArt {
  Bitmap bitmap;
  float pixelsPerUnit = 100;  // world (or canvas) units per pixel: size = pixels / this
  Vector2 pivot{0.5f, 0.5f};  // 0..1 of the picture; the object's position sits here
  SliceBorder border;         // nine-slice edges; empty for a plain sprite
};

using SpriteMaker = std::function<SpriteArt()>;  // may run on the background worker's thread

class BackgroundWorker;

class SpriteLibrary {
 public:
  // Adds or replaces the maker of a name; a picture already made for it is dropped.
  static void Register(std::string name, SpriteMaker maker);
  static bool Has(std::string_view name);
  // The sprite, made on first use (and made again after DropPixels); nullptr for an
  // unknown name. The address stays the same for as long as the name's maker does.
  static const SpriteArt* Get(std::string_view name);
  // True when drawing the sprite paints nothing now: it is made, or its pixels are in the
  // GPU atlas already.
  static bool IsMade(std::string_view name);
  // Paints the sprite on `worker` (its own thread on the desktop) unless it is made or
  // being painted there already; it is made once the worker's Pump hands it in. A maker
  // registered again meanwhile drops that picture.
  static void PaintAhead(std::string_view name, BackgroundWorker& worker);
  // Frees the pixels of a made sprite whose copy lives elsewhere (the GPU atlas); its
  // size, pivot and border stay.
  static void DropPixels(std::string_view name);
  // Size in world units (pixels / pixelsPerUnit); zero for an unknown name.
  static Vector2 WorldSize(std::string_view name);
  // Bumped whenever a registration changes, so that caches (the GPU atlas) can refresh.
  static unsigned Revision();
  // Forgets every maker and picture (tests).
  static void Clear();
};
