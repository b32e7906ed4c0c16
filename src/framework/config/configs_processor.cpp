#include "framework/config/configs_processor.h"

#include "base/date_time.h"
#include "framework/config/configs_task_queue.h"
#include "framework/log/log.h"

ConfigsProcessor::ConfigsProcessor(ConfigsTaskQueue& queue, std::function<bool()> commit)
    : _queue(queue), _commit(std::move(commit)), _worker([this] { Work(); }) {}

void ConfigsProcessor::ProcessOnMainThread() {
  WaitForWorkerIfVirtual();
  if (!_mainThreadTimer.UnscaledDeltaTick() || !_queue.ProcessOnMainThread()) return;
  {
    const std::lock_guard lock(_mutex);
    _isWaitingForMain = false;
    _hasMainStepped = true;
    _changed.notify_all();
  }
  WaitForWorkerIfVirtual();
}

// Virtual frames take no real time. Waiting makes the refresh end in the same frame on every run.
void ConfigsProcessor::WaitForWorkerIfVirtual() {
  if (!Clock::IsVirtual()) return;
  std::unique_lock lock(_mutex);
  _changed.wait(lock, [this] { return _isWaitingForMain || _result || _stopped; });
}

void ConfigsProcessor::Stop() {
  {
    const std::lock_guard lock(_mutex);
    _stopped = true;
    _changed.notify_all();
  }
  if (_worker.joinable()) _worker.join();
}

std::optional<bool> ConfigsProcessor::Result() const {
  const std::lock_guard lock(_mutex);
  return _result;
}

void ConfigsProcessor::Work() {
  bool success = false;
  try {
    if (!RunToEnd()) return;
    success = _commit();
  } catch (const std::exception& error) {
    // Still a result, or nobody who waits for the refresh would ever resume.
    Log::TraceException(error);
  }
  const std::lock_guard lock(_mutex);
  _result = success;
  _changed.notify_all();
}

bool ConfigsProcessor::RunToEnd() {
  while (!_stopped) {
    {
      const std::lock_guard lock(_mutex);
      _hasMainStepped = false;
    }
    if (_queue.ProcessOnBackgroundThread()) continue;
    if (_queue.IsOver()) return true;

    std::unique_lock lock(_mutex);
    if (_hasMainStepped) continue;
    _isWaitingForMain = true;
    _changed.notify_all();
    _changed.wait(lock, [this] { return !_isWaitingForMain || _stopped; });
  }
  return false;
}
