// What the pour's effects look like on the board: the surface waves and the splash are
// cut to the glass, the splash sits where the stream lands, and the smoke of a closing
// tube fades behind its cork.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/SkeletonAnimation.h"
#include "platform/engine/SpriteMask.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/render/DrawList.h"
#include "puzzle/WateWaveController.h"

namespace {

// The sprite that shows an effect is found below the effect's object. The result is dereferenced
// unchecked, so each effect passed in must have one.
SpriteRenderer& EffectArt(SkeletonAnimation* effect) {
  return *effect->gameObject().GetComponentInChildren<SpriteRenderer>(true);
}

class TubeEffectsTest : public BoardTest {
 protected:
  // The tube's drawables as the renderer collects them.
  DrawList Drawn(TubeController& tube) {
    // Builds the list from this tube's root alone, so sprites and masks of the other tubes cannot
    // turn up in it.
    DrawList list;
    list.Build({&tube.gameObject()});
    return list;
  }
  // Looks a sprite up by address and returns null when the list did not collect it. The result is
  // one of the list's own entries, so the list must outlive its use.
  static const Drawable* Find(const DrawList& list, const SpriteRenderer* sprite) {
    const auto& sorted = list.sorted();
    const auto found = std::find_if(sorted.begin(), sorted.end(), [&](const Drawable* d) { return d->sprite == sprite; });
    return found != sorted.end() ? *found : nullptr;
  }
};

TEST_F(TubeEffectsTest, WavesAndSplashAreDrawnOnlyInsideTheCavityThatTiltsWithTheGlass) {
  StartBoard({{1, 2}, {3}});
  TubeController& tube = Tube(0);
  // The waves are started by hand, without a pour, so that their tiles are showing when the draw
  // list is built further down.
  tube.parts._wave1Controller->StartWave(1);
  tube.parts._wave4Controller->StartWave(1);
  // Gathers what moves on the liquid's surface: the tiles of two waves, then the art of the splash
  // and of the water loop. The same mask rules are checked for each of them.
  std::vector<const SpriteRenderer*> surface(tube.parts._wave1Controller->_waveObjects.begin(),
                                             tube.parts._wave1Controller->_waveObjects.end());
  surface.insert(surface.end(), tube.parts._wave4Controller->_waveObjects.begin(),
                 tube.parts._wave4Controller->_waveObjects.end());
  surface.push_back(&EffectArt(tube.parts._pourWaterAnim));
  surface.push_back(&EffectArt(tube.parts._waterLoopAnim));
  const DrawList list = Drawn(tube);
  for (const SpriteRenderer* sprite : surface) {
    SCOPED_TRACE(sprite->gameObject().name());
    EXPECT_EQ(sprite->maskInteraction, ESpriteMaskInteraction::VisibleInsideMask);
    const Drawable* drawn = Find(list, sprite);
    ASSERT_NE(drawn, nullptr);
    // Looks for the mask in the sprite's own group and at its sorting order, so a mask that exists
    // elsewhere on the board would not count.
    const SpriteMask* mask = list.MaskFor(drawn->group, sprite->sorting.order);
    ASSERT_NE(mask, nullptr) << "a sprite inside a mask its group lacks is not drawn at all";
    EXPECT_EQ(mask->sprite, tube.parts._liquidSR->sprite) << "cut to the cavity, not to the glass's outline";
    EXPECT_TRUE(mask->transform().IsChildOf(*tube.parts._rotateContentTF)) << "the cut tilts with the glass";
  }
}

TEST_F(TubeEffectsTest, SmokeIsDrawnBehindTheCork) {
  StartBoard({{1, 2}, {3}});
  TubeController& tube = Tube(0);
  // Cork and smoke are switched on by hand, since this tube is not complete and would show neither
  // by itself.
  tube.parts.button->SetActive(true);
  tube.parts._smokeSkeAnim->gameObject().SetActive(true);
  const DrawList list = Drawn(tube);
  const auto& sorted = list.sorted();
  const auto at = [&](const SpriteRenderer* sprite) { return std::find_if(sorted.begin(), sorted.end(), [&](const Drawable* d) { return d->sprite == sprite; }); };
  const auto smoke = at(&EffectArt(tube.parts._smokeSkeAnim));
  const auto cork = at(tube.parts.button->GetComponent<SpriteRenderer>());
  // Both must be found before their places are compared, because a missing cork would give the end
  // position and let any smoke pass as being behind it.
  ASSERT_NE(smoke, sorted.end());
  ASSERT_NE(cork, sorted.end());
  // The list is in drawing order, so the earlier entry is painted first and the later one covers
  // it.
  EXPECT_LT(smoke, cork);
}

// One pour to follow: the starting columns, each from the bottom layer up, and the indices of the
// source and target tubes.
struct LandingCase {
  const char* name;
  BoardTest::Columns columns;
  int from, to;
};

class SplashLandingTest : public BoardTest, public ::testing::WithParamInterface<LandingCase> {};

// On every flowing frame, the first included, the splash and the ripples sit where the
// stream lands: under its end, on the target's surface as it rises this frame, in the
// poured colour.
TEST_P(SplashLandingTest, SplashFollowsTheEndOfTheStream) {
  const LandingCase& c = GetParam();
  StartBoard(c.columns);
  // Read before the pour, while the poured layers are still on top of the source tube.
  const int32_t colour = Tube(c.from).TopColor();
  Pour(c.from, c.to);
  const LineRenderer& stream = *Tube(c.from).parts._lineLiquidLR;
  const TubeParts& target = Tube(c.to).parts;
  int flowing = 0;
  // Ends when the source reaches EndPour. The limit of 600 frames keeps a pour that never gets
  // there from hanging the test.
  for (int frame = 0; frame < 600 && Tube(c.from).PourPhase() != EPourPhase::EndPour; ++frame) {
    Frames(1);
    // Frames without a visible stream, such as those while the glass is still tilting, have no
    // landing point to compare.
    if (!stream.gameObject().activeSelf()) continue;
    ++flowing;
    // The fill amount is the surface's height relative to the tube's position. It is read after
    // the frame has run, so an effect placed from the previous frame's level would be off while
    // the liquid rises.
    const float surface = Tube(c.to).transform().position().y + Tube(c.to).FillAmount();
    for (SkeletonAnimation* effect : {target._pourWaterAnim, target._waterLoopAnim}) {
      const Vector3 at = effect->transform().position();
      // Point 1 of the line is the lower end of the stream, and the effects must stay directly
      // under it.
      EXPECT_NEAR(at.x, stream.positions[1].x, 1e-4f) << effect->gameObject().name() << " frame " << frame;
      EXPECT_NEAR(at.y, surface, 1e-4f) << effect->gameObject().name() << " frame " << frame;
    }
    EXPECT_EQ(EffectArt(target._pourWaterAnim).color, TubeController::BottleColor(colour));
  }
  // The checks in the loop run just on flowing frames, so without this a pour that never showed
  // its stream would pass unchecked.
  EXPECT_GT(flowing, 10);
}

// Covers pours to a higher and to a lower tube index, onto a matching layer and into an empty
// tube. The last case moves a whole tube of four layers. The names become test name suffixes, so
// they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Pours, SplashLandingTest,
                         ::testing::Values(LandingCase{"Right", {{0, 2, 2}, {2}}, 0, 1},
                                           LandingCase{"Left", {{}, {1, 1, 3, 3}}, 1, 0},
                                           LandingCase{"IntoEmptyTube", {{3, 3, 3, 3}, {}}, 0, 1}),
                         [](const ::testing::TestParamInfo<LandingCase>& testInfo) { return testInfo.param.name; });

TEST_F(TubeEffectsTest, SmokeFadesOutAndIsReadyAgainAfterTheTubeLocks) {
  // The pour brings tube 1 to four layers of colour 1, which closes it. Colour 0 stays split
  // between tubes 0 and 2, so the board is not solved by this move.
  StartBoard({{0, 1}, {1, 1, 1}, {0}});
  Pour(0, 1);
  TubeController& target = Tube(1);
  FramesUntil([&] { return target.parts._smokeSkeAnim->gameObject().activeSelf(); });
  const SpriteRenderer& smoke = EffectArt(target.parts._smokeSkeAnim);
  EXPECT_NEAR(smoke.color.a, 0.9f, 0.05f) << "the burst starts nearly opaque";
  Seconds(0.4);
  // Half of the opening 0.9 is gone after 0.4 seconds, which fits an even fade of about 0.8
  // seconds. The next check, at about 0.9 seconds, therefore expects nothing left.
  EXPECT_NEAR(smoke.color.a, 0.45f, 0.05f);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(smoke.color.a, 0) << "gone before it is hidden";
  FramesUntil([&] { return target.StateTube() == EStateTube::Lock; });
  Seconds(0.5);
  EXPECT_FALSE(target.parts._smokeSkeAnim->gameObject().activeSelf());
  // The fade left the alpha at 0. Unless it is put back once the effect is hidden, the next burst
  // would start out invisible.
  EXPECT_NEAR(smoke.color.a, 0.9f, 1e-4f) << "the resting pose restores the burst";
}

TEST_F(TubeEffectsTest, SplashSinksIntoTheSurfaceKeepingThePouredColour) {
  StartBoard({{0, 2, 2}, {2}});
  SkeletonAnimation& splash = *Tube(1).parts._pourWaterAnim;
  // Starts the wave directly instead of pouring, and the splash has to take colour 2 from that
  // call.
  Tube(1).parts._wave1Controller->StartWave(2);
  Seconds(0.5);
  const SpriteRenderer& art = EffectArt(&splash);
  EXPECT_EQ(art.color, TubeController::BottleColor(2));
  // The splash ends by being flattened to zero height, so its colour can stay the poured one
  // instead of fading.
  EXPECT_FLOAT_EQ(art.transform().localScale().y, 0) << "nothing of the splash is left standing";
}

}  // namespace
