// The persistent counters of the game manager: keys, stores, defaults and change events.

#include <gtest/gtest.h>

#include "state/DontDestroyManager.h"
#include "state/PrefManager.h"
#include "state/Store2.h"
#include "state_fixture.h"

namespace {

using CountersTest = StateTest;

// The accessors are static, so plain function pointers are enough to run each counter through the
// same checks.
struct Counter {
  const char* key;
  bool secondStore;  // else the preference store
  int32_t defaultValue;
  int32_t (*get)();
  void (*set)(int32_t);
  Event<int32_t>* onChange;  // nullptr: the counter announces nothing
};

// Each test below walks this whole table, so a new row is covered at once. Its key must be the
// exact text the setter stores under.
const Counter kCounters[] = {
    {"Coin", true, 0, DontDestroyManager::Coins, DontDestroyManager::SetCoins, &DontDestroyManager::OnChangeCoin},
    {"Hint", true, 0, DontDestroyManager::Hints, DontDestroyManager::SetHints, &DontDestroyManager::OnChangeHint},
    {"Undo", true, 0, DontDestroyManager::Undos, DontDestroyManager::SetUndos, &DontDestroyManager::OnChangeUndo},
    {"AddTube", true, 0, DontDestroyManager::AddTubes, DontDestroyManager::SetAddTubes,
     &DontDestroyManager::OnChangeAddTube},
    {"ThemeCurrent", true, 111, DontDestroyManager::ThemeCurrent, DontDestroyManager::SetThemeCurrent,
     &DontDestroyManager::OnChangeThemeCurrent},
    {"TubeCurrent", true, 1, DontDestroyManager::TubeCurrent, DontDestroyManager::SetTubeCurrent,
     &DontDestroyManager::OnChangeTubeCurrent},
    {"LevelUnlock", false, 0, DontDestroyManager::LevelUnlock, DontDestroyManager::SetLevelUnlock, nullptr},
    {"TOTAL_GAME_COUNT", false, 0, DontDestroyManager::TOTAL_GAME_COUNT, DontDestroyManager::SetTOTAL_GAME_COUNT,
     nullptr},
    {"MusicIndexCurrent", false, 0, DontDestroyManager::MusicIndexCurrent,
     DontDestroyManager::SetMusicIndexCurrent, nullptr},
};

int32_t Stored(const Counter& c) {
  // The odd fallback matches neither a default in the table nor a value written by the tests, so a
  // key that is absent cannot pass for a stored one.
  return c.secondStore ? Store2::GetInt(c.key, -12345) : PrefManager::GetInt(c.key, -12345);
}

TEST_F(CountersTest, FreshInstallReadsTheDefaults) {
  for (const Counter& c : kCounters) EXPECT_EQ(c.get(), c.defaultValue) << c.key;
}

TEST_F(CountersTest, SetWritesItsOwnKeyInItsOwnStoreAndSurvivesARestart) {
  // Each counter gets its own number, from 120 for Coin to 128 for MusicIndexCurrent. Were two
  // setters to share a key, the later write would replace the earlier one and the comparison would
  // fail.
  int32_t value = 120;
  for (const Counter& c : kCounters) c.set(value++);
  Services::Stop();
  Start();
  // The numbering starts over and follows the same table order, so each counter meets the value it
  // was given before the restart.
  value = 120;
  for (const Counter& c : kCounters) {
    EXPECT_EQ(Stored(c), value) << c.key;
    EXPECT_EQ(c.get(), value) << c.key;
    const bool inOther = c.secondStore ? PrefManager::HasKey(c.key) : Store2::HasKey(c.key);
    EXPECT_FALSE(inOther) << c.key << " leaked into the other store";
    ++value;
  }
}

TEST_F(CountersTest, SetRaisesTheEventWithTheNewValueAfterStoringIt) {
  for (const Counter& c : kCounters) {
    if (!c.onChange) continue;
    int32_t seen = -1;
    int32_t storedWhenSeen = -1;
    int owner = 0;
    c.onChange->Add(&owner, [&](int32_t v) {
      seen = v;
      // Reading the getter inside the handler checks the order: were the event raised before the
      // store was written, this would still see the old value instead of 120.
      storedWhenSeen = c.get();
    });
    c.set(120);
    // The handler writes to locals of this iteration by reference, so it has to go before they do.
    c.onChange->RemoveOwner(&owner);
    EXPECT_EQ(seen, 120) << c.key;
    EXPECT_EQ(storedWhenSeen, 120) << c.key;
    c.set(121);  // with no subscriber left it still stores
    EXPECT_EQ(c.get(), 121) << c.key;
  }
}

}  // namespace
