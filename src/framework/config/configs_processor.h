#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "framework/time/custom_timer.h"

class ConfigsTaskQueue;

/// Drives a queue: the heavy steps on a worker thread, the few light ones on the main thread three times a second.
class ConfigsProcessor {
 public:
  /// Starts the worker. It calls `commit` once the queue is over; that saves the result and tells whether all went
  /// well.
  ConfigsProcessor(ConfigsTaskQueue& queue, std::function<bool()> commit);
  ~ConfigsProcessor() { Stop(); }

  /// Every frame.
  void ProcessOnMainThread();
  /// Waits for the step in progress. A stopped worker gives no result.
  void Stop();
  /// Whether the refresh succeeded, once the worker is done.
  std::optional<bool> Result() const;

 private:
  void WaitForWorkerIfVirtual();
  void Work();
  bool RunToEnd();

  ConfigsTaskQueue& _queue;
  std::function<bool()> _commit;
  CustomTimer _mainThreadTimer{0.33f};
  std::atomic<bool> _stopped = false;

  mutable std::mutex _mutex;
  std::condition_variable _changed;
  /// Set by the worker when it has nothing to do, cleared by the main thread after each of its own steps.
  bool _isWaitingForMain = false;
  /// Since the worker last looked for work; keeps it from sleeping through a step that came in between.
  bool _hasMainStepped = false;
  std::optional<bool> _result;

  std::thread _worker;
};
