#include "platform/services/BackgroundWorker.h"

#include <utility>

BackgroundWorker::BackgroundWorker() : _worker([this] { Run(); }) {}

BackgroundWorker::~BackgroundWorker() {
  {
    std::lock_guard lock(_mutex);
    _stop = true;
    _jobs.clear();
  }
  _wake.notify_all();
  _worker.join();
}

void BackgroundWorker::Post(Job job) {
  {
    std::lock_guard lock(_mutex);
    _jobs.push_back(std::move(job));
  }
  ++_undelivered;
  _wake.notify_one();
}

void BackgroundWorker::Pump() {
  if (_undelivered == 0) return;
  if (_lockstep) WaitIdle();
  {
    std::lock_guard lock(_mutex);
    _delivering.swap(_finished);
  }
  for (Delivery& delivery : _delivering) {
    --_undelivered;
    if (delivery) delivery();
  }
  _delivering.clear();
}

void BackgroundWorker::WaitIdle() {
  std::unique_lock lock(_mutex);
  _idle.wait(lock, [this] { return _jobs.empty() && !_running; });
}

void BackgroundWorker::Run() {
  std::unique_lock lock(_mutex);
  while (true) {
    _wake.wait(lock, [this] { return _stop || !_jobs.empty(); });
    if (_stop) return;
    Job job = std::move(_jobs.front());
    _jobs.pop_front();
    _running = true;
    lock.unlock();
    Delivery delivery = job();
    lock.lock();
    _running = false;
    _finished.push_back(std::move(delivery));
    if (_jobs.empty()) _idle.notify_all();
  }
}
