/*
 * Plays the coin flight and the count that follows it; the balance itself is only read.
 * GoldChangeEffect writes the old value and launches the coins through FlyOne, where each makes
 * two chained moves and ends in Land. The coins share one CoinRun, kept alive by their callbacks,
 * whose flag lets the first landing start the single count.
 */
#include "rewards/GoldChangeEffect.h"

#include <charconv>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"
#include "platform/engine/Tweens.h"
#include "platform/services/Services.h"
#include "rewards/SmartPool.h"
#include "rewards/WinRewards.h"
#include "state/DontDestroyManager.h"

namespace {

// Shared by the ten coins of one call.
struct CoinRun {
  // These three are plain pointers that the shared run does not keep alive, so the objects must
  // exist until the coins have landed and the count is over.
  Component* owner = nullptr;
  const Transform* endPos = nullptr;
  Text* targetText = nullptr;
  int32_t amount = 0;
  float duration_s = 0;
  ECoinCount count = ECoinCount::Coins;
  bool counting = false;
};

void StartCount(const CoinRun& run) {
  // Read at the first landing, not at launch. Coins of 250 with an amount of 50 count from 200 to
  // 250; a price with amount -300 counts from 300 down to 0.
  const int32_t target = run.count == ECoinCount::Coins ? DontDestroyManager::Coins() : 0;
  Text* text = run.targetText;
  const float duration_s = run.duration_s;
  run.owner->StartRoutine([text, target, duration_s, current = target - run.amount, timer = 0.0f](float delta_s) mutable {
    // Tested before stepping, so the last write is the exact target whatever rounding CountStep
    // leaves, and a zero duration shows the target on the first run.
    if (timer >= duration_s) {
      WriteNumber(*text, target);
      return false;
    }
    current = CountStep(current, target, timer, duration_s);
    WriteNumber(*text, current);
    timer += delta_s;
    return true;
  });
}

void Land(const std::shared_ptr<CoinRun>& run, GameObject& coin) {
  if (!run->counting) {
    StartCount(*run);
    run->counting = true;
  }
  SmartPool::Instance().Despawn(coin);
}

void FlyOne(const std::shared_ptr<CoinRun>& run, const CoinEffectDesc& desc, Vector3 from) {
  Random& rng = Services::Rng();
  const float dx = rng.Range(-desc.spread, desc.spread);
  const float dy = rng.Range(-desc.spread, desc.spread);
  GameObject& coin = SmartPool::Instance().Spawn(*desc.coinTemplate, *desc.coinParent);
  // A duration of 1 s gives flights between 0.5 and 1.5 s. Durations below 0.5 s would let the
  // draw go negative.
  const float flight_s = rng.Range(run->duration_s - 0.5f, run->duration_s + 0.5f);
  Transform& t = coin.transform();
  t.SetPosition({from.x, from.y, 0});
  if (desc.scaleCoins) t.SetLocalScale({2, 2, 2});
  GameObject* coinPtr = &coin;
  DOMove(t, {from.x + dx, from.y + dy, 0},
         {.duration_s = kCoinBurst_s, .onComplete = [run, coinPtr, flight_s] {
            // Read when the burst ends, so an end point that moved in the meantime is still hit.
            const Vector3 end = run->endPos->position();
            DOMove(coinPtr->transform(), {end.x, end.y, 0},
                   {.duration_s = flight_s, .onComplete = [run, coinPtr] { Land(run, *coinPtr); }});
          }});
}

}  // namespace

void WriteNumber(Text& text, int32_t value) {
  // The longest int32_t, the minimum with its sign, takes 11 characters, so the conversion always
  // fits. to_chars writes no terminator, hence the end pointer in the assign.
  char digits[16];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  text.text.assign(digits, result.ptr);
}

void GoldChangeEffect(Component& owner, const CoinEffectDesc& desc, const Transform& startPos,
                      const Transform& endPos, float duration_s, int32_t amount, Text& targetText) {
  owner.StopAllRoutines();
  WriteNumber(targetText, desc.count == ECoinCount::Coins ? DontDestroyManager::Coins() - amount : -amount);
  auto run = std::make_shared<CoinRun>(CoinRun{.owner = &owner, .endPos = &endPos, .targetText = &targetText,
                                               .amount = amount, .duration_s = duration_s, .count = desc.count,
                                               .counting = false});
  for (int i = 0; i < kCoinEffectCoins; ++i) FlyOne(run, desc, startPos.position());
}
