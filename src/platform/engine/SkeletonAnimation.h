#pragma once
// Plays named keyframe clips on numbered tracks, once or looping, as a skeletal
// animation runtime would. Tracks are stepped once per frame after tweens; the higher
// track wins where two drive the same value.
//
//   auto* star = go->AddComponent<SkeletonAnimation>();
//   star->AddClip(MakeStarStartClip());
//   TrackEntry* entry = star->SetAnimation(0, "start", false);
//   entry->onComplete = [star](TrackEntry&) { star->SetAnimation(0, "idle", true); };

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AnimationClip.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

class Transform;
class SpriteRenderer;
class Image;

// One clip playing on one track.
struct TrackEntry {
  int trackIndex = 0;
  const AnimationClip* clip = nullptr;
  bool loop = false;
  float time_s = 0;         // into the current play
  bool complete = false;    // a non-looping clip has reached its end (it holds its last pose)
  float timeScale = 1;      // speed of this entry
  // Called at the end of each play (every loop of a looping clip). May set a new
  // animation on the same track; this entry is then replaced after the call.
  std::function<void(TrackEntry& entry)> onComplete = {};
};

class SkeletonAnimation : public Component {
 public:
  static constexpr int kMaxTracks = 4;

  // Adds a clip (replacing one of the same name). Clips may be shared between objects.
  void AddClip(std::shared_ptr<const AnimationClip> clip);
  void AddClip(AnimationClip clip);
  bool HasClip(std::string_view name) const;

  // Starts `name` on `track` from its first frame, replacing what played there and
  // applying its first pose now. nullptr (and no change) for an unknown clip or track.
  TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
  TrackEntry* GetCurrent(int track);
  void ClearTrack(int track);  // the pose stays as it is
  void ClearTracks();

  // The clip on track 0 by name, as the scene sets it; assigning starts it looping
  // (an empty name clears track 0).
  const std::string& animationName() const { return _animationName; }
  void SetAnimationName(std::string_view name);

  ETimeKind clock = ETimeKind::Game;  // which clock drives the tracks
  float timeScale = 1;
  // Raised at the end of each play of any track, after the entry's own onComplete.
  // Both get a copy of the entry as it ended, so they may start another clip at once.
  Event<TrackEntry&> Complete;

  // Advances every track by `delta_s` and applies the poses (the engine calls this).
  void Step(float delta_s);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // A track value resolved to the object it drives, so steps do no lookups.
  struct BoundTransform {
    const TransformTrack* track = nullptr;
    Transform* target = nullptr;
  };
  struct BoundColor {
    const ColorTrack* track = nullptr;
    SpriteRenderer* sprite = nullptr;
    Image* image = nullptr;
  };
  struct Track {
    bool playing = false;
    unsigned generation = 0;  // raised by every SetAnimation / ClearTrack
    TrackEntry entry;
    std::vector<BoundTransform> transforms;
    std::vector<BoundColor> colors;
  };

  const AnimationClip* FindClip(std::string_view name) const;
  void Bind(Track& track);
  void Apply(const Track& track) const;
  void StepTrack(int index, float delta_s);

  std::vector<std::shared_ptr<const AnimationClip>> _clips;
  Track _tracks[kMaxTracks];
  std::string _animationName;
};
