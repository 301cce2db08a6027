#include "state/screens/PopupScale.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tweens.h"

namespace {

constexpr float kShow_s = 0.25f;
constexpr float kHide_s = 0.2f;

// A new show or hide replaces the one under way, so a hide that is still shrinking the
// panel cannot close the popup that was just opened again.
void StopPanelTweens(const Transform& panel) { DOKillAll(panel.gameObject()); }

}  // namespace

void ScalePanelIn(Transform* panel) {
  if (!panel) return;
  StopPanelTweens(*panel);
  DOScale(*panel, 1.0f, {.duration_s = kShow_s, .ease = Ease::OutCirc, .clock = ETimeKind::Real});
}

void ScalePanelOut(Transform* panel, std::function<void()> done) {
  if (!panel) {
    if (done) done();
    return;
  }
  StopPanelTweens(*panel);
  DOScale(*panel, 0.0f, {.duration_s = kHide_s, .clock = ETimeKind::Real, .onComplete = std::move(done)});
}
