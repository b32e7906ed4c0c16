#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/object.h"
#include "base/ordered_map.h"
#include "framework/log/trace_handlers.h"
#include "platform/replaceable.h"

/// The only code that faces a crash-report service. The desktop has none: it takes everything and sends nothing.
class CrashlyticsPlugin : public Replaceable<CrashlyticsPlugin> {
 public:
  static std::unique_ptr<CrashlyticsPlugin> CreateDefault() { return std::make_unique<CrashlyticsPlugin>(); }
  virtual ~CrashlyticsPlugin() = default;

  /// May be called more than once.
  virtual void Init(bool /*verbose*/) { _isInitialized = true; }
  virtual bool IsInitialized() const { return _isInitialized; }
  virtual void Log(const std::string& /*line*/) {}
  virtual void LogException(const std::string& /*fullText*/) {}
  virtual void SetCustomKey(const std::string& /*key*/, const std::string& /*value*/) {}
  virtual void SetUserId(const std::string& /*id*/) {}

 private:
  bool _isInitialized = false;
};

/// The keys that travel with a crash report.
struct ExtendedInfo {
  /// Turns the producers into plain values; one that fails is logged and left out.
  ExtendedInfo ApplyMainThreadKeys() const;

  OrderedMap<std::string, std::string> IndependentKeyValues = {};
  OrderedMap<std::string, std::function<std::string()>> MainThreadKeyValues = {};
};

/// Passes each call to several loggers.
class CrashLogger final : public IExtendedLogger {
 public:
  explicit CrashLogger(std::vector<std::shared_ptr<IExtendedLogger>> loggers) : _loggers(std::move(loggers)) {}

  void TraceMessage(LogType type, std::string_view message) override;
  void TraceException(const std::exception& error, bool important) override;

  /// The first of that type, or null.
  template <class T>
  T* GetLogger() const {
    for (const auto& logger : _loggers) {
      if (auto* typed = dynamic_cast<T*>(logger.get())) return typed;
    }
    return nullptr;
  }

 private:
  std::vector<std::shared_ptr<IExtendedLogger>> _loggers;
};

/// Queues what any thread logs, and hands a few entries a frame to the plugin on the main thread.
class CrashlyticsLogger : public Object, public IExtendedLogger {
 public:
  static constexpr size_t MaxQueued = 10240;

  /// Without a filter, every type passes. `userIdKey` is never sent as a custom key.
  CrashlyticsLogger(std::optional<std::set<LogType>> traceFilter, bool recordOnlyImportantExceptions,
                    int maxCallsPerFrame, std::string userIdKey, bool verbose);

  void Init(bool verbose) { CrashlyticsPlugin::Current().Init(verbose); }
  void TraceMessage(LogType type, std::string_view message) override;
  void TraceException(const std::exception& error, bool important) override;
  void ForceProcessOnMainThread();
  void RefreshInfo(const ExtendedInfo& info) const;

 protected:
  /// Called on the thread that logs.
  virtual ExtendedInfo UpdateInfo() { return {}; }

 private:
  struct Entry {
    LogType Type;
    /// The message, or the exception's full text.
    std::string Text;
    bool IsException;
    ExtendedInfo Info;
  };

  ExtendedInfo GatherInfo();
  void Enqueue(Entry entry);
  std::optional<Entry> Dequeue();
  void Send(const Entry& entry) const;
  void SetCustomKey(const std::string& key, const std::string& value) const;

  const std::optional<std::set<LogType>> _traceFilter;
  const bool _recordOnlyImportantExceptions;
  const int _maxCallsPerFrame;
  const std::string _userIdKey;
  const std::thread::id _mainThread = std::this_thread::get_id();
  std::atomic<bool> _isInfoUpdateHappens = false;
  std::mutex _lock;
  std::deque<Entry> _notificationQueue;
};
