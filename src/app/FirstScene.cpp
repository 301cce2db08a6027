// The first scene: the loading screen, and the objects that live for the whole run (the
// data store, the game manager with its shared popups, the sound service, the advert
// controller, the remote-configuration reader and the reminder scheduler). Persistent
// objects are made inactive, given their scene data, then activated, so their Awake sees
// the data.
#include "app/FirstScene.h"

#include <filesystem>

#include "ads/AdsController.h"
#include "ads/AdsManager.h"
#include "ads/ZelkCoreManager.h"
#include "ads/analytics/RemoteConfigManager.h"
#include "platform/audio/AudioOutput.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasScaler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Text.h"
#include "platform/services/Services.h"
#include "puzzle/screens/LevelsPanelBuilder.h"
#include "rewards/ChallengePanelBuilder.h"
#include "rewards/RewardPopups.h"
#include "rewards/ShowCoinAnim.h"
#include "rewards/UIChallengePanel.h"
#include "state/AudioManager.h"
#include "state/DataManager.h"
#include "state/DontDestroyManager.h"
#include "state/GameSettingScriptable.h"
#include "state/PushNotification.h"
#include "state/ReminderTexts.h"
#include "state/screens/ShellParts.h"
#include "state/screens/NativeAdCards.h"
#include "state/screens/ShellPopups.h"
#include "state/screens/ThemePictureFit.h"
#include "state/screens/UILogo.h"
#include "state/screens/UIInternetPopup.h"
#include "state/screens/UILoadingPopup.h"

namespace {

using namespace shell;

// BuildAudioManager copies these names into `listSfx` in this order; a clip missing here is not
// registered with the sound service by this scene.
const char* const kEffectClips[] = {
    "ws_Btn",     "ws_Coin",    "ws_Open_Chest", "ws_Pick",     "ws_Put",      "ws_water_1",
    "ws_water_2", "ws_water_3", "ws_mSound_1",   "ws_mSound_2", "ws_mSound_3", "ws_mSound_4",
    "ws_Win",     "ws_sMove",   "ws_sDing",      "ws_reward",
};
const char* const kMusicClips[] = {"ws_BGM"};

// Level texts packaged with the game (levels/Lv_1 .. Lv_1900).
constexpr int32_t kPackagedLevelCount = 1900;

// Reuses the object's RectTransform when it has one and adds one otherwise, so it works on bare
// objects and on finished labels alike. The pivot is left as it was, which matters because
// `position` places the pivot and not a corner.
RectTransform* Place(GameObject* object, Vector2 anchorMin, Vector2 anchorMax, Vector2 position, Vector2 size) {
  RectTransform* rect = object->GetComponent<RectTransform>();
  if (!rect) rect = object->AddComponent<RectTransform>();
  rect->anchorMin = anchorMin;
  rect->anchorMax = anchorMax;
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return rect;
}

// With the anchors on the parent's opposite corners, the size is counted on top of the parent's
// own. Zero position and zero size therefore cover the parent exactly and follow it when it is
// resized.
RectTransform* Stretch(GameObject* object) { return Place(object, {0, 0}, {1, 1}, {}, {}); }

// Both anchors sit at the parent's middle, so `position` is an offset from there with y pointing
// up, and `size` is the real size.
RectTransform* Centred(GameObject* object, Vector2 position, Vector2 size) {
  return Place(object, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

Text* AddLabel(Transform& parent, const char* name, std::string text, float fontSize, Color color, Vector2 position,
               Vector2 size) {
  Text* label = MakeLabel(parent, name, std::move(text), fontSize, color, position, size);
  // The one difference from calling MakeLabel directly: text made here is not bold.
  label->bold = false;
  return label;
}

void BuildDataManager() {
  GameObject* object = GameObject::Create("DataManager");
  object->SetActive(false);
  DataManager* data = object->AddComponent<DataManager>();
  // Must be set while the object is inactive; after activation, Awake would already have run with
  // the table's own default total.
  data->levelTable.totalLevel = kPackagedLevelCount;
  object->SetActive(true);
}

// Framed like the other popups: the nine-sliced panel under its title ribbon, a picture
// of the lost signal, the message and a green retry button.
UIInternetPopup* BuildInternetPopup(Transform& canvas) {
  const PopupFrame frame = MakePopupFrame(canvas, "UIInternetPopup", "UiInternetTransform", "No connection", {860, 720});
  auto* popup = frame.root->AddComponent<UIInternetPopup>();
  // The parts below are children of the panel, not of the root, so they move and scale with
  // `scalePanel`.
  Transform& panel = frame.panel->transform();
  popup->scalePanel = &panel;
  // Vertical bands from the panel's middle, with centred pivots: signal 165 to -25, message -40 to
  // -150, button -175 to -325. A taller message has room for 15 more above and 25 below before it
  // touches its neighbours.
  GameObject* signal = MakeRect(panel, "Signal", {0.5f, 0.5f}, {0, 70}, {190, 190});
  AddImage(*signal, "ui/circle_grey")->raycastTarget = false;
  AddImage(*MakeRect(signal->transform(), "Icon", {0.5f, 0.5f}, {}, {120, 120}), "icon/nowifi")->raycastTarget =
      false;
  AddLabel(panel, "Message", "Check your internet connection, then try again.", 44, kInk, {0, -95}, {720, 110});
  popup->checkConnectBtn =
      MakeButton(panel, "UIInternetPopup.checkConnectBtn", "ui/button_green", "", {0.5f, 0.5f}, {0, -250}, {440, 150});
  // A child of the button, so it follows the button when that moves; y = 6 sets the word slightly
  // above the button's middle.
  MakeLabel(popup->checkConnectBtn->transform(), "Label", "Retry", 60, Color::white(), {0, 6}, {400, 120});
  return popup;
}

GameObject* BuildNoAdsNotice(Transform& canvas) {
  GameObject* object = GameObject::Create("canvasNoAds", &canvas);
  // Unlike the persistent objects, the notice is left inactive when it is finished. The pointer
  // returned here goes to `canvasNoAds` and from there to the advert controller, so whoever shows
  // the notice has to activate it.
  object->SetActive(false);
  Centred(object, {0, -640}, {820, 140});
  AddSliced(*object, "ui/panel", kInk.WithAlpha(0.92f));
  AddLabel(object->transform(), "Message", "No video available right now", 46, Color::white(), {}, {800, 120});
  return object;
}

void BuildGameManager() {
  GameObject* object = GameObject::Create("DontDestroyManager");
  object->SetActive(false);
  auto* manager = object->AddComponent<DontDestroyManager>();
  // The canvas hangs under the still inactive manager, so the popups wake together with it, after
  // the pointers below have been filled in. It also shares the manager's lifetime.
  GameObject* canvas = MakeCanvas("SharedPopups", 100, &object->transform());
  manager->canvasScaler = canvas->GetComponent<CanvasScaler>();
  // Build order is the starting stacking order: a popup added later lies over the earlier ones,
  // which puts the connection popup and the advert notice on top. Moving a line here changes what
  // covers what.
  manager->ChallengePanel = BuildChallengePanel(canvas->transform());  // under the coin popup it opens
  BuildLevelsPanel(canvas->transform());
  manager->SettingPopup = BuildSettingPopup(canvas->transform());
  manager->CoinPopup = BuildCoinPopup(canvas->transform());
  manager->ShowCoin = BuildShowCoinAnim(canvas->transform());
  BuildRewardPopups(*manager, canvas->transform());
  manager->InternetPopup = BuildInternetPopup(canvas->transform());
  manager->canvasNoAds = BuildNoAdsNotice(canvas->transform());
  object->SetActive(true);
}

void BuildAudioManager() {
  GameObject* object = GameObject::Create("AudioManager");
  object->SetActive(false);
  auto* audio = object->AddComponent<AudioManager>();
  for (const char* name : kEffectClips) audio->listSfx.push_back({name});
  for (const char* name : kMusicClips) audio->listMusic.push_back({name});
  // Both sources belong to the audio output and the manager holds only their addresses, so the
  // output has to exist before this point and outlive the manager.
  audio->sfxSource = &ActiveAudioOutput().Sfx();
  audio->musicSource = &ActiveAudioOutput().Music();
  // Despite their names, these three fields hold pairs of picture names, the "on" picture first
  // and the "off" picture second. Swapping a pair would turn the meaning of its icon around.
  audio->sfxReachedEventArgs = {"icon/sound_on", "icon/sound_off"};
  audio->musicReachedEventArgs = {"icon/music_on", "icon/music_off"};
  audio->vibrateReachedEventArgs = {"icon/vibrate_on", "icon/vibrate_off"};
  object->SetActive(true);
}

std::string PackagedFileUrl(const char* name) {
  const std::filesystem::path file = Services::Assets().AssetsDir() / name;
  return "file://" + std::filesystem::absolute(file).lexically_normal().string();
}

// A configured address wins; an empty one falls back to the packaged file, so the reader goes
// through the same fetch steps in both cases.
std::string RemoteConfigUrl() {
  const std::string& configured = GameSettingScriptable::Instance().RemoteConfigUrl;
  if (!configured.empty()) return configured;
  return PackagedFileUrl("remote/RemoteConfig.json");
}

// The framework core with its version label (bottom right, shown when the framework
// configuration asks) and the banner placeholder at the bottom edge (no picture of its own).
void BuildFrameworkCore() {
  GameObject* object = GameObject::Create("ZelkCoreManager");
  object->SetActive(false);
  auto* core = object->AddComponent<ZelkCoreManager>();
  core->dontDestroyOnLoad = true;
  GameObject* canvas = MakeCanvas("FrameworkCanvas", 90, &object->transform());
  Text* version = MakeLabel(canvas->transform(), "ZelkCoreManager.versionText", "", 30, Color::white().WithAlpha(0.7f));
  // Anchored to the bottom right corner. With a centred pivot the 200 x 50 label ends 10 short of
  // the right edge (-110 + 100) and 5 above the bottom (30 - 25).
  Place(&version->gameObject(), {1, 0}, {1, 0}, {-110, 30}, {200, 50});
  version->raycastTarget = false;
  // Stays hidden until ApplyConfig sets it from `IsShowTextVersion`. The empty text is replaced
  // earlier, after the core's starting delay, so the label does not appear blank.
  version->gameObject().SetActive(false);
  core->versionText = version;
  // Starts with zero size on purpose of its use: the placeholder only marks a spot at the bottom
  // centre, 25 up, until its size is set from outside.
  core->AdsBannerShape = Place(GameObject::Create("AdsBannerShape", &canvas->transform()), {0.5f, 0}, {0.5f, 0},
                               {0, 25}, {});
  object->SetActive(true);
}

// Needs BuildGameManager to have run, because the notice is read from DontDestroyManager. The core
// can come first: it announces its configuration only after a delay of 1 s, so objects made later
// in this function can still subscribe in time.
void BuildServiceFronts() {
  BuildFrameworkCore();
  GameObject* ads = GameObject::Create("AdsController");
  ads->SetActive(false);
  auto* controller = ads->AddComponent<AdsController>();
  controller->dontDestroyOnLoad = true;
  controller->noAdsNotice = DontDestroyManager::Instance().canvasNoAds;
  ads->SetActive(true);

  // Has to exist before the core's delay is over, since the core takes a missing reader to mean
  // that there is nothing to wait for and keeps the scene's configuration.
  GameObject* remote = GameObject::Create("RemoteConfigManager");
  remote->SetActive(false);
  auto* reader = remote->AddComponent<RemoteConfigManager>();
  reader->dontDestroyOnLoad = true;
  // Awake passes this address to the source it creates, so a change made after activation would
  // have no effect on the fetch.
  reader->configUrl = RemoteConfigUrl();
  // The advert rules hold from the start, before the first fetch has answered.
  reader->defaultParams = {{"check_network_connection", "true"},
                           {"AdsConfig", R"({"level": 2, "time": 30, "blockCount": 0, "bannerTime": 13})"}};
  remote->SetActive(true);

  GameObject* adsManager = GameObject::Create("AdsManager");
  adsManager->SetActive(false);
  auto* manager = adsManager->AddComponent<AdsManager>();
  // The settings are given in two forms: an address with the file extension, to be fetched, and
  // the text itself, loaded right here by a name without extension. If that asset cannot be
  // loaded, the default text is empty.
  manager->urlFileDataSetting = PackagedFileUrl("remote/AdConfig.json");
  manager->fileAdConfigDefault = Services::Assets().Load("remote/AdConfig").value_or("");
  // This object is kept across scenes by a direct call, where the objects above set their
  // `dontDestroyOnLoad` member instead.
  DontDestroyOnLoad(adsManager);
  adsManager->SetActive(true);

  GameObject* reminders = GameObject::Create("PushNotification");
  reminders->SetActive(false);
  // The texts are assigned before activation, like the other scene data, so the component has them
  // when it wakes.
  reminders->AddComponent<PushNotification>()->texts = ReminderTexts();
  reminders->SetActive(true);
}

// The menu's look while the game loads: the current theme's picture, the logo and title,
// and the nine-sliced bar that fills over the loading time.
void BuildLoadingScreen() {
  // Has no persistent parent and is not marked to be kept, so it goes away with the scene. It is
  // also active while being built, so a component's Awake here cannot count on fields assigned
  // after AddComponent, such as `filler`.
  GameObject* canvas = MakeCanvas("LoadingCanvas", 0);
  GameObject* object = GameObject::Create("UILoadingPopup", &canvas->transform());
  Stretch(object);
  // The theme number is the picture's name: theme 3 loads "Backgrounds/3".
  AddImage(*object, "Backgrounds/" + std::to_string(DontDestroyManager::ThemeCurrent()));
  object->AddComponent<ThemePictureFit>();
  auto* loading = object->AddComponent<UILoadingPopup>();
  Transform& screen = object->transform();
  GameObject* logo = MakeRect(screen, "Logo", {0.5f, 0.5f}, {0, 440}, {480, 380});
  Image* picture = AddImage(*logo, "ui/logo");
  picture->raycastTarget = false;
  logo->AddComponent<UILogo>()->_image = picture;
  MakeLabel(screen, "Title", "decant", 150, Color::white(), {0, 150}, {900, 200});
  AddLabel(screen, "Tagline", "pour, sort, relax", 52, Color::white(), {0, 20}, {900, 90});

  GameObject* track = MakeRect(screen, "Track", {0.5f, 0.5f}, {0, -520}, {720, 70});
  AddSliced(*track, "ui/bar_bg")->raycastTarget = false;
  // Stretched over the whole track, so a fill amount of 1 covers the track exactly.
  Image* filler = shell::AddImage(*MakeStretched(track->transform(), "UILoadingPopup.filler"), "ui/bar_fill");
  filler->raycastTarget = false;
  // A filled image shows a share of its picture, cut off horizontally, instead of being squeezed
  // to a smaller width; 0 starts the bar empty.
  filler->type = EImageType::Filled;
  filler->fillMethod = EFillMethod::Horizontal;
  filler->SetFillAmount(0);
  loading->filler = filler;
  Text* caption = AddLabel(screen, "Loading", "Loading...", 44, Color::white(), {0, -610}, {600, 80});
  caption->outlineWidth = kBarCaptionOutline;
  caption->outlineColor = kInk;
  BuildNativeAdCard(screen, {0, -255});
}

}  // namespace

// Returns an empty string on success and otherwise the data store's load error, which ends the
// build before the other objects exist. The order matters: the service fronts read the notice made
// by the game manager, and the loading screen comes last because a native card may ask the advert
// controller for an advert as soon as it is enabled.
std::string BuildFirstScene(Scene&) {
  BuildDataManager();
  if (const std::string& error = DataManager::Instance().LoadError(); !error.empty()) return error;
  BuildGameManager();
  BuildAudioManager();
  BuildServiceFronts();
  BuildLoadingScreen();
  return {};
}
