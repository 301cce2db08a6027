/*
 * Runs queued jobs one at a time and hands their results back to the main thread. Post queues a
 * job, Run (own thread) or RunSlices (inside Pump) works it off into `_finished`, and Pump calls
 * what has gathered there.
 */
#include "platform/services/BackgroundWorker.h"

#include <utility>

BackgroundWorker::BackgroundWorker(EMode mode, Clock::duration sliceBudget) : _mode(mode), _sliceBudget(sliceBudget) {
  if (_mode == EMode::OwnThread) _worker = std::thread([this] { Run(); });
}

BackgroundWorker::~BackgroundWorker() {
  {
    std::lock_guard lock(_mutex);
    _stop = true;
    _jobs.clear();
  }
  _wake.notify_all();
  if (_worker.joinable()) _worker.join();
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
  if (_lockstep) {
    WaitIdle();
  } else if (_mode == EMode::MainThreadSlices) {
    RunSlices(Clock::now() + _sliceBudget);
  }
  {
    std::lock_guard lock(_mutex);
    // Swapped out so deliveries run without the lock: one that calls Post would otherwise block on
    // it.
    _delivering.swap(_finished);
  }
  for (Delivery& delivery : _delivering) {
    --_undelivered;
    if (delivery) delivery();
  }
  _delivering.clear();
}

void BackgroundWorker::WaitIdle() {
  if (_mode == EMode::MainThreadSlices) {
    RunSlices(Clock::time_point::max());
    return;
  }
  std::unique_lock lock(_mutex);
  // A running job has already left the queue, so an empty queue alone does not mean idle.
  _idle.wait(lock, [this] { return _jobs.empty() && !_running; });
}

void BackgroundWorker::RunSlices(Clock::time_point deadline) {
  while (!_jobs.empty()) {
    std::optional<Delivery> delivery = _jobs.front()(deadline);
    // An unfinished job stays at the front, keeping the order.
    if (!delivery) return;  // out of time: the job goes on at the next Pump
    _jobs.pop_front();
    _finished.push_back(std::move(*delivery));
    if (Clock::now() >= deadline) return;  // the next job begins at the next Pump
  }
}

void BackgroundWorker::Run() {
  std::unique_lock lock(_mutex);
  while (true) {
    _wake.wait(lock, [this] { return _stop || !_jobs.empty(); });
    if (_stop) return;
    Job job = std::move(_jobs.front());
    _jobs.pop_front();
    _running = true;
    // Unlocked while the job works, so Post and Pump need not wait for it.
    lock.unlock();
    std::optional<Delivery> delivery;
    while (!delivery) delivery = job(Clock::time_point::max());
    lock.lock();
    _running = false;
    _finished.push_back(std::move(*delivery));
    if (_jobs.empty()) _idle.notify_all();
  }
}
