/*
 * Nothing sounds here: calls only move flags and append clip names to a log, which TakePlayed
 * hands over and empties.
 */
#include "platform/audio/HeadlessAudio.h"

namespace {
constexpr size_t kPlayedReserve = 64;
}

void HeadlessChannel::SetClip(std::string_view clipName) {
  // Setting the same name again leaves it playing.
  if (clipName != _clip) _playing = false;  // a device drops the old clip with its state
  _clip.assign(clipName);
}

void HeadlessChannel::Play() {
  if (_clip.empty()) return;
  _playing = true;
  _paused = false;
  ++_starts;
  Record(_clip);
}

void HeadlessChannel::PlayOneShot(std::string_view clipName) { Record(clipName); }

void HeadlessChannel::Stop() {
  _playing = false;
  _paused = false;
}

void HeadlessChannel::Pause() { _paused = true; }

void HeadlessChannel::UnPause() { _paused = false; }

std::vector<std::string> HeadlessChannel::TakePlayed() {
  std::vector<std::string> played = std::move(_played);
  _played.clear();
  // The move gave the storage away, so it is reserved anew here, outside the frames that record.
  _played.reserve(kPlayedReserve);
  return played;
}

void HeadlessChannel::Record(std::string_view clipName) {
  if (_played.capacity() == 0) _played.reserve(kPlayedReserve);
  _played.emplace_back(clipName);
}
