/*
 * Asks the system for its interface list anew on each call, so a change of network shows at the
 * next query.
 */
#include "platform/services/Network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace {

bool IsUsableInterface(const ifaddrs& entry) {
  // getifaddrs lists interfaces without an address too, with a null pointer here, so this comes
  // before the family is read.
  if (entry.ifa_addr == nullptr) return false;
  const int family = entry.ifa_addr->sa_family;
  if (family != AF_INET && family != AF_INET6) return false;
  const unsigned flags = entry.ifa_flags;
  return (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0 && (flags & IFF_LOOPBACK) == 0;
}

bool AnyInterfaceUp() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  for (const ifaddrs* entry = list; entry != nullptr && !found; entry = entry->ifa_next) {
    found = IsUsableInterface(*entry);
  }
  freeifaddrs(list);
  return found;
}

}  // namespace

// Forced offline is tested first and spares the system query.
bool Network::IsReachable() const { return !_forcedOffline && AnyInterfaceUp(); }
