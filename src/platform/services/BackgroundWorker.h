#pragma once
// One worker thread for work the main thread must not wait for (the dead-end search of the
// board). A job runs on the worker and returns its delivery; deliveries run on the main
// thread, in the order the jobs were posted, when the main loop calls Pump() once per
// frame. Jobs run one at a time.
//
// In lockstep (the headless driver) Pump() first waits for every job posted before it, so
// an answer always lands on the frame after its job was posted, however fast the machine.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class BackgroundWorker {
 public:
  using Delivery = std::function<void()>;  // main thread; may be empty
  using Job = std::function<Delivery()>;   // worker thread

  BackgroundWorker();
  // Drops the jobs not yet started, waits for the running one, delivers nothing more.
  ~BackgroundWorker();
  BackgroundWorker(const BackgroundWorker&) = delete;
  BackgroundWorker& operator=(const BackgroundWorker&) = delete;

  void Post(Job job);
  // Runs the deliveries of the jobs that have finished. Main thread, once per frame.
  void Pump();
  // Blocks until every posted job has finished (their deliveries still wait for Pump).
  void WaitIdle();
  void SetLockstep(bool lockstep) { _lockstep = lockstep; }

  // Jobs posted and not yet delivered.
  size_t Undelivered() const { return _undelivered; }

 private:
  void Run();

  bool _lockstep = false;
  size_t _undelivered = 0;          // main thread only
  std::vector<Delivery> _delivering;  // main thread only, swapped with _finished

  std::mutex _mutex;  // guards the members below
  std::condition_variable _wake;  // a job was posted, or the worker must stop
  std::condition_variable _idle;  // the queue ran empty with no job running
  std::deque<Job> _jobs;
  std::vector<Delivery> _finished;
  bool _running = false;
  bool _stop = false;

  std::thread _worker;
};
