/*
 * Turns JSON text into house adverts and per-kind network behaviour, tolerating bad input member
 * by member. ReadHouseAdCatalogue parses the text, then passes the network part to
 * ReadHouseNetworkConfig and each advert object to ReadAdvert. Both rely on the same small
 * readers, which check a member's type before using it. Behaviour is laid over what the config
 * already holds, so one reader serves both a fresh catalogue and a later partial update.
 */
#include "platform/ads/HouseAdCatalogue.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/services/JsonText.h"

namespace {

// A name's index is its EAdKind value, so this list must keep the order of the enum.
constexpr std::array<std::string_view, kAdKindCount> kKindNames = {"appOpen", "interstitial", "rewarded", "banner",
                                                                   "native"};
constexpr float kMaxSeconds = 120;
constexpr int64_t kMaxPaidMicros = 100'000'000;  // 100 currency units per impression
constexpr int kMaxPictureSide = 4096;

// A missing, non-numeric or non-finite member returns `value` as passed, unclamped. The clamp runs
// in double, so a huge number is cut to the limit before it is narrowed to float.
float ReadRanged(const nlohmann::json& in, const char* key, float value, float low, float high) {
  const auto found = in.find(key);
  if (found == in.end() || !found->is_number()) return value;
  const double number = found->get<double>();
  if (!std::isfinite(number)) return value;
  return static_cast<float>(std::clamp(number, static_cast<double>(low), static_cast<double>(high)));
}

std::string ReadText(const nlohmann::json& in, const char* key) {
  const auto found = in.find(key);
  return found != in.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// A picture without a sprite name is dropped; an absent width or height becomes 1, so neither is
// ever zero.
std::optional<AdPicture> ReadPicture(const nlohmann::json& in) {
  if (!in.is_object()) return std::nullopt;
  AdPicture picture{ReadText(in, "sprite"), 0, 0};
  if (picture.sprite.empty()) return std::nullopt;
  picture.width = static_cast<int>(ReadRanged(in, "width", 1, 1, kMaxPictureSide));
  picture.height = static_cast<int>(ReadRanged(in, "height", 1, 1, kMaxPictureSide));
  return picture;
}

HouseAd ReadAdvert(const nlohmann::json& in) {
  HouseAd ad;
  ad.id = ReadText(in, "id");
  ad.headline = ReadText(in, "headline");
  ad.body = ReadText(in, "body");
  ad.callToAction = ReadText(in, "callToAction");
  if (const auto icon = in.find("icon"); icon != in.end()) ad.icon = ReadPicture(*icon);
  if (const auto images = in.find("images"); images != in.end() && images->is_array()) {
    for (const nlohmann::json& image : *images) {
      if (std::optional<AdPicture> picture = ReadPicture(image)) ad.images.push_back(*picture);
    }
  }
  ad.link = ReadText(in, "link");
  ad.rating = ReadRanged(in, "rating", 0, 0, 5);
  ad.price = ReadText(in, "price");
  return ad;
}

// Each field is passed as its own default, so members the JSON leaves out keep their current
// value.
void ReadBehaviour(const nlohmann::json& in, HouseKindBehaviour& kind) {
  kind.fill = ReadRanged(in, "fill", kind.fill, 0, 1);
  kind.latency_s = ReadRanged(in, "latency", kind.latency_s, 0, kMaxSeconds);
  kind.showFail = ReadRanged(in, "showFail", kind.showFail, 0, 1);
  kind.paidMicros = static_cast<int64_t>(
      ReadRanged(in, "paidMicros", static_cast<float>(kind.paidMicros), 0, static_cast<float>(kMaxPaidMicros)));
  kind.duration_s = ReadRanged(in, "duration", kind.duration_s, 0, kMaxSeconds);
  // The duration just read is the ceiling here, so it must come first: duration 4 with
  // closableAfter 10 gives 4.
  kind.closableAfter_s = ReadRanged(in, "closableAfter", kind.closableAfter_s, 0, kind.duration_s);
}

}  // namespace

std::string_view AdKindName(EAdKind kind) { return kKindNames[static_cast<size_t>(kind)]; }

std::optional<EAdKind> AdKindFromName(std::string_view name) {
  for (size_t i = 0; i < kKindNames.size(); ++i) {
    if (kKindNames[i] == name) return static_cast<EAdKind>(i);
  }
  return std::nullopt;
}

void ReadHouseNetworkConfig(const nlohmann::json& in, HouseNetworkConfig& config) {
  if (!in.is_object()) return;
  // A currency of any length other than three is ignored and the old one stays.
  if (std::string currency = ReadText(in, "currency"); currency.size() == 3) config.currency = std::move(currency);
  for (size_t i = 0; i < kKindNames.size(); ++i) {
    const auto found = in.find(kKindNames[i]);
    if (found != in.end() && found->is_object()) ReadBehaviour(*found, config.kinds[i]);
  }
}

std::optional<HouseAdCatalogue> ReadHouseAdCatalogue(std::string_view text) {
  const JsonText read = ReadJsonText(text);
  const nlohmann::json& in = read.value;
  if (!in.is_object()) return std::nullopt;
  HouseAdCatalogue catalogue;
  if (const auto network = in.find("network"); network != in.end()) ReadHouseNetworkConfig(*network, catalogue.network);
  if (const auto adverts = in.find("adverts"); adverts != in.end() && adverts->is_array()) {
    for (const nlohmann::json& advert : *adverts) {
      if (advert.is_object()) catalogue.adverts.push_back(ReadAdvert(advert));
    }
  }
  return catalogue;
}
