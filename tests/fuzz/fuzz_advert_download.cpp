// The downloaded advert configuration and the house network's catalogue: the first byte
// picks the reader, the rest is the text. Neither has a writer, so this harness looks for
// crashes and sanitizer reports only, and checks that a read is the same when repeated.
#include "FuzzTarget.h"
#include "ads/AdConfigData.h"
#include "platform/ads/HouseAdCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view text = FuzzText(data + 1, size - 1);
  if (data[0] % 2 == 0) {
    const auto config = ParseAdConfigData(text);
    FuzzCheck(config.has_value() == ParseAdConfigData(text).has_value(), "advert configuration read is repeatable");
  } else {
    const auto catalogue = ReadHouseAdCatalogue(text);
    const auto again = ReadHouseAdCatalogue(text);
    FuzzCheck(catalogue.has_value() == again.has_value() &&
                  (!catalogue || catalogue->adverts.size() == again->adverts.size()),
              "house catalogue read is repeatable");
  }
  return 0;
}
