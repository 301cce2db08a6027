// The browser's Network: reachable when the browser says it is online.
#include <emscripten.h>

#include "platform/services/Network.h"

namespace {

EM_JS(int, BrowserOnline, (), { return navigator.onLine ? 1 : 0; });

}  // namespace

bool Network::IsReachable() const { return !_forcedOffline && BrowserOnline() != 0; }
