#pragma once
// Network reachability of the device: reachable when some non-loopback interface is up
// and running with an address. The game can force it off (--offline, the driver's
// "network off"), which also makes HTTP requests fail at once.

class Network {
 public:
  // Whether the game may use the network now.
  bool IsReachable() const;

  void SetForcedOffline(bool offline) { _forcedOffline = offline; }
  bool IsForcedOffline() const { return _forcedOffline; }

 private:
  bool _forcedOffline = false;
};
