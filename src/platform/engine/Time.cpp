/*
 * Static forwarders to the running engine's clock. Each call looks the engine up afresh and caches
 * nothing, so values follow the current engine; SetTimeScale is the one call that writes.
 */
#include "platform/engine/Time.h"

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"

std::int64_t Time::frameCount() { return Engine::Current().clock().frameCount(); }
double Time::time() { return Engine::Current().clock().time(); }
double Time::unscaledTime() { return Engine::Current().clock().unscaledTime(); }
float Time::deltaTime() { return Engine::Current().clock().deltaTime(); }
float Time::unscaledDeltaTime() { return Engine::Current().clock().unscaledDeltaTime(); }
float Time::timeScale() { return Engine::Current().clock().timeScale(); }
void Time::SetTimeScale(float scale) { Engine::Current().clock().SetTimeScale(scale); }
