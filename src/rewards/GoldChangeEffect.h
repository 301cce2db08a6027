#pragma once
// The coin fly and count-up effect every screen plays when coins are paid or spent: ten
// coins burst out around a start point, fly one by one to an end point, and when the
// first lands a number text counts from its old value to its new one. Coins come from
// and go back to the SmartPool.
#include <cstdint>

class Component;
class Text;
class Transform;
struct PoolTemplate;

// What the count shows.
enum class ECoinCount {
  Coins,  // Coins - amount up to Coins (the caller has already paid `amount`)
  Price,  // the price -amount down to 0 (`amount` is negative)
};

// The points where the screens' copies differ.
struct CoinEffectDesc {
  const PoolTemplate* coinTemplate = nullptr;
  Transform* coinParent = nullptr;
  float spread = 75;          // half-width of the burst, world units of the screen
  bool scaleCoins = true;     // coins drawn at scale 2; false keeps the template's scale
  ECoinCount count = ECoinCount::Coins;
};

inline constexpr int kCoinEffectCoins = 10;
inline constexpr float kCoinBurst_s = 0.5f;

// Starts the effect and returns at once. Stops the routines `owner` runs (an earlier count
// of the same screen); the count is a routine of `owner` on game time and ends with it.
// The coins fly on their own: a later call does not stop them. `duration_s` is the length
// of the count; each coin flies for a random time within 0.5 s of it after its burst.
void GoldChangeEffect(Component& owner, const CoinEffectDesc& desc, const Transform& startPos,
                      const Transform& endPos, float duration_s, int32_t amount, Text& targetText);

// Writes `value` in decimal into `text` without touching the heap.
void WriteNumber(Text& text, int32_t value);
