// The coin fly and count-up effect and the pool its coins come from, on a headless engine
// with a bare screen: a start point, a landing point, a counter and the coins' parent.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../state/headless_game_fixture.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Text.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "rewards/GoldChangeEffect.h"
#include "rewards/SmartPool.h"
#include "state/DontDestroyManager.h"

namespace {

// Runs the coin effect and its pool on a bare screen. An effect spawns its coins from the pool
// under the holder, bursts them, flies them to the end point and returns each one on landing; the
// counter starts to move at the first landing. Returned coins are parked under the pool's own
// container, so the active children of the holder are the coins in flight, and the number of
// objects the template has made tells new coins from reused ones.
class ScreenOwner : public Component {};

// Counts the pool's spawn calls on one object, so a reuse can be told from a first spawn.
class SpawnCounter : public Component, public ISpawnable {
 public:
  void OnSpawn() override { ++spawns; }
  int spawns = 0;
};

class CoinEffectTest : public HeadlessGameTest {
 protected:
  void SetUp() override {
    StartGame(11);
    OpenEmptyScene();
    AddSoundService();
    _screen = GameObject::Create("Screen")->AddComponent<ScreenOwner>();
    _start = GameObject::Create("Start", &_screen->transform());
    _start->transform().SetPosition({100, 100, 0});
    _end = GameObject::Create("End", &_screen->transform());
    _end->transform().SetPosition({400, 900, 0});
    _holder = GameObject::Create("Holder", &_screen->transform());
    _counter = GameObject::Create("Counter", &_screen->transform())->AddComponent<Text>();
    // Counts every coin really built. The lambda captures the fixture, so the template must not be
    // used after the test has ended.
    _coin = PoolTemplate{.name = "Coin", .make = [this](Transform& parent) {
                           ++_made;
                           return GameObject::Create("Coin", &parent);
                         }};
  }

  // Hands out a pointer to the fixture's template, so every run in a test draws on the same pool.
  CoinEffectDesc Desc(ECoinCount count = ECoinCount::Coins) const {
    return {.coinTemplate = &_coin, .coinParent = &_holder->transform(), .spread = 75, .scaleCoins = true, .count = count};
  }

  int CoinsInFlight() const {
    int flying = 0;
    for (const Transform* coin : _holder->transform().children()) flying += coin->gameObject().activeSelf() ? 1 : 0;
    return flying;
  }

  ScreenOwner* _screen = nullptr;
  GameObject* _start = nullptr;
  GameObject* _end = nullptr;
  GameObject* _holder = nullptr;
  Text* _counter = nullptr;
  PoolTemplate _coin;
  int _made = 0;
};

TEST_F(CoinEffectTest, CoinsBurstFlyAndLandWithinTheirFlightWindow) {
  // The balance is set to its value after the gain, and the effect works backwards from it: 150
  // with a gain of 50 starts the counter at 100.
  DontDestroyManager::SetCoins(150);
  GoldChangeEffect(*_screen, Desc(), _start->transform(), _end->transform(), 0.9f, 50, *_counter);
  EXPECT_EQ(_counter->text, "100");
  EXPECT_EQ(CoinsInFlight(), kCoinEffectCoins);
  for (const Transform* coin : _holder->transform().children()) EXPECT_FLOAT_EQ(coin->localScale().x, 2);
  Frames(53);  // 0.88 s: no coin can have landed (0.5 s burst + at least 0.4 s)
  EXPECT_EQ(CoinsInFlight(), kCoinEffectCoins);
  EXPECT_EQ(_counter->text, "100");
  // 53 and 62 frames make 115, which is 1.92 s at 60 frames a second.
  Frames(62);  // 1.92 s: every coin has landed and gone back to the pool
  EXPECT_EQ(CoinsInFlight(), 0);
  ASSERT_NE(SmartPool::Current(), nullptr);
  EXPECT_EQ(SmartPool::Current()->FindPool(_coin)->inactiveCount(), kCoinEffectCoins);
}

TEST_F(CoinEffectTest, CountStartsAtTheFirstLandingAndEndsExactlyOnTheTarget) {
  // Each row starts at coins minus amount: 150 - 50 = 100, 70 - 0 = 70, and for the price 0 -
  // (-150) = 150, which counts down to 0.
  const struct { ECoinCount kind; int32_t coins, amount; const char* start; const char* end; } cases[] = {
      {ECoinCount::Coins, 150, 50, "100", "150"},
      {ECoinCount::Coins, 70, 0, "70", "70"},
      {ECoinCount::Price, 0, -150, "150", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    DontDestroyManager::SetCoins(c.coins);
    GoldChangeEffect(*_screen, Desc(c.kind), _start->transform(), _end->transform(), 0.9f, c.amount, *_counter);
    EXPECT_EQ(_counter->text, c.start);
    int framesToFirstLanding = 0;
    // The first landing shows as the first drop in the number of coins in flight; the limit keeps
    // the loop finite if none lands.
    while (CoinsInFlight() == kCoinEffectCoins && framesToFirstLanding < 200) {
      Frames(1);
      ++framesToFirstLanding;
    }
    // The price counts downwards, so the bounds are sorted before they are used.
    const int low = std::min(std::stoi(c.start), std::stoi(c.end));
    const int high = std::max(std::stoi(c.start), std::stoi(c.end));
    std::string last = _counter->text;
    int framesToLastChange = 0;
    // Watches for 1.5 s, longer than the count, so a late change or a step past the target would
    // be seen.
    for (int frame = 1; frame <= 90; ++frame) {
      Frames(1);
      const int shown = std::stoi(_counter->text);
      EXPECT_TRUE(low <= shown && shown <= high) << shown;
      if (_counter->text != last) framesToLastChange = frame;
      last = _counter->text;
    }
    EXPECT_EQ(_counter->text, c.end);
    // 0.9 s is 54 frames, and two more are allowed.
    EXPECT_LE(framesToLastChange, 56);  // 0.9 s of counting, give or take the landing frame
    Frames(60);
  }
}

TEST_F(CoinEffectTest, LaterRunsTakeTheirCoinsFromThePool) {
  DontDestroyManager::SetCoins(20);
  GoldChangeEffect(*_screen, Desc(), _start->transform(), _end->transform(), 0.9f, 10, *_counter);
  Frames(120);
  EXPECT_EQ(_made, kCoinEffectCoins);
  GoldChangeEffect(*_screen, Desc(), _start->transform(), _end->transform(), 0.9f, 10, *_counter);
  EXPECT_EQ(CoinsInFlight(), kCoinEffectCoins);
  // Unchanged after the second run: all of its coins came back from the pool.
  EXPECT_EQ(_made, kCoinEffectCoins);
}

TEST_F(CoinEffectTest, PoolHandsBackTheLastReturnedLiveInstance) {
  SmartPool& pool = SmartPool::Instance();
  GameObject& first = pool.Spawn(_coin, _holder->transform());
  GameObject& second = pool.Spawn(_coin, _holder->transform());
  GameObject& third = pool.Spawn(_coin, _holder->transform());
  pool.Despawn(first);
  pool.Despawn(second);
  // The pool hands out the last one returned first, so third would be next, then second, then
  // first.
  pool.Despawn(third);
  EXPECT_FALSE(third.activeSelf());
  EXPECT_NE(&third.transform().parent()->gameObject(), _holder);  // parked under the pool's container
  Destroy(&third);
  // Destruction takes effect with the frame, and only then can the pool find the parked coin gone.
  Frames(1);
  GameObject& again = pool.Spawn(_coin, _holder->transform());
  EXPECT_EQ(&again, &second);  // the destroyed one is skipped
  EXPECT_TRUE(again.activeSelf());
  EXPECT_EQ(again.transform().parent(), &_holder->transform());
  pool.Despawn(second);
  pool.Despawn(second);  // a second return is not counted twice
  // Only first was idle before these two calls, so one counted return gives 2, and counting both
  // would give 3.
  EXPECT_EQ(pool.FindPool(_coin)->inactiveCount(), 2);
  EXPECT_EQ(_made, 3);
}

TEST_F(CoinEffectTest, PoolCallsTheSpawnHookAndOnlyDeactivatesStrangers) {
  PoolTemplate counted{.name = "Counted", .make = [](Transform& parent) {
                         GameObject* object = GameObject::Create("Counted", &parent);
                         object->AddComponent<SpawnCounter>();
                         return object;
                       }};
  SmartPool& pool = SmartPool::Instance();
  GameObject& made = pool.Spawn(counted, _holder->transform());
  pool.Despawn(made);
  pool.Spawn(counted, _holder->transform());
  // One call for the new object and one for the reuse, both on the same instance.
  EXPECT_EQ(made.GetComponent<SpawnCounter>()->spawns, 2);

  GameObject* stranger = GameObject::Create("Stranger", &_holder->transform());
  // This object never came from the pool, so it is switched off but keeps its parent instead of
  // moving to the container.
  pool.Despawn(*stranger);
  EXPECT_FALSE(stranger->activeSelf());
  EXPECT_EQ(stranger->transform().parent(), &_holder->transform());
}

TEST_F(CoinEffectTest, CoinsOutliveTheirPoolSafely) {
  SmartPool& pool = SmartPool::Instance();
  GameObject& coin = pool.Spawn(_coin, _holder->transform());
  Destroy(&pool.gameObject());
  Frames(1);
  // Current() answers null without making a pool, unlike Instance(), which the next line uses to
  // get a new one.
  EXPECT_EQ(SmartPool::Current(), nullptr);
  // The new pool did not spawn this coin, so it is treated like any foreign object and stays under
  // the holder.
  SmartPool::Instance().Despawn(coin);  // its pool has gone: only deactivated
  EXPECT_FALSE(coin.activeSelf());
  EXPECT_EQ(coin.transform().parent(), &_holder->transform());
}

}  // namespace
