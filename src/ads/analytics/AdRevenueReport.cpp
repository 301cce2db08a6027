/*
 * Turns a paid value in micros into a report and passes its three fields on to an analytics sink
 * made for that one call, so nothing is kept between reports.
 */
#include "ads/analytics/AdRevenueReport.h"

#include "platform/services/AnalyticsSink.h"
#include "platform/services/Services.h"

double RevenueFromMicros(int64_t valueMicros) {
  return static_cast<double>(static_cast<float>(valueMicros) / 1000000.0f);
}

AdRevenueReport MakeAdRevenueReport(int64_t valueMicros, std::string currencyCode) {
  return {"admob_sdk", RevenueFromMicros(valueMicros), std::move(currencyCode)};
}

void TrackAdRevenue(const AdRevenueReport& report) {
  AnalyticsSink(Services::Device().DataDir()).TrackAdRevenue(report.source, report.revenue, report.currency);
}
