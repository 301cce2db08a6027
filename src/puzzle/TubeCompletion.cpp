// A tube that has just become complete closes: smoke bursts, the device vibrates, a chime
// plays, and 2.25 s after the liquid landed the tube locks and the board checks for a win.
// The cork slides in once the source that poured last is back at rest, so that it never
// passes through that source's glass still tilted over the mouth (at the latest when the
// tube locks). The steps run on real time and are kept in _listTween so that resting the
// tube cancels them.
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/SkeletonAnimation.h"
#include "platform/engine/Tweens.h"
#include "platform/services/Services.h"
#include "puzzle/BoardAudio.h"
#include "puzzle/LevelManager.h"
#include "puzzle/TubeController.h"

namespace {

constexpr std::string_view kCompleteSounds[] = {"ws_mSound_1", "ws_mSound_2", "ws_mSound_3", "ws_mSound_4"};
constexpr float kCorkSlide_s = 0.25f;
constexpr float kSmokeHide_s = 2.4f;
constexpr float kChime_s = 0.25f;
constexpr float kLock_s = 2.0f;

}  // namespace

void TubeController::StartCompletion(const TubeController& lastSource) {
  if (parts.button == nullptr || parts.finalPos == nullptr || parts._smokeSkeAnim == nullptr) {
    LockAndCheckWin();  // effects that cannot be shown never hold up the lock
    return;
  }
  _corkAfter = &lastSource;
  parts._smokeSkeAnim->gameObject().SetActive(true);
  parts._smokeSkeAnim->SetAnimation(0, "animation", false);
  _listTween.push_back(Invoke(kSmokeHide_s, [this] {
    parts._smokeSkeAnim->gameObject().SetActive(false);
    parts._smokeSkeAnim->SetAnimation(0, "default", false);
  }, ETimeKind::Real));
  _listTween.push_back(Invoke(kChime_s, [this] { FinishCompletion(); }, ETimeKind::Real));
}

void TubeController::SlideCorkIn() {
  _corkAfter = nullptr;
  if (parts.button == nullptr || parts.finalPos == nullptr) return;
  parts.button->SetActive(true);
  TweenDesc slide;
  slide.duration_s = kCorkSlide_s;
  slide.ease = Ease::Linear;
  slide.clock = ETimeKind::Real;
  DOMoveY(parts.button->transform(), parts.finalPos->position().y, slide);
}

void TubeController::FinishCompletion() {
  PlayBoardVibrate();
  PlayBoardSfx(kCompleteSounds[Services::Rng().Range(0, 4)]);
  if (parts._rotateContentTF != nullptr) parts._rotateContentTF->gameObject().SetActive(true);
  _listTween.push_back(Invoke(kLock_s, [this] { LockAndCheckWin(); }, ETimeKind::Real));
}

void TubeController::LockAndCheckWin() {
  if (_corkAfter != nullptr) SlideCorkIn();
  SetStateTube(EStateTube::Lock);
  _levelManager->CheckAndGameOver();
}

void TubeController::UnButton() {
  _corkAfter = nullptr;
  if (parts.button == nullptr) return;
  parts.button->SetActive(false);
  if (parts.startPos != nullptr) parts.button->transform().SetPosition(parts.startPos->position());
}
