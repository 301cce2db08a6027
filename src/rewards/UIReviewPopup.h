#pragma once
// The small store-review prompt the win popup asks for once (at level 3): five stars and a
// "Later" button. A chosen rating lights the stars up to it and opens the game's page;
// "Later" only closes. Either way it is not asked again (the win popup keeps "ShowRate").
// One lives under the game manager and answers UIWinPopup::OnReviewRequested.
#include <any>
#include <array>
#include <functional>
#include <memory>

#include "state/screens/UIBasicPopup.h"

class Button;
class Image;
class Transform;

class UIReviewPopup : public UIBasicPopup {
 public:
  static constexpr int kStars = 5;
  static constexpr const char* kProjectPage = "https://decant.game/";

  std::array<Button*, kStars> stars{};  // "UIReviewPopup.star1" .. "star5"
  Button* laterBtn = nullptr;
  int rating = 0;                       // the stars chosen at this showing, 0 before a choice

  void ShowPopup(std::function<void()> onOK = {}, std::function<void()> onClose = {},
                 const std::any& data = {}) override;
  void HandleStar_Click(int stars);
  void HandleLater_Click();

 protected:
  void Start() override;
  void OnDestroy() override;

 public:
  std::weak_ptr<bool> AliveToken() const { return _alive; }

 private:
  void LightStars(int count);

  // Read by the win popup's request, which may outlive this popup (a static event).
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// Builds the prompt, hidden, under `canvas`, answering the win popup's review request.
UIReviewPopup* BuildReviewPopup(Transform& canvas);
