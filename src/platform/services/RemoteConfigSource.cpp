/*
 * Holds configuration in three tables: defaults, fetched and active. FetchAsync fills the fetched
 * one, Activate copies it into the active one, and GetValue looks in the active table before the
 * defaults. The fetched table sits with the status and error in a shared state, which the
 * request's completion refers to only weakly.
 */
#include "platform/services/RemoteConfigSource.h"

#include <nlohmann/json.hpp>
#include <set>

#include "platform/services/Http.h"
#include "platform/services/JsonText.h"

RemoteConfigSource::RemoteConfigSource(HttpClient& http, std::string url) : _http(http), _url(std::move(url)) {}

void RemoteConfigSource::SetDefaults(const std::map<std::string, std::string>& defaults) {
  // Cleared and refilled because the member's transparent comparator makes it a different map type
  // from the argument, so it cannot be assigned.
  _defaults.clear();
  _defaults.insert(defaults.begin(), defaults.end());
}

void RemoteConfigSource::FetchAsync(std::function<void()> onDone) {
  // Set before the request goes out, so Pending cannot overwrite the result of a completion.
  _state->status = ERemoteFetchStatus::Pending;
  std::weak_ptr<State> weak = _state;
  _http.Get(_url, [weak, onDone = std::move(onDone)](const HttpResponse& response) {
    std::shared_ptr<State> state = weak.lock();
    // The source owns the state; once it is destroyed the lock fails and onDone is not called
    // either.
    if (!state) return;
    state->error = response.error;
    std::optional<std::map<std::string, std::string>> table;
    if (response.error.empty()) table = ParseRemoteTable(response.body, state->error);
    state->status = table ? ERemoteFetchStatus::Success : ERemoteFetchStatus::Failure;
    // A failed fetch leaves the table of an earlier successful one in place, and Activate would
    // apply that.
    if (table) state->fetched = std::move(*table);
    if (onDone) onDone();
  });
}

void RemoteConfigSource::Activate(const std::function<void()>& onDone) {
  // The table is replaced, not merged: a key missing from the latest fetch falls back to its
  // default.
  _active.clear();
  _active.insert(_state->fetched.begin(), _state->fetched.end());
  if (onDone) onDone();
}

std::vector<std::string> RemoteConfigSource::Keys() const {
  std::set<std::string> keys;
  for (const auto& entry : _defaults) keys.insert(entry.first);
  for (const auto& entry : _active) keys.insert(entry.first);
  return {keys.begin(), keys.end()};
}

std::optional<std::string> RemoteConfigSource::GetValue(std::string_view key) const {
  if (auto it = _active.find(key); it != _active.end()) return it->second;
  if (auto it = _defaults.find(key); it != _defaults.end()) return it->second;
  return std::nullopt;
}

std::optional<std::map<std::string, std::string>> ParseRemoteTable(std::string_view text, std::string& error) {
  const JsonText read = ReadJsonText(text);
  if (!read.ok() || !read.value.is_object()) {
    error = "the remote configuration is not a JSON object" + (read.ok() ? "" : " (" + read.error + ")");
    return std::nullopt;
  }
  const nlohmann::json& root = read.value;
  std::map<std::string, std::string> table;
  for (const auto& [key, value] : root.items())
    table[key] = value.is_string() ? value.get<std::string>() : value.dump();
  return table;
}
