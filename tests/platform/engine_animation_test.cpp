// Keyframe clips on tracks: once or looping, completion callbacks, poses on children.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/engine/SkeletonAnimation.h"
#include "platform/engine/SpriteRenderer.h"

namespace {

// "pulse": the child "Star" goes from x 0 to x 2 over 1 s and fades out.
AnimationClip PulseClip(std::string name, float duration_s) {
  AnimationClip clip{.name = std::move(name), .duration_s = duration_s};
  // The duration sets only the time of the last key, so the 0.5 s "default" clip covers the same
  // distance at twice the speed. The first key leaves localPosition at its default, and the
  // expected x values count on that being 0.
  clip.transforms.push_back({.path = "Star", .keys = {{.time_s = 0}, {.time_s = duration_s, .localPosition = {2, 0, 0}}}});
  clip.colors.push_back({.path = "Star", .keys = {{.time_s = 0, .color = Color::white()},
                                                  {.time_s = duration_s, .color = Color::white().WithAlpha(0)}}});
  return clip;
}

class Animations : public EngineTest {
 protected:
  // The animation sits on the root while the clips name the child by path, so the child has to be
  // called "Star" for its pose and colour to change.
  void SetUp() override {
    GameObject* root = GameObject::Create("Effect");
    star = GameObject::Create("Star", &root->transform());
    sprite = star->AddComponent<SpriteRenderer>();
    animation = root->AddComponent<SkeletonAnimation>();
    animation->AddClip(PulseClip("animation", 1));
    animation->AddClip(PulseClip("default", 0.5f));
  }

  GameObject* star = nullptr;
  SpriteRenderer* sprite = nullptr;
  SkeletonAnimation* animation = nullptr;
};

// After 0.5 s of the 1 s clip, x is 2 * 0.5 = 1 and alpha is 1 - 0.5 = 0.5. The next 1.5 s run
// well past the end, which shows that completion is not raised again on later frames and that the
// finished entry stays current on its track.
TEST_F(Animations, OnceHoldsTheLastPoseAndCompletesOnce) {
  int completed = 0;
  TrackEntry* entry = animation->SetAnimation(0, "animation", false);
  ASSERT_NE(entry, nullptr);
  entry->onComplete = [&](TrackEntry& ended) {
    ++completed;
    EXPECT_EQ(ended.clip->name, "animation");
  };
  Seconds(0.5);
  EXPECT_NEAR(star->transform().localPosition().x, 1, 1e-3f);
  EXPECT_NEAR(sprite->color.a, 0.5f, 1e-3f);
  Seconds(1.5);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(star->transform().localPosition().x, 2);
  EXPECT_TRUE(animation->GetCurrent(0)->complete);
}

TEST_F(Animations, LoopCompletesAtTheEndOfEveryPlay) {
  int completed = 0;
  animation->Complete.Add([&](TrackEntry&) { ++completed; });
  animation->SetAnimation(0, "default", true);
  // The 0.1 s left over from 1.6 s is a fifth of a play, so x is expected near 2 * 0.2 = 0.4.
  Seconds(1.6);  // three plays of 0.5 s done, the fourth under way
  EXPECT_EQ(completed, 3);
  EXPECT_NEAR(star->transform().localPosition().x, 0.4f, 0.05f);
}

TEST_F(Animations, CompletionMayStartTheNextClipOnTheSameTrack) {
  TrackEntry* start = animation->SetAnimation(0, "default", false);
  // The handler replaces the entry on the very track that is completing, so the component must not
  // overwrite or drop the new entry once the handler returns.
  start->onComplete = [&](TrackEntry&) { animation->SetAnimation(0, "animation", true); };
  Seconds(0.75);
  ASSERT_NE(animation->GetCurrent(0), nullptr);
  EXPECT_EQ(animation->GetCurrent(0)->clip->name, "animation");
  EXPECT_TRUE(animation->GetCurrent(0)->loop);
  EXPECT_EQ(animation->animationName(), "animation");
}

TEST_F(Animations, UnknownClipsAndTracksChangeNothing) {
  animation->SetAnimation(0, "animation", false);
  EXPECT_EQ(animation->SetAnimation(0, "missing", false), nullptr);
  // kMaxTracks is the first index past the valid ones. Both refusals return null and leave the
  // clip already on track 0 in place.
  EXPECT_EQ(animation->SetAnimation(SkeletonAnimation::kMaxTracks, "default", false), nullptr);
  EXPECT_EQ(animation->GetCurrent(0)->clip->name, "animation");
}

TEST_F(Animations, HiddenAnimationDoesNotAdvance) {
  animation->SetAnimation(0, "animation", false);
  animation->gameObject().SetActive(false);
  Seconds(0.5);
  animation->gameObject().SetActive(true);
  Seconds(0.25);
  // Only the visible 0.25 s count, giving x = 2 * 0.25 = 0.5. Had the hidden half second counted
  // too, x would be 1.5.
  EXPECT_NEAR(star->transform().localPosition().x, 0.5f, 1e-3f);
}

}  // namespace
