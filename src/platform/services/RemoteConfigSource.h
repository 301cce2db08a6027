#pragma once
// The remote-configuration service, done locally: a key -> text table fetched over HTTP
// (file:// for the packaged answers in assets/remote/), with defaults and activation.
// The fetch runs on the HTTP worker; its completion arrives on the main thread through
// HttpClient::Pump. A fetched value only counts once activated; until then (and for keys
// the server does not send) the defaults answer.
//
// The fetched text is one JSON object: a string member is its value as is, any other
// member is its JSON text ({"AdsConfig": {"level": 2}} gives "{\"level\":2}").
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class HttpClient;

enum class ERemoteFetchStatus { Success, Failure, Pending };

class RemoteConfigSource {
 public:
  // `http` must outlive the source; a completion that arrives after the source is gone is
  // dropped.
  RemoteConfigSource(HttpClient& http, std::string url);

  void SetDefaults(const std::map<std::string, std::string>& defaults);
  // Always asks the server (no cache). `onDone` runs on the main thread when the fetch
  // ends, whatever its outcome.
  void FetchAsync(std::function<void()> onDone);
  // Pending from a fetch request until it ends; Failure before any fetch.
  ERemoteFetchStatus LastFetchStatus() const { return _state->status; }
  const std::string& LastFetchError() const { return _state->error; }
  // The fetched values become current; `onDone` runs once they are.
  void Activate(const std::function<void()>& onDone);

  // Every key with a value now (defaults and activated), in key order.
  std::vector<std::string> Keys() const;
  // The activated value of `key`, else its default; nullopt when it has neither.
  std::optional<std::string> GetValue(std::string_view key) const;

  const std::string& Url() const { return _url; }

 private:
  struct State {
    ERemoteFetchStatus status = ERemoteFetchStatus::Failure;
    std::string error;
    std::map<std::string, std::string> fetched;
  };

  HttpClient& _http;
  std::string _url;
  std::shared_ptr<State> _state = std::make_shared<State>();
  std::map<std::string, std::string, std::less<>> _defaults;
  std::map<std::string, std::string, std::less<>> _active;
};

// Reads a fetched table; nullopt with `error` set when the text is not a JSON object.
std::optional<std::map<std::string, std::string>> ParseRemoteTable(std::string_view text, std::string& error);
