/*
 * Puts the static log behind an interface, with one implementation that forwards and one that
 * discards, and adds a stopwatch for long routines. The format helpers build the text and pass it
 * to the virtual method of the same severity, so an implementation supplies just three methods.
 */
#pragma once

#include <string>
#include <string_view>

#include "base/date_time.h"
#include "framework/log/log.h"

/// A log that can be handed to a component, and exchanged in a test.
class ILogger {
 public:
  virtual ~ILogger() = default;
  virtual void Trace(int tag, std::string_view message) = 0;
  virtual void TraceWarning(int tag, std::string_view message) = 0;
  virtual void TraceError(int tag, std::string_view message) = 0;

  // Not virtual, as templates can't be. The text is formatted even when the implementation
  // discards it.
  template <class... Args>
  void TraceFormat(int tag, std::string_view format, const Args&... args) {
    Trace(tag, Format(format, args...));
  }
  template <class... Args>
  void TraceWarningFormat(int tag, std::string_view format, const Args&... args) {
    TraceWarning(tag, Format(format, args...));
  }
  template <class... Args>
  void TraceErrorFormat(int tag, std::string_view format, const Args&... args) {
    TraceError(tag, Format(format, args...));
  }
};

/// Forwards to `Log`.
class EngineLogger final : public ILogger {
 public:
  // Plain messages and warnings vanish here unless the build is verbose; errors go on in either
  // build.
  void Trace(int tag, std::string_view message) override { Log::Trace(tag, message); }
  void TraceWarning(int tag, std::string_view message) override { Log::TraceWarning(tag, message); }
  void TraceError(int tag, std::string_view message) override { Log::TraceError(tag, message); }
};

/// Discards everything.
class ConsoleLogger final : public ILogger {
 public:
  void Trace(int, std::string_view) override {}
  void TraceWarning(int, std::string_view) override {}
  void TraceError(int, std::string_view) override {}
};

/// Times the steps of a long routine; only a verbose build reports them.
class DeltaTimeLogger {
 public:
  explicit DeltaTimeLogger(std::string title = {}) : _title(std::move(title)) {}

  // Checks at 30 ms and 50 ms after construction report 30 and 30, then 20 and 50.
  void Check(std::string_view text) {
    const TimeSpan now = Clock::Monotonic();
    ++_checkCount;
    Log::TraceFormat(LogTag::Common, "{0} #{1} {2}: {3:F0} ms, {4:F0} ms in all", _title, _checkCount, text,
                     (now - _check).TotalMilliseconds(), (now - _start).TotalMilliseconds());
    // Uses the time read at the top, so the cost of logging counts towards the next step.
    _check = now;
  }

 private:
  std::string _title;
  // Must be declared before `_check`, which is initialized from it.
  TimeSpan _start = Clock::Monotonic();
  TimeSpan _check = _start;
  int _checkCount = 0;
};
