/*
 * Turns each kind of event call into one list of text pairs and sends it down a single path. The
 * three shorter overloads only build that list and call the first one, which logs it, adds the
 * context and writes it out. The sink is made anew for each event, so the manager keeps no state
 * between calls.
 */
#include "ads/analytics/EventsManager.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "platform/services/AppVersion.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"

void EventsManager::LogEvent(std::string_view nameEvent, AnalyticsParams events, bool isAddInfoCountry,
                             std::optional<double> /*valueToSum*/) {
  try {
    Log::Info(EventLogLine(nameEvent, events));
    if (isAddInfoCountry) {
      // Added after the log line was written, so the log shows just the caller's own parameters
      // while the sink gets both.
      AnalyticsParams context = ContextParams();
      events.insert(events.end(), context.begin(), context.end());
    }
    AnalyticsSink(Services::Device().DataDir()).LogEvent(nameEvent, events);
  } catch (const std::exception& error) {
    Log::Info(std::string("@LOG EventsManager LogEvent ex:") + error.what());
  }
}

void EventsManager::LogEvent(std::string_view nameEvent, std::string_view paramName, std::string_view paramValue,
                             bool isAddInfoCountry, std::optional<double> valueToSum) {
  LogEvent(nameEvent, AnalyticsParams{{std::string(paramName), std::string(paramValue)}}, isAddInfoCountry,
           valueToSum);
}

void EventsManager::LogEvent(std::string_view nameEvent, bool isAddInfoCountry, std::optional<double> valueToSum) {
  // The named type matters: a bare {} would fit EventValues equally well and make the call
  // ambiguous.
  LogEvent(nameEvent, AnalyticsParams{}, isAddInfoCountry, valueToSum);
}

void EventsManager::LogEvent(std::string_view nameEvent, const EventValues& events, bool isAddInfoCountry,
                             std::optional<double> valueToSum) {
  AnalyticsParams texts;
  texts.reserve(events.size());
  for (const auto& [key, value] : events) texts.emplace_back(key, EventValueText(value));
  LogEvent(nameEvent, std::move(texts), isAddInfoCountry, valueToSum);
}

std::string EventLogLine(std::string_view nameEvent, const AnalyticsParams& events) {
  std::string line = "@LOG EventsManager LogEvent nameEvent:";
  line += nameEvent;
  line += "---events:";
  // The separator goes before each pair but the first: level = 3 and mode = easy end the line as
  // "level/3;mode/easy", and an empty list leaves nothing after "events:".
  for (size_t i = 0; i < events.size(); ++i) {
    if (i > 0) line += ';';
    line += events[i].first;
    line += '/';
    line += events[i].second;
  }
  return line;
}

AnalyticsParams ContextParams() {
  return {{"country", "None"},
          {"city", "None"},
          {"deviceModel", "None"},
          {"countryCode", "None"},
          {"os", std::string(Platform::Name())},
          {"version", kAppVersion}};
}

std::string EventValueText(const EventValue& value) {
  struct ToText {
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(int64_t number) const { return std::to_string(number); }
    // JSON output keeps a decimal part on whole numbers, so the double 2.0 becomes "2.0" whereas
    // the int64_t 2 becomes "2".
    std::string operator()(double number) const { return nlohmann::json(number).dump(); }
    std::string operator()(bool flag) const { return flag ? "True" : "False"; }
  };
  return std::visit(ToText{}, value);
}
