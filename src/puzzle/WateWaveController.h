#pragma once
// A liquid surface wave: a fixed row of tiles that scrolls left while the wave runs and
// recycles the tile leaving on the left to the right end, so nothing is created or
// destroyed while it runs. It follows its tube's surface: the pour-out wave by the
// wave-height curve of the tilt, the receive wave by the fill level.
//
// The wave steps late in the frame, once the pour has moved the surface.
// The drawing reads: this object's active flag (shown while running), its local height,
// and each tile's local position and sprite colour.

#include <cstdint>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

class SpriteRenderer;
class TubeController;

class WateWaveController : public Component {
 public:
  std::vector<SpriteRenderer*> _waveObjects;  // tiles side by side, first = leftmost
  float _distanceWave = 0.256f;               // tile spacing
  int32_t _scrollWave = 1;                    // spacings the first tile may leave before it wraps
  TubeController* _tubeController = nullptr;  // the tube the wave belongs to
  float _xPos = 0;                            // local x of the first tile
  float _yPosWhenFill0 = 0.125f;              // height above the fill level (fill rule)
  bool _isPosYWithCurve = false;              // true: height from the wave curve of the tilt
  Color color;                                // colour of the wave, the splash and the loop

  // Starts the wave in the colour of `liquidId`; does nothing while it runs.
  void StartWave(int32_t liquidId);
  void StopWave();
  bool IsRunning() const { return _isRunning; }
  void SetColorWave(int32_t liquidId);
  // Recolour the loop and the splash effect to `color`.
  void UpdateWaterColor(SpriteRenderer& renderer) const;
  void UpdatePourColor(SpriteRenderer& renderer) const;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void PlaceTiles();
  void FollowSurface();
  void Scroll(float delta_s);

  bool _isRunning = false;
};
