// The local-notification service's schedule file: what a flush writes is what the next
// run (and `decant --notifications`) reads; nothing half-written is ever read back.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../platform/store_temp_dir.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/Log.h"
#include "state/GameState.h"

namespace {

using namespace std::chrono;

class NotificationServiceTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return LocalNotifications::FileIn(_dir.Path()); }
  // The parsed time is dereferenced without a check, so callers must pass a valid minute such as
  // 2026-12-23T08:00. The body is derived from the title, which lets the listing below be
  // predicted.
  static LocalNotification At(const char* time, const char* title) {
    return {"channel_id", title, std::string(title) + " body", "icon_small", "icon_large", *ParseLocalMinutes(time)};
  }

  StoreTempDir _dir;
};

TEST_F(NotificationServiceTest, FlushedScheduleIsReadBackInOrder) {
  {
    // The inner scope destroys this service before the file is read again, so the second one knows
    // only what is on disk. It also shows that destruction does not write the entry scheduled
    // after the flush.
    LocalNotifications service(File());
    service.RegisterChannel({"channel_id", "Default Channel", "Generic notifications", ENotificationImportance::High});
    service.Schedule(At("2026-12-23T08:00", "first"));
    service.Schedule(At("2026-12-23T19:00", "second"));
    service.Flush();
    service.Schedule(At("2026-12-24T08:00", "never flushed"));
  }
  const LocalNotifications again(File());
  ASSERT_EQ(again.Scheduled().size(), 2u);
  EXPECT_EQ(again.Scheduled()[1].title, "second");
  EXPECT_EQ(FormatLocalMinutes(again.Scheduled()[1].fireTime), "2026-12-23T19:00");
  ASSERT_EQ(again.Channels().size(), 1u);
  EXPECT_EQ(again.Channels()[0].importance, ENotificationImportance::High);

  std::ostringstream listing;
  PrintNotificationSchedule(_dir.Path(), listing);
  EXPECT_EQ(listing.str(),
            "2026-12-23T08:00 Wed\tfirst\tfirst body\n"
            "2026-12-23T19:00 Wed\tsecond\tsecond body\n");
}

TEST_F(NotificationServiceTest, CancelAllThenRescheduleKeepsOneSet) {
  LocalNotifications service(File());
  for (int rebuild = 0; rebuild < 2; ++rebuild) {
    // In the second round the entry of the first is already scheduled and written, so a single
    // entry at the end means that both the list and the file were replaced.
    service.CancelAll();
    service.Schedule(At("2026-12-23T08:00", "only"));
    service.Flush();
  }
  EXPECT_EQ(LocalNotifications(File()).Scheduled().size(), 1u);
}

TEST_F(NotificationServiceTest, UnreadableFileStartsEmptyWithALogLine) {
  // The temporary stream closes at the end of this statement, so the cut-off text is on disk
  // before the service opens it.
  std::ofstream(File()) << "{\"channels\": [ {\"id\": ";
  // Must exist before the service, because the file is read and the complaint logged during
  // construction.
  LogCapture log;
  const LocalNotifications service(File());
  EXPECT_TRUE(service.Scheduled().empty());
  EXPECT_EQ(log.Lines().size(), 1u);
  std::ostringstream listing;
  PrintNotificationSchedule(_dir.Path() / "missing", listing);  // no file at all: nothing listed
  EXPECT_EQ(listing.str(), "");
}

}  // namespace
