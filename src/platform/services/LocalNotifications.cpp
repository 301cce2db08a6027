/*
 * Keeps notification channels and scheduled notifications in two lists and mirrors them in a JSON
 * file. The constructor loads the file; the changing methods touch only the lists and set a flag,
 * and Flush writes both lists out when that flag is set. Nothing is saved on destruction, so a
 * caller has to call Flush after its last change. Fire times pass through LocalClock in both
 * directions and are stored to the minute.
 */
#include "platform/services/LocalNotifications.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/services/JsonText.h"
#include "platform/services/LocalClock.h"
#include "platform/services/Log.h"

namespace {

using nlohmann::json;
using nlohmann::ordered_json;
using namespace std::chrono;

ordered_json ChannelToJson(const NotificationChannel& channel) {
  return {{"id", channel.id},
          {"name", channel.name},
          {"description", channel.description},
          {"importance", static_cast<int>(channel.importance)}};
}

// A missing field takes its default, and 2 is ENotificationImportance::Default. A field of the
// wrong type makes value() throw, which Read catches for the whole file.
NotificationChannel ChannelFromJson(const json& object) {
  return {object.value("id", ""), object.value("name", ""), object.value("description", ""),
          static_cast<ENotificationImportance>(object.value("importance", 2))};
}

// The file holds no seconds: a fire time of 08:00:45 is written as 08:00 and comes back as
// 08:00:00.
ordered_json NotificationToJson(const LocalNotification& notification) {
  return {{"fireTime", FormatLocalMinutes(notification.fireTime)},
          {"channelId", notification.channelId},
          {"title", notification.title},
          {"text", notification.text},
          {"smallIcon", notification.smallIcon},
          {"largeIcon", notification.largeIcon}};
}

// A missing or malformed fireTime costs only this entry, because Read skips a nullopt and goes on
// with the next one.
std::optional<LocalNotification> NotificationFromJson(const json& object) {
  const auto fireTime = ParseLocalMinutes(object.value("fireTime", ""));
  if (!fireTime) return std::nullopt;
  return LocalNotification{object.value("channelId", ""), object.value("title", ""),
                           object.value("text", ""),      object.value("smallIcon", ""),
                           object.value("largeIcon", ""), *fireTime};
}

}  // namespace

LocalNotifications::LocalNotifications(std::filesystem::path file) : _file(std::move(file)) { Read(); }

std::filesystem::path LocalNotifications::FileIn(const std::filesystem::path& dataDir) {
  return dataDir / "notifications.json";
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
  // A replaced channel moves to the end: with a, b, c registered, registering b again gives a, c,
  // b.
  std::erase_if(_channels, [&](const NotificationChannel& c) { return c.id == channel.id; });
  _channels.push_back(channel);
  _changed = true;
}

void LocalNotifications::CancelAll() {
  _scheduled.clear();
  _changed = true;
}

void LocalNotifications::Schedule(const LocalNotification& notification) {
  _scheduled.push_back(notification);
  _changed = true;
}

void LocalNotifications::Flush() {
  if (!_changed) return;
  Write();
  _changed = false;
}

void LocalNotifications::Read() {
  std::ifstream in(_file, std::ios::binary);
  if (!in) return;
  try {
    JsonText read = ReadJsonText(std::string{std::istreambuf_iterator<char>(in), {}});
    // A refused text is turned into an exception so that it ends in the same handler as a missing
    // list, for which at() throws.
    if (!read.ok()) throw std::runtime_error(read.error);
    const json& root = read.value;
    for (const json& channel : root.at("channels")) _channels.push_back(ChannelFromJson(channel));
    for (const json& entry : root.at("scheduled"))
      if (auto notification = NotificationFromJson(entry)) _scheduled.push_back(*notification);
  } catch (const std::exception& error) {
    Log::Warn("Notifications: %s is unreadable (%s); starting with an empty schedule",
              _file.string().c_str(), error.what());
    // The lists may be partly filled when the exception comes, so both are emptied. _changed stays
    // false, which leaves the unreadable file in place until a later change is flushed.
    _channels.clear();
    _scheduled.clear();
  }
}

void LocalNotifications::Write() const {
  ordered_json root = {{"channels", ordered_json::array()}, {"scheduled", ordered_json::array()}};
  for (const NotificationChannel& channel : _channels) root["channels"].push_back(ChannelToJson(channel));
  for (const LocalNotification& n : _scheduled) root["scheduled"].push_back(NotificationToJson(n));
  // The temporary file sits beside the real one, so the rename stays within one directory and
  // replaces the old file in a single step.
  std::filesystem::path temporary = _file;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << root.dump(1) << '\n';
    if (!out) {
      Log::Error("Notifications: cannot write %s", temporary.string().c_str());
      return;
    }
  }
  std::error_code error;
  // This block comes after the stream's scope has ended, so the temporary file is closed before it
  // is renamed. The error_code form reports a failure without throwing.
  std::filesystem::rename(temporary, _file, error);
  if (error) Log::Error("Notifications: cannot replace %s: %s", _file.string().c_str(), error.message().c_str());
}

std::string FormatLocalMinutes(local_seconds time) {
  const LocalDateTime fields = LocalClock::Split(time_point_cast<milliseconds>(time));
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d", fields.year, fields.month, fields.day,
                fields.hour, fields.minute);
  return text;
}

std::optional<local_seconds> ParseLocalMinutes(std::string_view text) {
  const auto time = LocalClock::Parse(text);
  if (!time) return std::nullopt;
  // LocalClock counts milliseconds and the schedule counts seconds; a parsed time has zero
  // seconds, so nothing is lost here.
  return floor<seconds>(*time);
}
