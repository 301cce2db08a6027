#pragma once
// The framework's analytics front. Every event is written as one log line, then, when
// asked, given the six context parameters, then handed to the analytics services (here:
// JSON lines in the data dir). A failure inside is logged and swallowed.
//
//   EventsManager::Instance()->LogEvent("level_start", "level", "level_12");
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/services/AnalyticsSink.h"  // AnalyticsParams
#include "platform/singletons/SingletonMono.h"

// A parameter value of any kind, turned into text before it is logged.
using EventValue = std::variant<std::string, int64_t, double, bool>;
using EventValues = std::vector<std::pair<std::string, EventValue>>;

class EventsManager : public SingletonMono<EventsManager> {
 public:
  // `valueToSum` is carried for the analytics services' signature; nothing reads it.
  void LogEvent(std::string_view nameEvent, AnalyticsParams events, bool isAddInfoCountry = false,
                std::optional<double> valueToSum = std::nullopt);
  void LogEvent(std::string_view nameEvent, std::string_view paramName, std::string_view paramValue,
                bool isAddInfoCountry = false, std::optional<double> valueToSum = std::nullopt);
  void LogEvent(std::string_view nameEvent, bool isAddInfoCountry = false,
                std::optional<double> valueToSum = std::nullopt);
  void LogEvent(std::string_view nameEvent, const EventValues& events, bool isAddInfoCountry = false,
                std::optional<double> valueToSum = std::nullopt);
};

// "@LOG EventsManager LogEvent nameEvent:<name>---events:<k>/<v>;<k>/<v>"
std::string EventLogLine(std::string_view nameEvent, const AnalyticsParams& events);
// The six context parameters, in order: country, city, deviceModel, countryCode (all
// "None": no location lookup in this game), os and version.
AnalyticsParams ContextParams();
// A parameter value as text: numbers in their shortest form, bools as "True"/"False".
std::string EventValueText(const EventValue& value);
