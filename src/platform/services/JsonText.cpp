#include "platform/services/JsonText.h"

using nlohmann::json;

JsonText ReadJsonText(std::string_view text) {
  if (text.size() > kMaxJsonBytes)
    return {nullptr, "the text is " + std::to_string(text.size()) + " bytes, more than " +
                         std::to_string(kMaxJsonBytes)};
  // The parser keeps its own stack (no recursion); the callback drops every container that
  // would open past the limit, so the tree never grows deeper than it.
  bool tooDeep = false;
  const json::parser_callback_t limitDepth = [&tooDeep](int depth, json::parse_event_t event, json&) {
    const bool opens = event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
    if (opens && depth >= kMaxJsonDepth) tooDeep = true;
    return !tooDeep;
  };
  json value = json::parse(text, limitDepth, false);
  if (tooDeep) return {nullptr, "the text nests deeper than " + std::to_string(kMaxJsonDepth) + " levels"};
  if (value.is_discarded()) return {nullptr, "the text is not valid JSON"};
  return {std::move(value), {}};
}
