#pragma once
// Work the main thread must not wait for (the dead-end search of the board). A job returns
// its delivery; deliveries run on the main thread, in the order the jobs were posted, when
// the main loop calls Pump() once per frame. Jobs run one at a time.
//
// On a thread of its own (the desktop) a job runs whole. Where there are no threads (the
// browser), jobs run on the main thread in slices: each Pump gives them kSliceBudget, a job
// stops at its deadline and goes on from there at the next Pump, and a job that ends past
// the deadline leaves the next one for the next Pump.
//
// In lockstep (the headless driver) Pump() first waits for every job posted before it, so
// an answer always lands on the frame after its job was posted, however fast the machine.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class BackgroundWorker {
 public:
  using Clock = std::chrono::steady_clock;
  using Delivery = std::function<void()>;  // main thread; may be empty
  // Works until it is done (then its delivery) or `deadline` passes (then nothing, and
  // it is called again to go on). Given no deadline (Clock::time_point::max()), it ends.
  using Job = std::function<std::optional<Delivery>(Clock::time_point deadline)>;

  enum class EMode { OwnThread, MainThreadSlices };
  // Main-thread time the jobs get per Pump in MainThreadSlices (a frame is 16.7 ms).
  static constexpr std::chrono::microseconds kSliceBudget{2000};

  // `sliceBudget` is for MainThreadSlices only; with none, each Pump runs one slice.
  explicit BackgroundWorker(EMode mode = EMode::OwnThread, Clock::duration sliceBudget = kSliceBudget);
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
  // MainThreadSlices: works on the queued jobs until they are done or `deadline` passes.
  void RunSlices(Clock::time_point deadline);

  EMode _mode;
  Clock::duration _sliceBudget;
  bool _lockstep = false;
  size_t _undelivered = 0;          // main thread only
  std::vector<Delivery> _delivering;  // main thread only, swapped with _finished

  std::mutex _mutex;  // guards the members below from the worker thread (MainThreadSlices has none)
  std::condition_variable _wake;  // a job was posted, or the worker must stop
  std::condition_variable _idle;  // the queue ran empty with no job running
  std::deque<Job> _jobs;
  std::vector<Delivery> _finished;
  bool _running = false;
  bool _stop = false;

  std::thread _worker;  // OwnThread only
};
