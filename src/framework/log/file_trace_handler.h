#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "framework/log/trace_handlers.h"

/// Writes one log file in the data folder. Plain messages are gathered, and written every few seconds or before
/// anything more serious. Once initialised it is kept until the game ends, even when another handler replaces it.
class FileTraceHandler final : public ITraceHandler, public std::enable_shared_from_this<FileTraceHandler> {
 public:
  FileTraceHandler(LogTagUtility tags, std::string version);

  void Init() override;
  void Trace(int tag, LogType type, LogContext context, std::string_view message) override;
  void TraceException(const std::exception& error, bool important) override;
  std::string ToString() const override { return "FileLogger"; }

  const std::string& FilePath() const { return _path; }
  void TryToWriteAll() { Append({}, true); }
  void DeInit() { Append(MarkerLine("END SESSION"), true); }

 private:
  DateTime Now() const;
  std::string MarkerLine(std::string_view text) const;
  void Append(std::string_view lines, bool flush);

  LogTagUtility _tags;
  std::string _version;
  std::string _path;
  /// The game's clock belongs to the main thread, so lines are stamped from this moment on.
  DateTime _startTime;
  TimeSpan _startMonotonic;
  std::mutex _mutex;
  std::string _pending;
  bool _hasFailed = false;
};
