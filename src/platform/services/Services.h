#pragma once
// The one place where the app wires the outside services at start and the game reaches
// them. Start() once before the game runs (tests: on a temp data dir), Pump() once per
// frame on the main thread, Stop() at the end. Using a service before Start() ends the
// program with a message: it is a wiring fault, never a state to run on.

#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/ads/AdNetwork.h"
#include "platform/services/BackgroundWorker.h"
#include "platform/services/Http.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/LocalClock.h"
#include "platform/services/Network.h"
#include "platform/services/Platform.h"
#include "platform/services/Random.h"
#include "platform/services/Resources.h"

// Zero means default for every field.
struct ServicesDesc {
  std::filesystem::path dataDir{};               // --data-dir; default: Platform::DefaultDataDir()
  std::filesystem::path assetsDir{};             // --assets; default: "assets"
  std::optional<uint64_t> seed{};                // --seed; default: a fresh random seed
  bool offline = false;                          // --offline: reachability forced off
  std::optional<LocalClock::TimePoint> clock{};  // --clock; default: follow the system clock
  bool headless = false;                         // --headless
  bool ephemeral = false;                        // --ephemeral: stores in memory, no file
};

class HouseAdNetwork;

class Services {
 public:
  // Creates the data dir and opens "<data-dir>/decant.db" (tables "prefs" and "store2").
  // A running set of services is stopped first.
  static void Start(const ServicesDesc& desc);
  static void Stop();
  static bool IsStarted();

  // Once per frame: delivers finished HTTP requests, background jobs and advert answers,
  // and moves a fixed clock on.
  static void Pump(double realDelta_s);

  static KeyValueStore& Prefs();   // the preference store
  static KeyValueStore& Store2();  // the second store
  static Network& Net();
  static HttpClient& Http();
  static BackgroundWorker& Worker();
  static Resources& Assets();
  static Random& Rng();
  static LocalClock& LocalTime();
  static Platform& Device();
  static Database& StoreDatabase();
  // The advert network: house adverts on this platform.
  static AdNetwork& Ads();
  // The house network for steering (driver commands, tests); null behind a real network.
  static HouseAdNetwork* HouseAds();
};

// Services for the life of a scope (tests, main()).
class ScopedServices {
 public:
  explicit ScopedServices(const ServicesDesc& desc) { Services::Start(desc); }
  ~ScopedServices() { Services::Stop(); }
  ScopedServices(const ScopedServices&) = delete;
  ScopedServices& operator=(const ScopedServices&) = delete;
};
