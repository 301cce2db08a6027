/*
 * Holds two process-wide settings as plain variables; a change notifies nobody, so users must read
 * them again.
 */
#include "platform/engine/Application.h"

#include <algorithm>

namespace {

int targetRate = Application::kDisplayRate;
bool screenKeptOn = true;  // what SDL does unless told otherwise

}  // namespace

int Application::targetFrameRate() { return targetRate; }

void Application::SetTargetFrameRate(int framesPerSecond) {
  // So -5 gives kDisplayRate, 10 gives 15 and 500 gives 240.
  targetRate = framesPerSecond < 1 ? kDisplayRate : std::clamp(framesPerSecond, kLowestFrameRate, kHighestFrameRate);
}

bool Application::keepScreenOn() { return screenKeptOn; }

void Application::SetKeepScreenOn(bool keepOn) { screenKeptOn = keepOn; }
