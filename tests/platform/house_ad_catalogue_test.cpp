// Reading the house adverts and the network's behaviour: the packaged file, and files
// that are not what they should be (never a crash, numbers kept in range).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/ads/HouseAdCatalogue.h"

namespace {

// Runs the catalogue reader over two kinds of text: the packaged advert file, streamed whole into
// a string, and small hand-written texts. The result is optional, so each test asserts that it
// holds a value before looking inside. The first test checks what the shipped data must offer, and
// the second checks what is refused outright and what is repaired.
TEST(HouseAdCatalogue, ThePackagedFileHasAdvertsAndAPaidValuePerKind) {
  std::ifstream in(std::string(DECANT_ASSETS_DIR) + "/ads/HouseAds.json");
  std::stringstream text;
  text << in.rdbuf();
  const std::optional<HouseAdCatalogue> catalogue = ReadHouseAdCatalogue(text.str());
  ASSERT_TRUE(catalogue);
  ASSERT_GE(catalogue->adverts.size(), 3u);
  for (const HouseAd& ad : catalogue->adverts) {
    EXPECT_FALSE(ad.headline.empty()) << ad.id;
    EXPECT_FALSE(ad.callToAction.empty()) << ad.id;
    EXPECT_TRUE(ad.icon || !ad.images.empty()) << ad.id;
  }
  for (const HouseKindBehaviour& kind : catalogue->network.kinds) EXPECT_GT(kind.paidMicros, 0);
  EXPECT_EQ(catalogue->network.currency, "USD");
  // Rewarded adverts may be closed only once they have played to the end, so both times must match
  // in the shipped data.
  const HouseKindBehaviour& rewarded = catalogue->network.Of(EAdKind::Rewarded);
  EXPECT_EQ(rewarded.closableAfter_s, rewarded.duration_s);
}

TEST(HouseAdCatalogue, BadFilesAndOutOfRangeNumbers) {
  EXPECT_FALSE(ReadHouseAdCatalogue("not json"));
  EXPECT_FALSE(ReadHouseAdCatalogue("[1, 2]"));
  // Only the text as a whole can fail; odd values inside an object are pulled into range: fill 7
  // becomes 1, latency -3 becomes 0, closableAfter 50 drops to the duration of 8.
  const std::optional<HouseAdCatalogue> odd = ReadHouseAdCatalogue(R"({
    "network": {"currency": "DOLLARS",
                "rewarded": {"fill": 7, "latency": -3, "paidMicros": 1e30, "duration": 8, "closableAfter": 50},
                "banner": {"fill": "lots"}},
    "adverts": [{"headline": "x", "icon": {"sprite": "", "width": 9}, "images": [{"sprite": "a", "width": -4}], "rating": 99},
                "not an advert"]})");
  ASSERT_TRUE(odd);
  const HouseKindBehaviour& rewarded = odd->network.Of(EAdKind::Rewarded);
  EXPECT_EQ(rewarded.fill, 1);
  EXPECT_EQ(rewarded.latency_s, 0);
  EXPECT_EQ(rewarded.paidMicros, 100'000'000);
  EXPECT_EQ(rewarded.closableAfter_s, 8) << "never later than the advert's end";
  EXPECT_EQ(odd->network.Of(EAdKind::Banner).fill, 1) << "a non-number keeps the default";
  EXPECT_EQ(odd->network.currency, "USD");
  // The bare string is skipped while the object beside it is kept, even without an id.
  ASSERT_EQ(odd->adverts.size(), 1u);
  EXPECT_FALSE(odd->adverts[0].icon) << "a picture needs a sprite";
  ASSERT_EQ(odd->adverts[0].images.size(), 1u);
  EXPECT_EQ(odd->adverts[0].images[0].width, 1);
  EXPECT_EQ(odd->adverts[0].rating, 5);
}

}  // namespace
