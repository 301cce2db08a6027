#pragma once
// Advert revenue for the attribution service: one report per paid impression of any
// advert, with the network's paid value converted from micros.
#include <cstdint>
#include <string>

struct AdRevenueReport {
  std::string source;    // "admob_sdk"
  double revenue = 0;    // currency units
  std::string currency;  // ISO code of the paid value
};

// micros / 1000000 worked out in single precision, then widened to double, as the
// advertising SDK's own conversion does (1234 micros give 0.0012339999666437507).
double RevenueFromMicros(int64_t valueMicros);

AdRevenueReport MakeAdRevenueReport(int64_t valueMicros, std::string currencyCode);

// Hands the report to the attribution service (a line of "revenue.jsonl" in the data dir).
void TrackAdRevenue(const AdRevenueReport& report);
