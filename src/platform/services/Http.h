#pragma once
// HTTP GET (also file://) over libcurl on one worker thread. Finished requests wait in a
// queue until the main loop calls Pump() once per frame; only then are their responses
// filled in and their callbacks run, on the main thread. Every request is bounded in
// time and in body size, so a server that hangs or sends too much ends in an error.
// While the network is forced off, requests fail without being sent.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/Network.h"

// Bounds of a request; zero means the default.
struct HttpLimits {
  double timeout_s = 0.0;   // whole request, connection included; default 10 s
  size_t maxBodyBytes = 0;  // default 4 MiB
};

struct HttpResponse {
  bool done = false;   // set by Pump(), on the main thread
  std::string error;   // empty when the request succeeded
  long status = 0;     // HTTP status code; 0 for file:// and when nothing was received
  std::string body;    // the bytes received; empty on error
};

class HttpClient {
 public:
  using Callback = std::function<void(const HttpResponse&)>;

  explicit HttpClient(const Network& network, HttpLimits defaults = {});
  // Stops the worker; requests still in flight are dropped without callbacks.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a GET. The response stays not done until a later Pump() delivers it, then
  // `onDone` (if any) runs. Only http, https and file URLs are fetched; redirects are
  // followed to http and https only.
  std::shared_ptr<const HttpResponse> Get(std::string url, Callback onDone = {}, HttpLimits limits = {});

  // Delivers every finished request. Main thread, once per frame; allocates nothing when
  // no request has finished.
  void Pump();

  // Requests started and not yet delivered.
  size_t InFlight() const { return _waiting.size(); }

 private:
  struct Job {
    uint64_t id = 0;
    std::string url;
    HttpLimits limits;
  };
  struct Finished {
    uint64_t id = 0;
    HttpResponse response;
  };
  struct Waiting {
    uint64_t id = 0;
    std::shared_ptr<HttpResponse> response;
    Callback onDone;
  };
  struct Transfer;

  void RunWorker();
  void StartTransfer(void* multi, Job job, std::vector<std::unique_ptr<Transfer>>& transfers);
  void CollectDone(void* multi, std::vector<std::unique_ptr<Transfer>>& transfers);
  void Finish(Finished finished);
  void Deliver(Finished& finished);

  const Network& _network;
  HttpLimits _defaults;
  uint64_t _nextId = 1;
  std::vector<Waiting> _waiting;      // main thread only
  std::vector<Finished> _delivering;  // main thread only, swapped with _finished

  void* _multi = nullptr;  // CURLM*: polled by the worker, woken from any thread

  std::mutex _mutex;  // guards the three members below
  std::vector<Job> _incoming;
  std::vector<Finished> _finished;
  bool _stop = false;

  std::thread _worker;
};
