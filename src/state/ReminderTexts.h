#pragma once
// The reminder texts of the first scene: titles with the body of the same index, a set
// for weekdays and a set for the weekend.
#include "state/NotificationSchedule.h"

NotificationTexts ReminderTexts();
