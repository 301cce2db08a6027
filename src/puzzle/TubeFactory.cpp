#include "puzzle/TubeFactory.h"

#include <string>

#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/SkeletonAnimation.h"
#include "platform/engine/SortingGroup.h"
#include "platform/engine/SpriteMask.h"
#include "platform/engine/SpriteRenderer.h"
#include "puzzle/TubeClips.h"
#include "puzzle/TubeController.h"
#include "puzzle/WateWaveController.h"
#include "state/GameSettingScriptable.h"

namespace {

constexpr int kWaveTiles = 4;
constexpr float kWaveLeft = -0.2f;     // local x of a wave row's first tile
constexpr float kStreamWidth = 0.05f;

// Drawing orders inside a tube's group, back to front.
// The smoke sits behind the cork, so that the burst does not wash out the cork landing in it.
enum EOrder {
  kLiquidOrder = 0,
  kWaveOrder = 1,
  kMaskOrder = 2,
  kQuestionOrder = 3,
  kGlassOrder = 4,
  kSmokeOrder = 5,
  kCorkOrder = 6
};

Transform& Child(Transform& parent, const char* name, Vector3 local = {}) {
  GameObject* object = GameObject::Create(name, &parent);
  object->transform().SetLocalPosition(local);
  return object->transform();
}

SpriteRenderer* Sprite(Transform& parent, const char* name, std::string sprite, int order, Vector3 local = {}) {
  auto* renderer = Child(parent, name, local).gameObject().AddComponent<SpriteRenderer>();
  renderer->sprite = std::move(sprite);
  renderer->sorting.order = order;
  return renderer;
}

// The middle of layer k's band of the liquid (bottom layer 0).
float LayerCentre(int k) {
  const auto& fill = GameSettingScriptable::Instance().FillTubes;
  return (fill[static_cast<size_t>(k)] + fill[static_cast<size_t>(k + 1)]) / 2;
}

void MakeContent(Transform& root, const TubeTemplate& tubeTemplate, TubeParts& parts) {
  Transform& content = Child(root, "Content");
  parts._rotateContentTF = &content;
  parts._liquidSR = Sprite(content, "Liquid", tubeTemplate.tubeSprite + "/liquid", kLiquidOrder);
  parts._liquidSR->material.shader = "Liquid";
  parts._liquidSRMask = Sprite(content, "Mask", tubeTemplate.tubeSprite + "/liquid", kMaskOrder);
  parts._liquidSRMask->material.shader = "LiquidMask";
  Transform& ques = Child(parts._liquidSRMask->transform(), "Ques");
  parts.quesGroup = &ques.gameObject();
  parts.ques1 = &Sprite(ques, "ques1", "Question", kQuestionOrder, {0, LayerCentre(2), 0})->gameObject();
  parts.ques2 = &Sprite(ques, "ques2", "Question", kQuestionOrder, {0, LayerCentre(1), 0})->gameObject();
  parts.ques3 = &Sprite(ques, "ques3", "Question", kQuestionOrder, {0, LayerCentre(0), 0})->gameObject();
  parts._tubeSR = Sprite(content, "Glass", tubeTemplate.tubeSprite, kGlassOrder);
  // The cavity's shape, tilting with the glass: the waves are cut to it.
  Child(content, "WaveMask").gameObject().AddComponent<SpriteMask>()->sprite = tubeTemplate.tubeSprite + "/liquid";
  parts._leftPoint = &Child(content, "LeftPoint", Vector3(tubeTemplate.leftPoint));
  parts._rightPoint = &Child(content, "RightPoint", Vector3(tubeTemplate.rightPoint));
}

// Plays a clip once and clears it, so that its tracks are bound with room reserved and
// playing it during a pour allocates nothing.
void BindOnce(SkeletonAnimation& animation, const std::string& clip) {
  animation.SetAnimation(0, clip, false);
  animation.ClearTrack(0);
}

// An animated effect: the object keeps its place, its child "Art" carries the picture.
SkeletonAnimation* Effect(Transform& parent, const char* name, const char* sprite, int order, Vector3 local,
                          ESpriteMaskInteraction mask = ESpriteMaskInteraction::None) {
  Transform& object = Child(parent, name, local);
  Sprite(object, kEffectArtPath, sprite, order)->maskInteraction = mask;
  return object.gameObject().AddComponent<SkeletonAnimation>();
}

// An effect on the liquid's surface, cut to the glass like the waves.
SkeletonAnimation* SurfaceEffect(Transform& parent, const char* name, const char* sprite, AnimationClip clip,
                                 Vector3 local) {
  SkeletonAnimation* animation =
      Effect(parent, name, sprite, kWaveOrder, local, ESpriteMaskInteraction::VisibleInsideMask);
  const std::string clipName = clip.name;
  animation->AddClip(std::move(clip));
  BindOnce(*animation, clipName);
  return animation;
}

WateWaveController* MakeWave(Transform& root, const char* name, TubeController& tube, bool withCurve) {
  Transform& object = Child(root, name, {kWaveLeft, 0, 0});
  auto* wave = object.gameObject().AddComponent<WateWaveController>();
  for (int i = 0; i < kWaveTiles; ++i) {
    SpriteRenderer* tile = Sprite(object, "Tile", "Wave", kWaveOrder);
    tile->maskInteraction = ESpriteMaskInteraction::VisibleInsideMask;  // the row is wider than the glass
    wave->_waveObjects.push_back(tile);
  }
  wave->_tubeController = &tube;
  wave->_isPosYWithCurve = withCurve;
  object.gameObject().SetActive(false);
  return wave;
}

void MakeWaves(Transform& root, TubeController& tube) {
  TubeParts& parts = tube.parts;
  parts._wave1Controller = MakeWave(root, "Wave1", tube, false);
  parts._wave4Controller = MakeWave(root, "Wave4", tube, true);
  // The stream lands on the tube's axis (a source pours from its lip placed over this
  // tube's centre), on the surface, which lies one fill-rule height below the wave row.
  Transform& wave1 = parts._wave1Controller->transform();
  const Vector3 landing(-kWaveLeft, -parts._wave1Controller->_yPosWhenFill0, 0);
  parts._pourWaterAnim = SurfaceEffect(wave1, "PourWater", "Splash", MakeSplashClip(), landing);
  parts._waterLoopAnim = SurfaceEffect(wave1, "WaterLoop", "WaterLoop", MakeWaterLoopClip(), landing);
}

void MakeCorkAndSmoke(Transform& root, const TubeTemplate& tubeTemplate, TubeParts& parts) {
  parts.startPos = &Child(root, "StartPos", Vector3(tubeTemplate.corkStartPos));
  parts.finalPos = &Child(root, "FinalPos", Vector3(tubeTemplate.corkFinalPos));
  parts.button = &Sprite(root, "Cork", "Cork", kCorkOrder, Vector3(tubeTemplate.corkStartPos))->gameObject();
  parts.button->SetActive(false);
  parts._smokeSkeAnim = Effect(root, "Smoke", "Smoke", kSmokeOrder, Vector3(tubeTemplate.corkFinalPos));
  parts._smokeSkeAnim->AddClip(MakeSmokeClip());
  parts._smokeSkeAnim->AddClip(MakeSmokeRestClip());
  BindOnce(*parts._smokeSkeAnim, "animation");
  parts._smokeSkeAnim->gameObject().SetActive(false);
}

void MakeStream(Transform& root, float lineLiquidOffset, TubeParts& parts) {
  auto* line = Child(root, "Stream").gameObject().AddComponent<LineRenderer>();
  line->startWidth = kStreamWidth;
  line->endWidth = kStreamWidth;
  line->sorting.order = kLiquidOrder;
  line->gameObject().SetActive(false);
  parts._lineLiquidLR = line;
  parts.lineLiquidOffset = lineLiquidOffset;
}

}  // namespace

TubeController* MakeTube(Transform& parent, const TubeTemplate& tubeTemplate, Vector3 position, std::string name) {
  GameObject* object = GameObject::Create(std::move(name), &parent);
  object->SetActive(false);
  object->transform().SetPosition(position);
  auto* collider = object->AddComponent<BoxCollider2D>();
  collider->size = tubeTemplate.tapSize;
  auto* tube = object->AddComponent<TubeController>();
  tube->parts._sortingGroup = object->AddComponent<SortingGroup>();
  MakeContent(object->transform(), tubeTemplate, tube->parts);
  MakeWaves(object->transform(), *tube);
  MakeCorkAndSmoke(object->transform(), tubeTemplate, tube->parts);
  MakeStream(object->transform(), tubeTemplate.lineLiquidOffset, tube->parts);
  return tube;
}
