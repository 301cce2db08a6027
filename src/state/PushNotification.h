#pragma once
// Keeps a week of reminder notifications scheduled: the whole schedule is rebuilt when
// the game starts, each time it goes to the background and when it quits, so it always
// counts from the last time the player had the game open. Lives for the whole run.
#include <chrono>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "state/NotificationSchedule.h"

class LocalNotifications;

class PushNotification : public Component {
 public:
  PushNotification();
  ~PushNotification() override;

  // Scene data: titles with the body of the same index, for weekdays and for weekends.
  NotificationTexts texts;

  void RegisterChannel();
  // Cancels every scheduled reminder and schedules the 14 of the next week.
  void SetupNotification();
  // Schedules one reminder on the channel; it reaches the schedule file with the next
  // flush, which SetupNotification does at its end.
  void SendNotification(const std::string& title, const std::string& text, LocalTime date);

 protected:
  void Awake() override;
  void Start() override;

 private:
  std::unique_ptr<LocalNotifications> _service;
};

// The reminder channel every notification is sent on.
inline constexpr const char* kNotificationChannelId = "channel_id";
