/*
 * Gives the application its ways into the game state: a check of the packaged data, dumps of the
 * current state as JSON, and the lifecycle handlers. Pause and quit share one tail, saving the
 * record and then rebuilding the reminders, while resume only concerns the adverts. The player and
 * sound dumps and the lifecycle helpers test whether their object exists first, because they may
 * be called before a scene has made it.
 */
#include "state/GameState.h"

#include <ostream>

#include "ads/AdsController.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/engine/Object.h"
#include "platform/services/LocalNotifications.h"
#include "state/AudioManager.h"
#include "state/DataManager.h"
#include "state/DontDestroyManager.h"
#include "state/PackagedData.h"
#include "state/PlayerDataJson.h"
#include "state/PushNotification.h"

std::string CheckPackagedAssets() { return ReadPackagedData().error; }

void PrintNotificationSchedule(const std::filesystem::path& dataDir, std::ostream& out) {
  // Works from the schedule file under the data directory, so the listing needs no scene and no
  // player record.
  const LocalNotifications schedule(LocalNotifications::FileIn(dataDir));
  for (const LocalNotification& n : schedule.Scheduled())
    out << FormatLocalMinutes(n.fireTime) << ' ' << WeekdayName(n.fireTime) << '\t' << n.title << '\t' << n.text
        << '\n';
}

nlohmann::json DumpCounters() {
  return {{"Coins", DontDestroyManager::Coins()},           {"Hints", DontDestroyManager::Hints()},
          {"Undos", DontDestroyManager::Undos()},           {"AddTubes", DontDestroyManager::AddTubes()},
          {"LevelUnlock", DontDestroyManager::LevelUnlock()}, {"TubeCurrent", DontDestroyManager::TubeCurrent()},
          {"ThemeCurrent", DontDestroyManager::ThemeCurrent()}};
}

nlohmann::json DumpPlayer() {
  if (!DataManager::Exists()) return nullptr;
  // Goes through the save text, so the dump can't drift from what the serialiser writes.
  return nlohmann::json::parse(PlayerDataToJson(DataManager::Instance().playerData));
}

nlohmann::json DumpSound() {
  // These three keys are present even without an audio manager; "musicMuted" and "sfxMuted" appear
  // only once their source exists.
  nlohmann::json sound = {{"music", nullptr}, {"musicPlaying", false}, {"sfx", nlohmann::json::array()}};
  if (AudioManager::Exists()) {
    const AudioManager& audio = AudioManager::Instance();
    if (audio.musicSource) {
      const std::string& clip = audio.musicSource->Clip();
      if (!clip.empty()) sound["music"] = clip;
      sound["musicPlaying"] = audio.musicSource->IsPlaying();
      sound["musicMuted"] = audio.musicSource->Muted();
    }
    if (audio.sfxSource) sound["sfxMuted"] = audio.sfxSource->Muted();
  }
  // Taking the played lists empties them, so a second dump shows only newer sounds. With another
  // output the cast gives null, "sfx" stays an empty array and "musicStarts" is absent.
  if (auto* headless = dynamic_cast<HeadlessAudio*>(&ActiveAudioOutput())) {
    sound["sfx"] = headless->Sfx().TakePlayed();
    sound["musicStarts"] = headless->Music().TakePlayed();
  }
  return sound;
}

namespace {

// The lifecycle may be reported before the first scene has made the data store.
void SaveRecord() {
  if (DataManager::Exists()) DataManager::Instance().Save();
}

void RebuildReminders() {
  if (PushNotification* reminders = FindObjectOfType<PushNotification>(true)) reminders->SetupNotification();
}

}  // namespace

void GameStatePause() {
  SaveRecord();
  RebuildReminders();
}

void GameStateResume() {
  if (AdsController* ads = AdsController::Instance()) ads->ShowAppOpenAd();
}

void GameStateQuit() {
  DontDestroyManager::OnQuit.Invoke();
  SaveRecord();
  RebuildReminders();
}
