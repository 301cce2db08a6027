/*
 * Builds the reminder wording as parallel lists: six title and body pairs for weekdays and four
 * for weekends. Pairs are matched by position alone, so a text added, removed or moved in one list
 * needs the same done in its partner. For example, the third weekday title, "Colour break", goes
 * with "Five calm minutes of pouring between tasks."
 */
#include "state/ReminderTexts.h"

NotificationTexts ReminderTexts() {
  return {
      .weekdayTitle =
          {
              "A quiet minute?",
              "Your tubes miss you",
              "Colour break",
              "One pour at a time",
              "Fresh level waiting",
              "Unwind a little",
          },
      .weekdayDescribe =
          {
              "Sort a few colours with your coffee.",
              "They are still a bit mixed up. Come set them straight!",
              "Five calm minutes of pouring between tasks.",
              "Every tangle unties with the right pour. Try the next one.",
              "A new level is ready whenever you are.",
              "Long day? Let the colours settle for a while.",
          },
      .weekendTitle =
          {
              "Weekend pour",
              "Slow Sunday sort",
              "Treat yourself",
              "Puzzle time",
          },
      .weekendDescribe =
          {
              "No rush today. Pour, sort and relax.",
              "Put your feet up and line up some colours.",
              "A few happy levels to brighten the weekend.",
              "Grab a drink and clear a level or two.",
          },
  };
}
