/*
 * Builds, holds and tears down all services as one object, kept behind a single static pointer.
 * Start replaces that object, Stop destroys it, and the accessors and Pump reach it through
 * Started, which aborts when there is none. The references handed out are therefore good only
 * until the next Stop or Start.
 */
#include "platform/services/Services.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <system_error>

#include "platform/ads/HouseAdNetwork.h"
#include "platform/services/Log.h"

namespace {

// Every service of a run, declared in the order they are built; members are destroyed
// in reverse, so the HTTP worker stops first and the stores go before their database.
// The background worker holds no service: it may stop at any point of that order.
struct Running {
  // Later members are built from earlier ones: the database needs the device's settled data dir,
  // the stores need the database, and the adverts need assets, rng and prefs. Moving a field means
  // checking what its initializer reads.
  explicit Running(const ServicesDesc& desc)
      : device(PlatformDesc{desc.dataDir, desc.assetsDir, desc.headless}),
        database(desc.ephemeral ? Database::OpenEphemeral() : OpenDatabase(device.DataDir())),
        prefs(*database, "prefs"),
        store2(*database, "store2"),
        assets(device.AssetsDir()),
        rng(desc.seed.value_or(Random::FreshSeed())),
        http(net),
        ads(ReadCatalogue(assets), rng, prefs, !desc.headless) {
    if (desc.headless) ads.ServeNothingUntilSteered();
    net.SetForcedOffline(desc.offline);
    if (desc.clock) localTime.Fix(*desc.clock);
  }

  static std::unique_ptr<Database> OpenDatabase(const std::filesystem::path& dataDir) {
    std::error_code error;
    // A folder that already exists is no error here. On a real failure the run still goes on to
    // try the open.
    std::filesystem::create_directories(dataDir, error);
    if (error) Log::Error("data dir %s cannot be created: %s", dataDir.c_str(), error.message().c_str());
    return Database::Open(dataDir / "decant.db");
  }

  static HouseAdCatalogue ReadCatalogue(const Resources& assets) {
    const std::optional<std::string> text = assets.Load("ads/HouseAds");
    // Missing text and unreadable text both end as an empty optional, so one message and one
    // default catalogue cover the two cases.
    std::optional<HouseAdCatalogue> catalogue = text ? ReadHouseAdCatalogue(*text) : std::nullopt;
    if (!catalogue) Log::Error("ads/HouseAds.json is missing or not a JSON object; house adverts use their defaults");
    return catalogue.value_or(HouseAdCatalogue{});
  }

  Platform device;
  std::unique_ptr<Database> database;
  KeyValueStore prefs;
  KeyValueStore store2;
  Resources assets;
  Random rng;
  LocalClock localTime;
  Network net;
  HttpClient http;
  HouseAdNetwork ads;
#if defined(__EMSCRIPTEN__)
  BackgroundWorker worker{BackgroundWorker::EMode::MainThreadSlices};  // the page has no threads
#else
  BackgroundWorker worker;
#endif
};

std::unique_ptr<Running>& Current() {
  static std::unique_ptr<Running> running;
  return running;
}

Running& Started() {
  const std::unique_ptr<Running>& running = Current();
  if (!running) {
    std::fputs("decant: a service was used before Services::Start\n", stderr);
    std::abort();
  }
  return *running;
}

}  // namespace

void Services::Start(const ServicesDesc& desc) {
  // Assignment alone would build the new set while the old one still lives, with both holding the
  // same database if the data dir is unchanged.
  Stop();
  // The pointer is set only after the constructor has finished, so a service that used a Services
  // accessor while being built would abort.
  Current() = std::make_unique<Running>(desc);
  Log::Info("services: data dir %s, seed %llu", Current()->device.DataDir().c_str(),
            static_cast<unsigned long long>(Current()->rng.Seed()));
}

// reset() clears the pointer before it destroys the object, so destructors must not go through the
// Services accessors. A second Stop does nothing.
void Services::Stop() { Current().reset(); }

bool Services::IsStarted() { return Current() != nullptr; }

void Services::Pump(double realDelta_s) {
  // The reference is kept for the whole pump, so callbacks delivered below must not call Start or
  // Stop.
  Running& running = Started();
  running.http.Pump();
  running.worker.Pump();
  running.ads.Pump(realDelta_s);
  // The clock moves last, so what the pumps above deliver still sees a fixed clock at the previous
  // frame's time.
  running.localTime.Advance(realDelta_s);
}

KeyValueStore& Services::Prefs() { return Started().prefs; }
KeyValueStore& Services::Store2() { return Started().store2; }
Network& Services::Net() { return Started().net; }
HttpClient& Services::Http() { return Started().http; }
BackgroundWorker& Services::Worker() { return Started().worker; }
Resources& Services::Assets() { return Started().assets; }
Random& Services::Rng() { return Started().rng; }
LocalClock& Services::LocalTime() { return Started().localTime; }
Platform& Services::Device() { return Started().device; }
Database& Services::StoreDatabase() { return *Started().database; }

AdNetwork& Services::Ads() { return Started().ads; }
// The same object as Ads(), under its own type; here it is never null, because Started aborts
// first.
HouseAdNetwork* Services::HouseAds() { return &Started().ads; }
