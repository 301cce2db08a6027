#pragma once
// The first scene's loading screen: fills its bar over `loadingTime`, asks once for the
// app-open advert when the bar passes 80 %, then opens the menu, or level 1 directly
// while no level has been won. The menu scene loads in the background meanwhile, held
// until the end.
#include <memory>

#include "platform/engine/Routine.h"
#include "state/screens/UIBasicPopup.h"

class Image;
struct AsyncOperation;

class UILoadingPopup : public UIBasicPopup {
 public:
  Image* filler = nullptr;   // the bar, filled 0..1
  float loadingTime = 8;     // seconds of game time
  bool intered = false;      // the app-open advert has been asked for

 protected:
  void Start() override;

 private:
  Routine AsyncLoading();
  void Finish();

  std::shared_ptr<AsyncOperation> _menuLoad;
};
