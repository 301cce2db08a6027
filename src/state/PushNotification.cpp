/*
 * Plans the reminders and hands them to LocalNotifications. Awake creates the service, and Start
 * then registers the channel before anything is scheduled on it. The other methods use the service
 * without a check, so they must come after Awake.
 */
#include "state/PushNotification.h"

#include "platform/engine/Object.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "state/OrvMobileUtils.h"

// Defined here because unique_ptr's deleter needs the complete LocalNotifications, which the
// header only declares.
PushNotification::PushNotification() = default;
PushNotification::~PushNotification() = default;

void PushNotification::Awake() {
  DontDestroyOnLoad(&gameObject());
  _service = std::make_unique<LocalNotifications>(LocalNotifications::FileIn(Services::Device().DataDir()));
}

void PushNotification::Start() {
  RegisterChannel();
  SetupNotification();
}

void PushNotification::RegisterChannel() {
  _service->RegisterChannel(
      {kNotificationChannelId, "Default Channel", "Generic notifications", ENotificationImportance::High});
  _service->Flush();
}

void PushNotification::SetupNotification() {
  // Clears the last plan first, so that a rebuild replaces it instead of adding to it.
  _service->CancelAll();
  const LocalTime now = std::chrono::floor<std::chrono::seconds>(Services::LocalTime().Now());
  for (const PlannedNotification& planned :
       PlanWeek(now, texts, [](std::vector<int32_t>& order) { OrvMobileUtils::Shuffle(order); })) {
    Log::Info("Send notification %s - %s Time: %s", planned.title.c_str(), planned.text.c_str(),
              FormatLocalMinutes(planned.fireTime).c_str());
    SendNotification(planned.title, planned.text, planned.fireTime);
  }
  _service->Flush();
}

void PushNotification::SendNotification(const std::string& title, const std::string& text, LocalTime date) {
  _service->Schedule({kNotificationChannelId, title, text, "icon_small", "icon_large", date});
}
