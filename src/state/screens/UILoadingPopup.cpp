/*
 * Runs the loading screen on a timer: Start begins a held background load of the menu, a routine
 * advances the bar frame by frame, and Finish chooses where to go. The bar follows elapsed time,
 * not the progress of the load.
 */
#include "state/screens/UILoadingPopup.h"

#include "ads/AdsController.h"
#include "platform/engine/Image.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "state/DontDestroyManager.h"
#include "state/SceneNames.h"

namespace {
constexpr float kAppOpenAt = 0.8f;
}

void UILoadingPopup::Start() {
  UIBasicPopup::Start();
  _menuLoad = SceneManager::LoadSceneAsync(scenes::kMenu);
  if (_menuLoad) _menuLoad->allowSceneActivation = false;
  StartRoutine(AsyncLoading());
}

Routine UILoadingPopup::AsyncLoading() {
  float t = 0;
  while (t <= loadingTime) {
    if (filler) filler->SetFillAmount(t / loadingTime);
    t += Time::deltaTime();
    // With the default 8 seconds this is reached at 6.4; `intered` keeps later frames from asking
    // again.
    if (t / loadingTime >= kAppOpenAt && !intered) {
      if (AdsController* ads = AdsController::Instance()) ads->ShowAppOpenAd();
      intered = true;
    }
    co_await NextFrame{};
  }
  Finish();
}

void UILoadingPopup::Finish() {
  const int32_t won = DontDestroyManager::LevelUnlock();
  if (won != 0)
    DontDestroyManager::LoadScene(scenes::kMenu);
  else
    DontDestroyManager::LoadGame(DontDestroyManager::GetLevel(won + 1));
  // Released on both paths, also when level 1 is opened instead of the menu.
  if (_menuLoad) _menuLoad->allowSceneActivation = true;
}
