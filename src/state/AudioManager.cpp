/*
 * Applies the sound and vibration switches to the channels and the second store, and plays clips
 * looked up by name. RefreshAudio sends the stored values through the same setters the settings
 * use, so loading and toggling behave alike. The play methods for sound ignore the switches and
 * leave silence to the channel's mute, while PlayVibrate tests its flag on each call.
 */
#include "state/AudioManager.h"

#include "state/Store2.h"

Event<const AudioReachedEventArgs&> AudioManager::OnChangeSfxValue;
Event<const AudioReachedEventArgs&> AudioManager::OnChangeMusicValue;
Event<const AudioReachedEventArgs&> AudioManager::OnChangeVibrate;

namespace {
constexpr const char* kKeySfx = "KeySfx";
constexpr const char* kKeyMusic = "KeyMusic";
constexpr const char* kKeyVibrate = "KeyVibrate";
}  // namespace

// The event carries the two pictures and not the new value, so a listener has to read IsEnableSfx;
// the flag, mute and store are therefore all updated before the event is raised.
void AudioManager::SetIsEnableSfx(bool value) {
  isEnableSfx = value;
  if (sfxSource) sfxSource->SetMute(!value);
  Store2::SetBool(kKeySfx, value);
  OnChangeSfxValue.Invoke(sfxReachedEventArgs);
}

void AudioManager::SetIsEnableMusic(bool value) {
  isEnableMusic = value;
  if (musicSource) musicSource->SetMute(!value);
  Store2::SetBool(kKeyMusic, value);
  OnChangeMusicValue.Invoke(musicReachedEventArgs);
}

void AudioManager::SetIsEnableVibrate(bool value) {
  _isEnableVibrate = value;
  Store2::SetBool(kKeyVibrate, value);
  OnChangeVibrate.Invoke(vibrateReachedEventArgs);
}

void AudioManager::RefreshAudio() {
  // The setter writes the value back, so a missing key ends up stored as true.
  SetIsEnableSfx(Store2::GetBool(kKeySfx, true));
  SetIsEnableMusic(Store2::GetBool(kKeyMusic, true));
  SetIsEnableVibrate(Store2::GetBool(kKeyVibrate, true));
}

void AudioManager::PlaySfx(std::string_view sfxName, bool isOneShot) { PlaySfx(sfxName, 1.0f, isOneShot); }

void AudioManager::PlaySfx(std::string_view sfxName, float volume, bool isOneShot) {
  if (const AudioClip* clip = FindClip(listSfx, sfxName)) PlaySfx(*clip, volume, isOneShot);
}

void AudioManager::PlaySfx(const AudioClip& clip, float volume, bool isOneShot) {
  if (!sfxSource) return;
  // Volume is a property of the channel, so it is set on each call; otherwise a clip would inherit
  // the previous one's.
  sfxSource->SetVolume(volume);
  if (isOneShot) {
    sfxSource->SetLoop(false);
    sfxSource->PlayOneShot(clip.name);
    return;
  }
  sfxSource->SetClip(clip.name);
  sfxSource->SetLoop(true);
  sfxSource->Play();
}

void AudioManager::PlayMusic(std::string_view musicName, bool isLoop, bool isContinue) {
  if (!musicSource) return;
  if (isContinue && musicSource->Clip() == musicName) return;
  musicSource->Stop();
  const AudioClip* clip = FindClip(listMusic, musicName);
  if (!clip) return;
  musicSource->SetClip(clip->name);
  musicSource->SetLoop(isLoop);
  musicSource->Play();
}

void AudioManager::SetPause(bool pause) {
  // Recorded even without a music channel, so Pause() still reports the last request.
  _pause = pause;
  if (!musicSource) return;
  if (pause)
    musicSource->Pause();
  else
    musicSource->UnPause();
}

void AudioManager::SetMute(bool mute) {
  if (musicSource) musicSource->SetMute(mute);
}

void AudioManager::PlayVibrate(HapticTypes type) {
  if (!_isEnableVibrate) return;
  if (type == HapticTypes::None)
    ActiveAudioOutput().Vibrate();
  else
    ActiveAudioOutput().Haptic(type);
}

void AudioManager::TriggerDefault() { ActiveAudioOutput().Vibrate(); }

// Scans in list order, so the first of two equal names wins. The pointer leads into the list and
// must not outlive a change to it.
const AudioClip* AudioManager::FindClip(const std::vector<AudioClip>& clips, std::string_view name) {
  for (const AudioClip& clip : clips)
    if (clip.name == name) return &clip;
  return nullptr;
}
