// The browser's HttpClient: file:// addresses are read from the page's file system (the
// preloaded assets), http and https go through the browser's fetch. Either way the answer
// waits for Pump, as on the desktop. There is no worker thread: the fetch runs in the
// browser and calls back between frames.
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/services/Http.h"

namespace {

constexpr double kDefaultTimeout_s = 10.0;
constexpr size_t kDefaultMaxBodyBytes = 4u << 20u;

HttpResponse Failure(std::string error) {
  HttpResponse response;
  response.error = std::move(error);
  return response;
}

// The clients alive now, each with the number it was made under: a fetch that answers
// after its client went (or another took its address) is dropped.
std::map<const HttpClient*, uint64_t>& LiveClients() {
  static std::map<const HttpClient*, uint64_t> clients;
  return clients;
}

uint64_t NextGeneration() {
  static uint64_t generation = 0;
  return ++generation;
}

HttpResponse ReadLocalFile(const std::string& path, size_t maxBodyBytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Failure("cannot open " + path);
  std::ostringstream body;
  body << in.rdbuf();
  if (in.bad()) return Failure("cannot read " + path);
  HttpResponse response;
  response.body = body.str();
  if (response.body.size() > maxBodyBytes) return Failure("response larger than " + std::to_string(maxBodyBytes) + " bytes");
  return response;
}

}  // namespace

// What a fetch needs to find its way back.
struct HttpClient::Transfer {
  HttpClient* client = nullptr;
  uint64_t generation = 0;
  uint64_t id = 0;
  size_t maxBodyBytes = 0;

  static void Answered(emscripten_fetch_t* fetch) {
    auto* transfer = static_cast<Transfer*>(fetch->userData);
    HttpResponse response;
    response.status = fetch->status;
    if (fetch->status < 200 || fetch->status >= 300) {
      response.error = fetch->status == 0 ? "no answer (" + std::string(fetch->statusText) + ")"
                                          : "HTTP status " + std::to_string(fetch->status);
    } else if (fetch->numBytes > transfer->maxBodyBytes) {
      response.error = "response larger than " + std::to_string(transfer->maxBodyBytes) + " bytes";
    } else {
      response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    }
    const auto live = LiveClients().find(transfer->client);
    if (live != LiveClients().end() && live->second == transfer->generation)
      transfer->client->Finish(Finished{transfer->id, std::move(response)});
    emscripten_fetch_close(fetch);
    delete transfer;
  }
};

HttpClient::HttpClient(const Network& network, HttpLimits defaults) : _network(network), _defaults(defaults) {
  if (_defaults.timeout_s <= 0.0) _defaults.timeout_s = kDefaultTimeout_s;
  if (_defaults.maxBodyBytes == 0) _defaults.maxBodyBytes = kDefaultMaxBodyBytes;
  LiveClients()[this] = NextGeneration();
}

HttpClient::~HttpClient() { LiveClients().erase(this); }

std::shared_ptr<const HttpResponse> HttpClient::Get(std::string url, Callback onDone, HttpLimits limits) {
  const uint64_t id = _nextId++;
  auto response = std::make_shared<HttpResponse>();
  _waiting.push_back(Waiting{id, response, std::move(onDone)});
  if (limits.timeout_s <= 0.0) limits.timeout_s = _defaults.timeout_s;
  if (limits.maxBodyBytes == 0) limits.maxBodyBytes = _defaults.maxBodyBytes;
  if (_network.IsForcedOffline()) {
    Finish(Finished{id, Failure("network is off")});
    return response;
  }
  constexpr std::string_view kFile = "file://";
  if (url.starts_with(kFile)) {
    Finish(Finished{id, ReadLocalFile(url.substr(kFile.size()), limits.maxBodyBytes)});
    return response;
  }
  if (!url.starts_with("http://") && !url.starts_with("https://")) {
    Finish(Finished{id, Failure("only http, https and file addresses are fetched")});
    return response;
  }
  emscripten_fetch_attr_t attributes;
  emscripten_fetch_attr_init(&attributes);
  std::strcpy(attributes.requestMethod, "GET");
  attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attributes.timeoutMSecs = static_cast<unsigned long>(limits.timeout_s * 1000.0);
  attributes.onsuccess = &Transfer::Answered;
  attributes.onerror = &Transfer::Answered;
  attributes.userData = new Transfer{this, LiveClients()[this], id, limits.maxBodyBytes};
  emscripten_fetch(&attributes, url.c_str());
  return response;
}

void HttpClient::Finish(Finished finished) { _finished.push_back(std::move(finished)); }

void HttpClient::Pump() {
  if (_finished.empty()) return;
  std::swap(_finished, _delivering);
  for (Finished& finished : _delivering) Deliver(finished);
  _delivering.clear();
}

