#pragma once
// The device's local-notification service, done locally: channels and scheduled
// notifications are kept in a JSON file of the data dir, which `decant --notifications`
// lists. Changes collect in memory until Flush, which writes the file whole to a
// temporary file and renames it, so a crash never leaves half a schedule and a rebuild
// of the week costs one write. Fire times are local wall-clock times. Main thread only.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class ENotificationImportance { None, Low, Default, High };

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  ENotificationImportance importance = ENotificationImportance::Default;
};

struct LocalNotification {
  std::string channelId;
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  std::chrono::local_seconds fireTime{};
};

class LocalNotifications {
 public:
  // Reads what the file holds (nothing when it is missing or unreadable).
  explicit LocalNotifications(std::filesystem::path file);

  void RegisterChannel(const NotificationChannel& channel);  // replaces one with the same id
  void CancelAll();                                          // every scheduled notification
  void Schedule(const LocalNotification& notification);
  // Writes the changes made since the last Flush (nothing when there are none).
  void Flush();

  const std::vector<NotificationChannel>& Channels() const { return _channels; }
  const std::vector<LocalNotification>& Scheduled() const { return _scheduled; }

  // The schedule file inside a data dir.
  static std::filesystem::path FileIn(const std::filesystem::path& dataDir);

 private:
  void Read();
  void Write() const;

  std::filesystem::path _file;
  bool _changed = false;
  std::vector<NotificationChannel> _channels;
  std::vector<LocalNotification> _scheduled;
};

// "2026-12-23T08:00": the minute form of a local time used by the schedule file.
std::string FormatLocalMinutes(std::chrono::local_seconds time);
std::optional<std::chrono::local_seconds> ParseLocalMinutes(std::string_view text);
