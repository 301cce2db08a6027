// The coin popup's reward effect: which counter it lands on, and that it hides itself.
#include <gtest/gtest.h>

#include <memory>

#include "../state/headless_game_fixture.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Text.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "rewards/ShowCoinAnim.h"
#include "state/DontDestroyManager.h"
#include "state/GameSettingScriptable.h"

namespace {

// Builds the coin effect alone under a bare canvas, without the win or coin popup, and steps it
// frame by frame. Tests set the balance first, then show the effect, because the count ends at the
// balance already held.
class ShowCoinAnimTest : public HeadlessGameTest {
 protected:
  void SetUp() override {
    StartGame(2);
    OpenEmptyScene();
    AddSoundService();
    _popup = BuildShowCoinAnim(GameObject::Create("Canvas")->transform());
  }
  // Checks the counter's parent and only its own active flag, not the objects above it.
  static bool Shown(const Text* counter) { return counter->transform().parent()->gameObject().activeSelf(); }

  ShowCoinAnim* _popup = nullptr;
};

TEST_F(ShowCoinAnimTest, CountsUpOnTheChosenCounterAndHides) {
  const int32_t reward = GameSettingScriptable::Instance().CoinPopup;
  const struct { ECoinCounter type; bool right; } cases[] = {{ECoinCounter::Right, true}, {ECoinCounter::Left, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.right);
    // The balance already includes the reward, so the counter must start at balance minus reward,
    // 500, and climb back.
    DontDestroyManager::SetCoins(500 + reward);
    _popup->ShowPopup({}, {}, c.type);
    Text* counter = c.right ? _popup->coinTextRight : _popup->coinTextLeft;
    Text* other = c.right ? _popup->coinTextLeft : _popup->coinTextRight;
    EXPECT_TRUE(Shown(counter));
    EXPECT_FALSE(Shown(other));
    EXPECT_EQ(counter->text, "500");  // the coin popup has already paid
    // At 60 frames a second, 2.5 s is 150 frames: 146 falls just before the hiding and 152 just
    // after.
    Frames(146);
    EXPECT_TRUE(_popup->IsShown());
    Frames(6);  // 2.5 s
    EXPECT_FALSE(_popup->IsShown());
    EXPECT_EQ(counter->text, std::to_string(500 + reward));
  }
}

TEST_F(ShowCoinAnimTest, WithoutACounterOnlyShowsThePopupForAWhile) {
  // Marker texts reveal any write to a counter when none was chosen.
  _popup->coinTextLeft->text = "left";
  _popup->coinTextRight->text = "right";
  _popup->ShowPopup();
  EXPECT_TRUE(_popup->IsShown());
  EXPECT_EQ(_popup->holderCoin->childCount(), 0);
  Frames(152);
  EXPECT_FALSE(_popup->IsShown());
  EXPECT_EQ(_popup->coinTextLeft->text, "left");
  EXPECT_EQ(_popup->coinTextRight->text, "right");
}

}  // namespace
