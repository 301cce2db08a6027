#pragma once
// The two clocks of the game. Real time is the unscaled seconds the backend hands in;
// game time is real time multiplied by the time scale, so it stands still at scale 0
// while popups keep animating on real time. The engine never reads a wall clock.

#include <cstdint>

// Which clock a timed thing (delayed call, tween, routine step) follows.
enum class ETimeKind { Game, Real };

class Clock {
 public:
  // Starts a new frame lasting `realDelta_s` seconds of real time.
  void Advance(double realDelta_s);

  std::int64_t frameCount() const { return _frameCount; }
  double time() const { return _time; }                  // game seconds since start
  double unscaledTime() const { return _unscaledTime; }  // real seconds since start
  float deltaTime() const { return _deltaTime; }          // game seconds of this frame
  float unscaledDeltaTime() const { return _unscaledDeltaTime; }
  float timeScale() const { return _timeScale; }
  // Negative scales are taken as 0. Takes effect from the next frame's deltas.
  void SetTimeScale(float scale);

  // Seconds since start and delta of this frame on the given clock.
  double Now(ETimeKind kind) const { return kind == ETimeKind::Real ? _unscaledTime : _time; }
  float Delta(ETimeKind kind) const { return kind == ETimeKind::Real ? _unscaledDeltaTime : _deltaTime; }

 private:
  std::int64_t _frameCount = 0;
  double _time = 0;
  double _unscaledTime = 0;
  float _deltaTime = 0;
  float _unscaledDeltaTime = 0;
  float _timeScale = 1;
};
