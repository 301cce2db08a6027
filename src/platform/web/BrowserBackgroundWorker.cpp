// The browser's BackgroundWorker: the page has no threads (a threaded build would need
// cross-origin isolation headers, which a plain static server does not send), so the
// jobs posted since the last frame run at the start of the next Pump, on the main thread,
// in the order they were posted, and their deliveries follow at once. The answers come on
// the frame after their job was posted, as in lockstep.
#include <utility>

#include "platform/services/BackgroundWorker.h"

BackgroundWorker::BackgroundWorker() = default;

BackgroundWorker::~BackgroundWorker() = default;

void BackgroundWorker::Post(Job job) {
  _jobs.push_back(std::move(job));
  ++_undelivered;
}

void BackgroundWorker::Pump() {
  if (_undelivered == 0) return;
  WaitIdle();
  _delivering.swap(_finished);
  for (Delivery& delivery : _delivering) {
    --_undelivered;
    if (delivery) delivery();
  }
  _delivering.clear();
}

void BackgroundWorker::WaitIdle() {
  while (!_jobs.empty()) {
    Job job = std::move(_jobs.front());
    _jobs.pop_front();
    _finished.push_back(job());
  }
}
