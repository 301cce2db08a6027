/*
 * Keeps the game's counters under stored keys, moves between the menu and level scenes and watches
 * the connection. The six counters in the second store share one setter, which writes, requests a
 * record save and then announces. LoadReplay and LoadNextLevel go through LoadGame, which leaves
 * the level in the static LoadGameData before asking for the scene, since that is where the level
 * scene finds it. Start picks the layout match and begins the network routine.
 */
#include "state/DontDestroyManager.h"

#include <string>

#include "ads/analytics/EventsManager.h"
#include "ads/analytics/ZelkRemoteConfig.h"
#include "platform/engine/CanvasScaler.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/services/Log.h"
#include "state/DataManager.h"
#include "state/GameSettingScriptable.h"
#include "state/OrvMobileUtils.h"
#include "state/PrefManager.h"
#include "state/SceneNames.h"
#include "state/Store2.h"
#include "state/screens/UIInternetPopup.h"

DontDestroyManager::GameData DontDestroyManager::LoadGameData;
Event<int32_t> DontDestroyManager::OnChangeCoin;
Event<int32_t> DontDestroyManager::OnChangeHint;
Event<int32_t> DontDestroyManager::OnChangeUndo;
Event<int32_t> DontDestroyManager::OnChangeAddTube;
Event<int32_t> DontDestroyManager::OnChangeThemeCurrent;
Event<int32_t> DontDestroyManager::OnChangeTubeCurrent;
Event<> DontDestroyManager::OnQuit;

namespace {

constexpr const char* kCheckNetworkKey = "check_network_connection";
constexpr float kNetworkWatch_s = 5;
constexpr float kWideScreenRatio = 0.5625f;

// A counter that grants or spends has changed: the player record goes to storage with it
// at the end of this frame, so the two never disagree after a crash. The counters are
// plain stored keys; without a data store (a tool, a test of the counters alone) there
// is no record to keep with them.
void SaveRecordWithCounter() {
  if (DataManager::Exists()) DataManager::Instance().RequestSave();
}

// The event comes last, so a listener that reads the counter back gets the new value. Setting an
// equal value still writes and announces it.
void SetStore2Counter(const char* key, int32_t value, Event<int32_t>& onChange) {
  Store2::SetInt(key, value);
  SaveRecordWithCounter();
  onChange.Invoke(value);
}

}  // namespace

int32_t DontDestroyManager::Coins() { return Store2::GetInt("Coin", 0); }
void DontDestroyManager::SetCoins(int32_t value) { SetStore2Counter("Coin", value, OnChangeCoin); }
int32_t DontDestroyManager::Hints() { return Store2::GetInt("Hint", 0); }
void DontDestroyManager::SetHints(int32_t value) { SetStore2Counter("Hint", value, OnChangeHint); }
int32_t DontDestroyManager::Undos() { return Store2::GetInt("Undo", 0); }
void DontDestroyManager::SetUndos(int32_t value) { SetStore2Counter("Undo", value, OnChangeUndo); }
int32_t DontDestroyManager::AddTubes() { return Store2::GetInt("AddTube", 0); }
void DontDestroyManager::SetAddTubes(int32_t value) { SetStore2Counter("AddTube", value, OnChangeAddTube); }
int32_t DontDestroyManager::ThemeCurrent() { return Store2::GetInt("ThemeCurrent", 111); }
void DontDestroyManager::SetThemeCurrent(int32_t value) {
  SetStore2Counter("ThemeCurrent", value, OnChangeThemeCurrent);
}
int32_t DontDestroyManager::TubeCurrent() { return Store2::GetInt("TubeCurrent", 1); }
void DontDestroyManager::SetTubeCurrent(int32_t value) {
  SetStore2Counter("TubeCurrent", value, OnChangeTubeCurrent);
}

int32_t DontDestroyManager::LevelUnlock() { return PrefManager::GetInt("LevelUnlock", 0); }
// Cannot use SetStore2Counter, as this key lives in the preference store and has no event, but it
// still asks for the record to be saved.
void DontDestroyManager::SetLevelUnlock(int32_t value) {
  PrefManager::SetInt("LevelUnlock", value);
  SaveRecordWithCounter();
}
int32_t DontDestroyManager::TOTAL_GAME_COUNT() { return PrefManager::GetInt("TOTAL_GAME_COUNT", 0); }
// Unlike the counters above, this one and MusicIndexCurrent only write their key and request no
// record save.
void DontDestroyManager::SetTOTAL_GAME_COUNT(int32_t value) { PrefManager::SetInt("TOTAL_GAME_COUNT", value); }
int32_t DontDestroyManager::MusicIndexCurrent() { return PrefManager::GetInt("MusicIndexCurrent", 0); }
void DontDestroyManager::SetMusicIndexCurrent(int32_t value) { PrefManager::SetInt("MusicIndexCurrent", value); }

void DontDestroyManager::LoadGame(const ::Level* data) {
  // A refusal leaves LoadGameData untouched, so it still holds the level handed over before, if
  // there was one.
  if (!data) {
    Log::Warn("LoadGame: that level is not in the level table; back to the menu");
    LoadScene(scenes::kMenu);
    return;
  }
  EventsManager::Instance()->LogEvent("level_start", "level", "level_" + std::to_string(data->no), false);
  Time::SetTimeScale(1);
  // Stored as a copy, so the level scene does not depend on the table entry behind `data`.
  LoadGameData.Level = *data;
  LoadGameData.Replay = false;
  LoadScene(scenes::kLevel);
}

void DontDestroyManager::LoadReplay(const ::Level* data) {
  LoadGame(data);
  // Has to follow LoadGame, which resets the flag to false. The scene is replaced only at the end
  // of the frame, so the level scene still sees true.
  if (data) LoadGameData.Replay = true;
}

void DontDestroyManager::LoadScene(std::string_view sceneName) { SceneManager::LoadScene(sceneName); }

const ::Level* DontDestroyManager::GetLevel(int32_t no) {
  return DataManager::Instance().levelTable.GetLevel(no);
}

bool DontDestroyManager::HasLevel(int32_t levelNo) {
  return levelNo <= GameSettingScriptable::Instance().MaxLevelGame;
}

void DontDestroyManager::LoadNextLevel() {
  if (!LoadGameData.Level) {
    LoadScene(scenes::kMenu);
    return;
  }
  // With MaxLevelGame at 100, level 99 leads to 100, while level 100 gives 101 and so the menu. A
  // number within the limit but missing from the table reaches LoadGame as null and also ends in
  // the menu.
  const int32_t next = LoadGameData.Level->no + 1;
  if (next > GameSettingScriptable::Instance().MaxLevelGame)
    LoadScene(scenes::kMenu);
  else
    LoadGame(GetLevel(next));
}

void DontDestroyManager::Start() {
  if (canvasScaler) canvasScaler->matchWidthOrHeight = LayoutMatchForScreen(Screen::width(), Screen::height());
  // Registered before the routine starts, because its loop condition reads this flag first.
  ZelkRemoteConfig::SetDefaultRemoteConfig({{kCheckNetworkKey, "true"}});
  StartRoutine(AsyncCheckInternet());
}

Routine DontDestroyManager::AsyncCheckInternet() {
  // The flag is read again on each pass. Once it is false the loop ends for good, and the call
  // after it hides a popup that may still be showing.
  while (ZelkRemoteConfig::GetBooleanValueRemote(kCheckNetworkKey, true)) {
    // Waiting comes before checking, so the popup cannot appear during the first 5 seconds.
    co_await WaitForSeconds{kNetworkWatch_s};
    ShowInternetPopup(!OrvMobileUtils::IsInternetAvailable());
    co_await NextFrame{};
  }
  ShowInternetPopup(false);
}

void DontDestroyManager::ShowInternetPopup(bool show) {
  if (!InternetPopup) return;
  if (show)
    InternetPopup->ShowPopup();
  else
    InternetPopup->HidePopup();
}

float LayoutMatchForScreen(int width, int height) {
  // The casts matter: integer division would give 0 for any portrait screen. A 1080 x 1920 screen
  // gives exactly 0.5625, which is not greater, so the answer is 0; 1536 x 2048 gives 0.75 and the
  // answer 1.
  return static_cast<float>(width) / static_cast<float>(height) > kWideScreenRatio ? 1.0f : 0.0f;
}
