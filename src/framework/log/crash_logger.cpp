/*
 * Fans log calls out to several loggers, and carries entries from the threads that log to the
 * crash-report plugin on the main thread. Tracing filters the call, attaches the report keys and
 * queues the entry under a lock. An Update callback then takes out a limited number per frame and
 * sends them. Entries wait in the queue until the plugin reports that it is initialized.
 */
#include "framework/log/crash_logger.h"

#include "base/console.h"
#include "engine/scene/frame_loop.h"
#include "framework/exceptions.h"

// The result holds no producers, so it can be read later without running code bound to the main
// thread.
ExtendedInfo ExtendedInfo::ApplyMainThreadKeys() const {
  ExtendedInfo applied{IndependentKeyValues};
  for (const auto& [key, producer] : MainThreadKeyValues) {
    Guarded([&] { applied.IndependentKeyValues.Add(key, producer()); });
  }
  return applied;
}

void CrashLogger::TraceMessage(LogType type, std::string_view message) {
  for (const auto& logger : _loggers) logger->TraceMessage(type, message);
}

void CrashLogger::TraceException(const std::exception& error, bool important) {
  for (const auto& logger : _loggers) logger->TraceException(error, important);
}

CrashlyticsLogger::CrashlyticsLogger(std::optional<std::set<LogType>> traceFilter, bool recordOnlyImportantExceptions,
                                     int maxCallsPerFrame, std::string userIdKey, bool verbose)
    : _traceFilter(std::move(traceFilter)),
      _recordOnlyImportantExceptions(recordOnlyImportantExceptions),
      _maxCallsPerFrame(maxCallsPerFrame),
      _userIdKey(std::move(userIdKey)) {
  // Not through the engine context: the first error may be logged at a moment when no scene object can be made.
  FrameLoop::On(FramePhase::Update).Add(this, &CrashlyticsLogger::ForceProcessOnMainThread);
  // The constructor must run on the main thread, because `_mainThread` records whichever thread
  // builds the object.
  Init(verbose);
}

void CrashlyticsLogger::TraceMessage(LogType type, std::string_view message) {
  if (!_traceFilter || _traceFilter->contains(type)) Enqueue({type, std::string(message), false, GatherInfo()});
}

void CrashlyticsLogger::TraceException(const std::exception& error, bool important) {
  if (important || !_recordOnlyImportantExceptions) Enqueue({LogType::Log, FullText(error), true, GatherInfo()});
}

void CrashlyticsLogger::ForceProcessOnMainThread() {
  if (!CrashlyticsPlugin::Current().IsInitialized()) return;
  for (int i = 0; i < _maxCallsPerFrame; ++i) {
    const std::optional<Entry> entry = Dequeue();
    if (!entry) return;
    // An empty entry is dropped but still uses up a turn. With a limit of 3, ten queued entries
    // take four frames: 3, 3, 3 and 1.
    if (!entry->Text.empty()) Send(*entry);
  }
}

void CrashlyticsLogger::RefreshInfo(const ExtendedInfo& info) const {
  for (const auto& [key, value] : info.IndependentKeyValues) Guarded([&] { SetCustomKey(key, value); });
  for (const auto& [key, producer] : info.MainThreadKeyValues) Guarded([&] { SetCustomKey(key, producer()); });
}

ExtendedInfo CrashlyticsLogger::GatherInfo() {
  ExtendedInfo info;
  // What is logged while the information is gathered carries none, or this would never end.
  if (_isInfoUpdateHappens.exchange(true)) return info;
  Guarded([&] {
    // Elsewhere, or before the plugin is ready, the producers stay in the entry and run in
    // `RefreshInfo` when it is sent.
    const bool canProduceNow =
        std::this_thread::get_id() == _mainThread && CrashlyticsPlugin::Current().IsInitialized();
    info = canProduceNow ? UpdateInfo().ApplyMainThreadKeys() : UpdateInfo();
  });
  _isInfoUpdateHappens = false;
  return info;
}

void CrashlyticsLogger::Enqueue(Entry entry) {
  {
    const std::scoped_lock lock(_lock);
    // A full queue keeps its older entries and drops the new one. The console is written to after
    // the lock is released, since this mutex can't be taken twice by one thread.
    if (_notificationQueue.size() < MaxQueued) return _notificationQueue.push_back(std::move(entry));
  }
  Console::Error("Failed to enqueue last message, queue is full.");
}

std::optional<CrashlyticsLogger::Entry> CrashlyticsLogger::Dequeue() {
  const std::scoped_lock lock(_lock);
  if (_notificationQueue.empty()) return std::nullopt;
  Entry entry = std::move(_notificationQueue.front());
  _notificationQueue.pop_front();
  return entry;
}

void CrashlyticsLogger::Send(const Entry& entry) const {
  CrashlyticsPlugin& plugin = CrashlyticsPlugin::Current();
  // An exception's text also goes into the plugin's log, ahead of the keys and the exception
  // record.
  if (entry.IsException) plugin.Log(entry.Text);
  RefreshInfo(entry.Info);
  if (entry.IsException) {
    plugin.LogException(entry.Text);
  } else {
    plugin.Log(Format("{0}: {1}", entry.Type, entry.Text));
  }
}

void CrashlyticsLogger::SetCustomKey(const std::string& key, const std::string& value) const {
  if (!key.empty() && key != _userIdKey) CrashlyticsPlugin::Current().SetCustomKey(key, value);
}
