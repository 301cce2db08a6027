#pragma once
// The ways the decant binary runs besides the headless driver.
#include <iosfwd>

#include "app/driver/CommandLine.h"

// The game in a window until the player closes it; answers the exit code.
int RunWindowed(const AppOptions& options);
// Prints the scheduled reminder notifications, one line each: fire time, title, text.
int PrintNotifications(const AppOptions& options, std::ostream& out);
