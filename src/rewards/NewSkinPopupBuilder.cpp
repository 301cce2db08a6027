// The new-skin offer's scene, in canvas units of the 1080 x 1920 layout: a ribbon title,
// the rays and glow of the celebration, the earned item, the select button (with the
// advert mark) and the no-thanks. Its clips: "start" pops the item in while the rays
// open, "idle" lets the item float and the rays breathe.
#include <string>

#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/SkeletonAnimation.h"
#include "platform/engine/Text.h"
#include "rewards/UINewSkinPopup.h"
#include "state/screens/ShellParts.h"

namespace {

using namespace shell;

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Color kDimBack{0.03f, 0.04f, 0.12f, 0.97f};
constexpr Color kGold{1.0f, 0.84f, 0.3f, 1};
// The scene places Item and Rays here and the clips' keys repeat the same point as absolute
// positions. Moving one without the other would make them jump when a clip starts.
constexpr Vector3 kItemAt{0, 180, 0};
constexpr float kStart_s = 0.7f;
constexpr float kIdle_s = 2.0f;

Vector3 Uniform(float scale) { return {scale, scale, 1}; }

// Each transform key is time, position, rotation and scale. The item grows from nothing to 1.15 at
// 0.45 s and settles at 1 by 0.7 s, swinging from -8 through 4 to 0. The track names have to match
// the objects created under Celebration.
AnimationClip MakeStartClip() {
  AnimationClip clip{.name = "start", .duration_s = kStart_s};
  clip.transforms.push_back({"Item", {{0, kItemAt, -8, Uniform(0)}, {0.45f, kItemAt, 4, Uniform(1.15f)}, {kStart_s, kItemAt, 0, Uniform(1)}}});
  // Ends at rotation 20, scale 1 and alpha 0.8, the values the idle clip begins with, so the
  // change of clip shows no jump.
  clip.transforms.push_back({"Rays", {{0, kItemAt, 0, Uniform(0.2f)}, {kStart_s, kItemAt, 20, Uniform(1)}}});
  clip.colors.push_back({"Rays", {{0, kGold.WithAlpha(0)}, {kStart_s, kGold.WithAlpha(0.8f)}}});
  return clip;
}

// First and last keys are equal in every track, so the clip can repeat without a seam. Halfway, at
// 1 s, the item is 18 units higher and the rays are at their largest and faintest.
AnimationClip MakeIdleClip() {
  const Vector3 up{kItemAt.x, kItemAt.y + 18, 0};
  AnimationClip clip{.name = "idle", .duration_s = kIdle_s};
  clip.transforms.push_back({"Item", {{0, kItemAt, 0, Uniform(1)}, {kIdle_s / 2, up, 0, Uniform(1.02f)}, {kIdle_s, kItemAt, 0, Uniform(1)}}});
  clip.transforms.push_back({"Rays", {{0, kItemAt, 20, Uniform(1)}, {kIdle_s / 2, kItemAt, 20, Uniform(1.08f)}, {kIdle_s, kItemAt, 20, Uniform(1)}}});
  clip.colors.push_back({"Rays", {{0, kGold.WithAlpha(0.8f)}, {kIdle_s / 2, kGold.WithAlpha(0.55f)}, {kIdle_s, kGold.WithAlpha(0.8f)}}});
  return clip;
}

}  // namespace

UINewSkinPopup* BuildNewSkinPopup(Transform& canvas) {
  GameObject* root = MakeStretched(canvas, "UINewSkinPopup");
  root->SetActive(false);
  AddImage(*root, "", kDimBack);
  auto* popup = root->AddComponent<UINewSkinPopup>();
  Transform& on = root->transform();

  GameObject* ribbon = MakeRect(on, "Ribbon", kCentre, {0, 720}, {900, 170});
  AddSliced(*ribbon, "ui/ribbon")->raycastTarget = false;
  popup->title = MakeLabel(ribbon->transform(), "UINewSkinPopup.title", "New tube!", 76, Color::white(), {0, 10}, {820, 120});

  // A point of zero size at the centre, which the positions in the clips are measured from.
  GameObject* vfx = MakeRect(on, "Celebration", kCentre, {}, {0, 0});
  GameObject* rays = MakeRect(vfx->transform(), "Rays", kCentre, {kItemAt.x, kItemAt.y}, {1100, 1100});
  // Starts at alpha 0 like the first colour key, so the rays are not seen before the start clip
  // fades them in.
  AddImage(*rays, "ui/rays", kGold.WithAlpha(0))->raycastTarget = false;
  // An empty parent for the glow and the icon: one track then moves, turns and scales both
  // together.
  GameObject* item = MakeRect(vfx->transform(), "Item", kCentre, {kItemAt.x, kItemAt.y}, {0, 0});
  GameObject* glow = MakeRect(item->transform(), "Glow", kCentre, {}, {700, 700});
  AddImage(*glow, "ui/glow", Color::white().WithAlpha(0.8f))->raycastTarget = false;
  GameObject* icon = MakeRect(item->transform(), "UINewSkinPopup.rewardIcon", kCentre, {}, {200, 590});
  popup->rewardIcon = AddImage(*icon, "");
  popup->rewardIcon->raycastTarget = false;
  auto* animation = vfx->AddComponent<SkeletonAnimation>();
  // Runs on real time, so the celebration does not depend on the game clock.
  animation->clock = ETimeKind::Real;
  animation->AddClip(MakeStartClip());
  animation->AddClip(MakeIdleClip());
  popup->_skelentonVFX = animation;

  popup->_selectBtn = MakeButton(on, "UINewSkinPopup._selectBtn", "ui/button_green", "", kCentre, {0, -480}, {600, 170});
  Transform& select = popup->_selectBtn->transform();
  // The mark spans -240 to -140 and the 360-wide label centred at 60 spans -120 to 240, leaving 20
  // units between them. It is an object of its own, so it can be hidden without touching the
  // label.
  GameObject* mark = MakeRect(select, "UINewSkinPopup.adsIcon", kCentre, {-190, 0}, {100, 100});
  AddImage(*mark, "icon/video")->raycastTarget = false;
  popup->adsIcon = mark;
  MakeLabel(select, "UINewSkinPopup.selectLabel", "Select", 68, Color::white(), {60, 6}, {360, 130});

  popup->noThanks = MakeButton(on, "UINewSkinPopup.noThanks", "", "", kCentre, {0, -760}, {420, 110});  // where the win popup has its own
  // Only the label is meant to be seen; the transparent graphic stays as the button's 420 by 110
  // press area.
  popup->noThanks->targetGraphic->color = Color::white().WithAlpha(0);
  MakeLabel(popup->noThanks->transform(), "Label", "No, thanks", 50, Color::white().WithAlpha(0.85f), {}, {400, 100});
  return popup;
}
