#pragma once
// The game's persistent manager: lives for the whole run (made with the first scene,
// surviving every load) and
//  - keeps the persistent counters, each a key of its own, read on every get and written
//    on every set, announcing most changes through a static event;
//  - moves the game between the menu scene "MainMenu" and the level scene "Main", handing
//    the level to play over in LoadGameData;
//  - watches the network every 5 s and shows the internet popup while there is none;
//  - picks how the screen layout scales on the device's aspect ratio;
//  - holds the popups every scene shares (filled in by the screens that build them);
//  - announces that the application quits, before the record is saved.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"
#include "platform/singletons/SingletonMonoDontDestroy.h"
#include "state/Level.h"

class CanvasScaler;
class GameObject;
class UIClaimChestPopup;
class UICoinPopup;
class UIBasicPopup;
class UIInternetPopup;
class UIMoreHelp;
class UINewSkinPopup;
class UISettingPopup;

class DontDestroyManager : public SingletonMonoDontDestroy<DontDestroyManager> {
 public:
  // The level the level scene is to play; empty until the first LoadGame. Not stored.
  struct GameData {
    std::optional<::Level> Level;
    bool Replay = false;  // a level already won, played again from the level list
  };
  static GameData LoadGameData;

  // Counters: no cache, no clamping (callers check amounts before spending). Setting one
  // writes its key, then raises its event (where it has one) with the new value.
  static int32_t Coins();             // "Coin", second store, default 0
  static void SetCoins(int32_t value);
  static int32_t Hints();             // "Hint", second store, default 0
  static void SetHints(int32_t value);
  static int32_t Undos();             // "Undo", second store, default 0
  static void SetUndos(int32_t value);
  static int32_t AddTubes();          // "AddTube", second store, default 0
  static void SetAddTubes(int32_t value);
  static int32_t LevelUnlock();       // "LevelUnlock", preference store, default 0; no event
  static void SetLevelUnlock(int32_t value);
  static int32_t ThemeCurrent();      // "ThemeCurrent", second store, default 111
  static void SetThemeCurrent(int32_t value);
  static int32_t TubeCurrent();       // "TubeCurrent", second store, default 1
  static void SetTubeCurrent(int32_t value);
  static int32_t TOTAL_GAME_COUNT();  // "TOTAL_GAME_COUNT", preference store; unused
  static void SetTOTAL_GAME_COUNT(int32_t value);
  static int32_t MusicIndexCurrent(); // "MusicIndexCurrent", preference store; unused
  static void SetMusicIndexCurrent(int32_t value);

  static Event<int32_t> OnChangeCoin;
  static Event<int32_t> OnChangeHint;
  static Event<int32_t> OnChangeUndo;
  static Event<int32_t> OnChangeAddTube;
  static Event<int32_t> OnChangeThemeCurrent;
  static Event<int32_t> OnChangeTubeCurrent;
  // The application is quitting; raised before the record is saved, so what a screen
  // keeps in it then (an unfinished challenge board) reaches storage.
  static Event<> OnQuit;

  // Logs "level_start", sets the time scale to 1, hands `data` to the level scene and
  // loads "Main". Without a level (a number missing from the table) it logs the refusal
  // and goes to the menu instead, so no empty board is ever built.
  static void LoadGame(const ::Level* data);
  // LoadGame of a level the player has already won: its win moves no counter and pays
  // nothing, and its way out leads back to the level list.
  static void LoadReplay(const ::Level* data);
  // Replaces the current scene by the named one (at the end of the frame).
  static void LoadScene(std::string_view sceneName);
  // The level table's entry, shared (not copied), or nullptr.
  static const ::Level* GetLevel(int32_t no);
  // Whether levelNo is at most MaxLevelGame (the table is not consulted).
  static bool HasLevel(int32_t levelNo);

  // The level after the one handed to the level scene, or the menu after MaxLevelGame.
  void LoadNextLevel();
  // Run when the instance registers; nothing to do here.
  void Initialization() override {}
  // The network watch: one pass every 5 s while the remote flag allows it.
  Routine AsyncCheckInternet();

  // Shared popups and layers, set by the screens that build them (null until then).
  // Those that screens of this library open (SharedPopups.h, the coin popup) but that
  // are built above it are held by their base.
  UICoinPopup* CoinPopup = nullptr;
  UISettingPopup* SettingPopup = nullptr;
  UINewSkinPopup* NewSkinPopup = nullptr;
  UIInternetPopup* InternetPopup = nullptr;
  UIBasicPopup* CollectionPanel = nullptr;
  UIBasicPopup* ChallengePanel = nullptr;
  UIBasicPopup* SpinPopup = nullptr;
  UIBasicPopup* ChestPopup = nullptr;
  UIClaimChestPopup* ClaimChestPopup = nullptr;
  UIMoreHelp* MoreHelp = nullptr;
  UIBasicPopup* ShowCoin = nullptr;  // the coin effect (ShowCoinAnim); data: an ECoinCounter
  GameObject* canvasNoAds = nullptr;     // the notice that no advert is ready
  CanvasScaler* canvasScaler = nullptr;  // its match is chosen at start

 protected:
  void Start() override;

 private:
  void ShowInternetPopup(bool show);
};

// Layout match for a screen: 1 (by height) when width / height > 0.5625, else 0 (by width).
float LayoutMatchForScreen(int width, int height);
