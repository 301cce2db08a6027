/*
 * Plays keyframe clips by name on a fixed set of tracks. SetAnimation looks a clip up, fills a
 * track's entry, binds the clip's paths to live objects and applies the first pose; Step then
 * advances the tracks in index order, so a higher track overwrites what a lower one wrote. Entries
 * and bindings hold raw pointers into clips owned by _clips, so a clip must stay there while a
 * track plays it. Each track's generation tells StepTrack whether a completion handler replaced
 * the entry it was called for.
 */
#include "platform/engine/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RegistrySystem.h"
#include "platform/engine/SpriteRenderer.h"

namespace {

// Index of the last key at or before `time` (0 when before the first).
template <class Key>
std::size_t KeyBefore(const std::vector<Key>& keys, float time) {
  // Needs keys sorted by time. With keys at 0, 1 and 3 and time 2, the first later key is index 2,
  // so the answer is 1; a time equal to a key picks that key.
  const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                      [](float t, const Key& key) { return t < key.time_s; });
  return after == keys.begin() ? 0 : static_cast<std::size_t>(after - keys.begin()) - 1;
}

// Where `time` lies between key i and key i + 1, 0..1.
template <class Key>
float Between(const std::vector<Key>& keys, std::size_t i, float time) {
  // Past the last key there is nothing to blend towards, so 0 holds that key's value.
  if (i + 1 >= keys.size()) return 0;
  const float span = keys[i + 1].time_s - keys[i].time_s;
  // Keys at 1 and 3 with time 2 give 0.5. The clamp holds the first key for earlier times, and two
  // keys at the same time take the later one instead of dividing by zero.
  return span > 0 ? std::clamp((time - keys[i].time_s) / span, 0.0f, 1.0f) : 1.0f;
}

void ApplyTransform(const TransformTrack& track, Transform& target, float time) {
  if (track.keys.empty()) return;
  const std::size_t i = KeyBefore(track.keys, time);
  const float k = Between(track.keys, i, time);
  const TransformKey& a = track.keys[i];
  // The index is capped so the last key blends with itself.
  const TransformKey& b = track.keys[std::min(i + 1, track.keys.size() - 1)];
  target.SetLocalPosition(Vector3::Lerp(a.localPosition, b.localPosition, k));
  // Angles blend as plain numbers with no wrap: 350 to 10 passes through 180, so a short turn
  // needs keys such as 350 and 370.
  target.SetLocalRotationZ(a.localRotationZ + (b.localRotationZ - a.localRotationZ) * k);
  target.SetLocalScale(Vector3::Lerp(a.localScale, b.localScale, k));
}

// Needs at least one key; Bind leaves out colour tracks that have none.
Color SampleColor(const ColorTrack& track, float time) {
  const std::size_t i = KeyBefore(track.keys, time);
  const float k = Between(track.keys, i, time);
  return Color::Lerp(track.keys[i].color, track.keys[std::min(i + 1, track.keys.size() - 1)].color, k);
}

}  // namespace

void SkeletonAnimation::OnEnable() { Engine::Current().registry().animations.Add(*this); }

void SkeletonAnimation::OnDisable() { Engine::Current().registry().animations.Remove(*this); }

void SkeletonAnimation::AddClip(std::shared_ptr<const AnimationClip> clip) {
  if (!clip) return;
  for (Track& track : _tracks) {
    // Must come before the erase below: the track's entry and bindings point into the old clip,
    // which may be freed there.
    if (track.playing && track.entry.clip->name == clip->name) track = Track{};  // its clip is replaced
  }
  std::erase_if(_clips, [&](const auto& c) { return c->name == clip->name; });
  _clips.push_back(std::move(clip));
}

void SkeletonAnimation::AddClip(AnimationClip clip) {
  AddClip(std::make_shared<const AnimationClip>(std::move(clip)));
}

const AnimationClip* SkeletonAnimation::FindClip(std::string_view name) const {
  const auto found = std::find_if(_clips.begin(), _clips.end(), [&](const auto& c) { return c->name == name; });
  return found != _clips.end() ? found->get() : nullptr;
}

bool SkeletonAnimation::HasClip(std::string_view name) const { return FindClip(name) != nullptr; }

// Resolves each path once, when the clip starts. An empty path means this object itself, and parts
// whose target is missing are skipped, so a clip can play on a tree that has only some of its
// objects.
void SkeletonAnimation::Bind(Track& track) {
  track.transforms.clear();
  track.colors.clear();
  for (const TransformTrack& part : track.entry.clip->transforms) {
    Transform* target = part.path.empty() ? &transform() : transform().Find(part.path);
    if (target != nullptr) track.transforms.push_back({&part, target});
  }
  for (const ColorTrack& part : track.entry.clip->colors) {
    Transform* target = part.path.empty() ? &transform() : transform().Find(part.path);
    if (target == nullptr || part.keys.empty()) continue;
    auto* sprite = target->gameObject().GetComponent<SpriteRenderer>();
    // An Image is looked for only when there is no SpriteRenderer, so a colour track drives one or
    // the other.
    auto* image = sprite == nullptr ? target->gameObject().GetComponent<Image>() : nullptr;
    if (sprite != nullptr || image != nullptr) track.colors.push_back({&part, sprite, image});
  }
}

void SkeletonAnimation::Apply(const Track& track) const {
  const float time = track.entry.time_s;
  for (const BoundTransform& bound : track.transforms) ApplyTransform(*bound.track, *bound.target, time);
  for (const BoundColor& bound : track.colors) {
    const Color color = SampleColor(*bound.track, time);
    if (bound.sprite != nullptr) bound.sprite->color = color;
    if (bound.image != nullptr) bound.image->color = color;
  }
}

// The returned pointer refers to the track's own slot, so a later start on the same track
// overwrites what it points to.
TrackEntry* SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loop) {
  const AnimationClip* clip = FindClip(name);
  if (clip == nullptr || track < 0 || track >= kMaxTracks) return nullptr;
  Track& slot = _tracks[track];
  slot.playing = true;
  // A fresh entry also drops the previous onComplete and sets the entry's speed back to 1.
  slot.entry = TrackEntry{track, clip, loop, 0, false, 1, {}};
  // Tells a StepTrack whose handler is running that its entry has been replaced.
  ++slot.generation;
  Bind(slot);
  Apply(slot);
  if (track == 0) _animationName = clip->name;
  return &slot.entry;
}

TrackEntry* SkeletonAnimation::GetCurrent(int track) {
  if (track < 0 || track >= kMaxTracks || !_tracks[track].playing) return nullptr;
  return &_tracks[track].entry;
}

// Bindings stay behind but go unused while playing is false; the next Bind empties them.
void SkeletonAnimation::ClearTrack(int track) {
  if (track < 0 || track >= kMaxTracks) return;
  _tracks[track].playing = false;
  _tracks[track].entry = TrackEntry{};
  ++_tracks[track].generation;
  if (track == 0) _animationName.clear();
}

void SkeletonAnimation::ClearTracks() {
  for (int track = 0; track < kMaxTracks; ++track) ClearTrack(track);
}

// An unknown name leaves track 0 playing what it had, because SetAnimation refuses it.
void SkeletonAnimation::SetAnimationName(std::string_view name) {
  if (name.empty()) {
    ClearTrack(0);
    return;
  }
  SetAnimation(0, name, true);
}

void SkeletonAnimation::StepTrack(int index, float delta_s) {
  Track& track = _tracks[index];
  TrackEntry& entry = track.entry;
  // A finished clip is no longer applied, so other code may move its objects afterwards.
  if (!track.playing || entry.complete) return;
  const float duration = entry.clip->duration_s;
  entry.time_s += delta_s * entry.timeScale;
  if (entry.time_s < duration) {
    Apply(track);
    return;
  }
  if (entry.loop && duration > 0) {
    // Carries the overshoot into the next play: with a duration of 2, time 2.25 becomes 0.25. A
    // step spanning several plays still calls the handlers once.
    entry.time_s = std::fmod(entry.time_s, duration);
  } else {
    // Stops exactly on the end pose. A looping clip of zero length also lands here and completes
    // at its first step.
    entry.time_s = std::max(duration, 0.0f);
    entry.complete = true;
  }
  Apply(track);
  // Handlers see a copy: they may start another clip on this very track.
  const TrackEntry ended{entry.trackIndex, entry.clip, entry.loop, entry.time_s, entry.complete, entry.timeScale, {}};
  const unsigned generation = track.generation;
  // Moved out so that a handler which replaces the entry doesn't destroy the function while it
  // runs.
  std::function<void(TrackEntry&)> onComplete = std::move(entry.onComplete);
  TrackEntry forHandlers = ended;
  if (onComplete) onComplete(forHandlers);
  // Renewed so that Complete's listeners don't see changes onComplete made to its copy.
  forHandlers = ended;
  Complete.Invoke(forHandlers);
  // Put back for the next loop only if no handler started or cleared this track; otherwise the new
  // entry's own callback would be overwritten.
  if (_tracks[index].generation == generation) _tracks[index].entry.onComplete = std::move(onComplete);
}

void SkeletonAnimation::Step(float delta_s) {
  // A handler on a lower track that starts a clip on a higher one has that clip stepped in this
  // same pass.
  for (int track = 0; track < kMaxTracks; ++track) StepTrack(track, delta_s * timeScale);
}
