/*
 * Runs each GET on one worker thread that owns the curl transfers and hands answers back through a
 * locked queue. Get() registers a waiting entry and queues a job, the worker turns jobs into
 * transfers and drives them, and Finish() queues each outcome until Pump() delivers it. Failures
 * to start take the same route, so a caller sees one kind of ending. The mutex guards only the two
 * queues and the stop flag; the list of waiting requests stays with the thread that calls Get()
 * and Pump().
 */
#include "platform/services/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr double kDefaultTimeout_s = 10.0;
constexpr size_t kDefaultMaxBodyBytes = 4u << 20u;
// Upper bound only: socket activity, curl's own timers or curl_multi_wakeup() end the wait sooner.
constexpr int kIdlePoll_ms = 1000;
constexpr long kMaxRedirects = 5;

HttpResponse Failure(std::string error) {
  HttpResponse response;
  response.error = std::move(error);
  return response;
}

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// One request in the hands of the worker.
struct HttpClient::Transfer {
  uint64_t id = 0;
  CURL* easy = nullptr;
  size_t maxBodyBytes = 0;
  bool tooLarge = false;
  std::string body;
  // Curl keeps raw pointers to this buffer and to the Transfer itself, so each Transfer lives on
  // the heap and stays put when the vector grows.
  char errorText[CURL_ERROR_SIZE] = {};

  // The handle must have left the multi handle before this runs.
  ~Transfer() { curl_easy_cleanup(easy); }

  // Appends received bytes; answering less than offered makes curl abort the request.
  static size_t Receive(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<Transfer*>(self);
    const size_t bytes = size * count;
    // A body of exactly the limit passes: with a limit of 100 and 90 bytes held, 10 more are taken
    // and 11 abort. This also covers bodies whose size was not announced.
    if (transfer->body.size() + bytes > transfer->maxBodyBytes) {
      transfer->tooLarge = true;
      return 0;
    }
    transfer->body.append(data, bytes);
    return bytes;
  }
};

HttpClient::HttpClient(const Network& network, HttpLimits defaults) : _network(network), _defaults(defaults) {
  if (_defaults.timeout_s <= 0.0) _defaults.timeout_s = kDefaultTimeout_s;
  if (_defaults.maxBodyBytes == 0) _defaults.maxBodyBytes = kDefaultMaxBodyBytes;
  InitCurlOnce();
  _multi = curl_multi_init();
  // Started last, because the worker uses _multi at once.
  _worker = std::thread([this] { RunWorker(); });
}

HttpClient::~HttpClient() {
  {
    std::lock_guard lock(_mutex);
    _stop = true;
  }
  // Ends a poll in progress, so the join need not sit out the idle wait.
  curl_multi_wakeup(_multi);
  _worker.join();
  curl_multi_cleanup(_multi);
}

std::shared_ptr<const HttpResponse> HttpClient::Get(std::string url, Callback onDone, HttpLimits limits) {
  const uint64_t id = _nextId++;
  auto response = std::make_shared<HttpResponse>();
  _waiting.push_back(Waiting{id, response, std::move(onDone)});
  if (limits.timeout_s <= 0.0) limits.timeout_s = _defaults.timeout_s;
  if (limits.maxBodyBytes == 0) limits.maxBodyBytes = _defaults.maxBodyBytes;
  if (_network.IsForcedOffline()) {
    // Queued rather than delivered here, so the callback never runs inside Get().
    Finish(Finished{id, Failure("network is off")});
    return response;
  }
  {
    std::lock_guard lock(_mutex);
    _incoming.push_back(Job{id, std::move(url), limits});
  }
  curl_multi_wakeup(_multi);
  return response;
}

void HttpClient::Finish(Finished finished) {
  std::lock_guard lock(_mutex);
  _finished.push_back(std::move(finished));
}

void HttpClient::Pump() {
  {
    std::lock_guard lock(_mutex);
    if (_finished.empty()) return;
    // Swapping releases the lock before callbacks run; a callback may call Get(), which takes the
    // same mutex.
    std::swap(_finished, _delivering);
  }
  for (Finished& finished : _delivering) Deliver(finished);
  _delivering.clear();
}

void HttpClient::RunWorker() {
  std::vector<std::unique_ptr<Transfer>> transfers;
  std::vector<Job> jobs;
  for (;;) {
    {
      std::lock_guard lock(_mutex);
      if (_stop) break;
      std::swap(jobs, _incoming);
    }
    for (Job& job : jobs) StartTransfer(_multi, std::move(job), transfers);
    jobs.clear();
    int running = 0;
    curl_multi_perform(_multi, &running);
    CollectDone(_multi, transfers);
    curl_multi_poll(_multi, nullptr, 0, kIdlePoll_ms, nullptr);
  }
  for (const auto& transfer : transfers) curl_multi_remove_handle(_multi, transfer->easy);
}

void HttpClient::StartTransfer(void* multi, Job job, std::vector<std::unique_ptr<Transfer>>& transfers) {
  auto transfer = std::make_unique<Transfer>();
  transfer->id = job.id;
  transfer->maxBodyBytes = job.limits.maxBodyBytes;
  CURL* easy = transfer->easy = curl_easy_init();
  curl_easy_setopt(easy, CURLOPT_URL, job.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::lround(job.limits.timeout_s * 1000.0));
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.limits.maxBodyBytes));
  // A status of 400 or above becomes a curl error: a 404 gives an error text and an empty body,
  // with status 404 kept.
  curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  // Keeps curl from using signals for timeouts, which is unsafe with several threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "decant");
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Receive);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
  // A null handle from curl_easy_init() is refused here too, so it also ends as a failed request.
  if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
    Finish(Finished{job.id, Failure("cannot start the request")});
    return;
  }
  transfers.push_back(std::move(transfer));
}

void HttpClient::CollectDone(void* multi, std::vector<std::unique_ptr<Transfer>>& transfers) {
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    const auto found = std::find_if(transfers.begin(), transfers.end(),
                                    [&](const auto& transfer) { return transfer->easy == message->easy_handle; });
    if (found == transfers.end()) continue;
    Transfer& transfer = **found;
    // Copied now because removing the handle below invalidates the message.
    const CURLcode code = message->data.result;
    HttpResponse response;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
    // An abort by Receive() reaches curl as a plain write error; the flag gives it the size
    // message instead.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      response.error = "response larger than " + std::to_string(transfer.maxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
      response.error = transfer.errorText[0] != '\0' ? transfer.errorText : curl_easy_strerror(code);
    } else {
      response.body = std::move(transfer.body);
    }
    curl_multi_remove_handle(multi, transfer.easy);
    Finish(Finished{transfer.id, std::move(response)});
    transfers.erase(found);
  }
}
