#pragma once
// The house adverts (the game's own promotions) and how the house network behaves per
// advert kind, read from "ads/HouseAds.json". Every number is brought into its range on
// reading, so a bad file can slow adverts down but never break the game.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/ads/AdNetwork.h"

struct HouseAd {
  std::string id;
  std::string headline;
  std::string body;
  std::string callToAction;
  std::optional<AdPicture> icon;
  std::vector<AdPicture> images;
  std::string link;  // where a tap on it leads, e.g. "decant://collection"
  double rating = 0;
  std::string price;
};

// How one advert kind behaves; the steering commands change these at run time.
struct HouseKindBehaviour {
  float fill = 1;             // share of loads that answer with an advert, 0..1
  float latency_s = 0.5f;     // real seconds from load call to answer
  float showFail = 0;         // share of shows that fail to present, 0..1
  int64_t paidMicros = 0;     // value of one impression
  float duration_s = 5;       // how long a full-screen advert plays
  float closableAfter_s = 3;  // when its close button appears (rewarded: at the end)
  int failNextLoads = 0;      // the next loads of this kind fail whatever the fill
  int failNextShows = 0;      // the next shows of this kind fail
};

struct HouseNetworkConfig {
  std::string currency = "USD";
  std::array<HouseKindBehaviour, kAdKindCount> kinds{};

  HouseKindBehaviour& Of(EAdKind kind) { return kinds[static_cast<size_t>(kind)]; }
  const HouseKindBehaviour& Of(EAdKind kind) const { return kinds[static_cast<size_t>(kind)]; }
};

struct HouseAdCatalogue {
  std::vector<HouseAd> adverts;
  HouseNetworkConfig network;
};

// The kind's name in files and commands: "appOpen", "interstitial", "rewarded", "banner",
// "native".
std::string_view AdKindName(EAdKind kind);
std::optional<EAdKind> AdKindFromName(std::string_view name);

// Reads {"network": {...}, "adverts": [...]}; nullopt when the text is not that object.
// Missing members keep their defaults; numbers out of range are clamped.
std::optional<HouseAdCatalogue> ReadHouseAdCatalogue(std::string_view text);
// Overwrites what `in` names of the network's behaviour (also used by the downloaded
// advert configuration).
void ReadHouseNetworkConfig(const nlohmann::json& in, HouseNetworkConfig& config);
