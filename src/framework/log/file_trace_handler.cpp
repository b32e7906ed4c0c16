/*
 * Gathers log lines in memory and appends them to a session's file. Callers on any thread add to
 * one buffer under a mutex, and a keeper on the frame loop flushes it when its timer ticks. `Init`
 * writes the start marker and registers the handler with the keeper, whose destructor writes the
 * end marker.
 */
#include "framework/log/file_trace_handler.h"

#include <vector>

#include "base/console.h"
#include "base/singleton.h"
#include "engine/scene/frame_loop.h"
#include "framework/exceptions.h"
#include "framework/time/custom_timer.h"
#include "platform/data_folder.h"
#include "platform/file_system.h"

namespace {

/// Keeps every file handler flushing, and ends their files with the game.
struct FileTraceKeeper final : Object {
  std::vector<std::shared_ptr<FileTraceHandler>> Handlers;
  CustomTimer Timer{3};

  FileTraceKeeper() {
    FrameLoop::On(FramePhase::Update).Add(this, [this] {
      if (!Timer.UnscaledDeltaTick()) return;
      for (const auto& handler : Handlers) handler->TryToWriteAll();
    });
  }
  ~FileTraceKeeper() override {
    for (const auto& handler : Handlers) handler->DeInit();
  }
};

}  // namespace

FileTraceHandler::FileTraceHandler(LogTagUtility tags, std::string version)
    : _tags(std::move(tags)),
      _version(std::move(version)),
      _startTime(Clock::Now()),
      _startMonotonic(Clock::Monotonic()) {
  // The name holds the time of day but no date, and writing appends, so an existing file of that
  // name is continued.
  _path = DataFolder::PathOf(
      Format("QV_Log_{0}_{1}_{2}_{3}.log", _version, _startTime.Hour(), _startTime.Minute(), _startTime.Second()));
}

void FileTraceHandler::Init() {
  Append("\n" + MarkerLine(Format("START SESSION. v{0}", _version)), true);
  // The handler must already be owned by a `shared_ptr`, or `shared_from_this` throws.
  Global<FileTraceKeeper>().Handlers.push_back(shared_from_this());
}

void FileTraceHandler::Trace(int tag, LogType type, LogContext, std::string_view message) {
  // A plain message waits in the buffer; a warning after it flushes both, in order.
  Append(Format("[D:] {0:HH:mm:ss}; [Tg:] {1}; [Tp:] {2}; [M:] {3}\n", Now(), _tags.GetName(tag), type, message),
         type != LogType::Log);
}

void FileTraceHandler::TraceException(const std::exception& error, bool important) {
  Trace(LogTag::Utils, LogType::Exception, {}, Format("Exception (important: {0}): '{1}'", important, FullText(error)));
}

// A session started at 10:00:00 with the monotonic clock at 50 s stamps 10:00:15 when that clock
// reads 65 s.
DateTime FileTraceHandler::Now() const { return _startTime + (Clock::Monotonic() - _startMonotonic); }

std::string FileTraceHandler::MarkerLine(std::string_view text) const {
  return Format("[D:] {0}; [M:] {1}\n", Now(), text);
}

// The lock is held during the write, which keeps batches in order. The buffer is emptied
// beforehand, so a failed batch is not retried and can't pile up. Only the first failure is
// reported, after unlocking.
void FileTraceHandler::Append(std::string_view lines, bool flush) {
  std::unique_lock lock(_mutex);
  _pending += lines;
  if (!flush || _pending.empty()) return;
  try {
    // Not the replaceable one, which belongs to the main thread.
    FileSystem().Append(_path, std::exchange(_pending, {}));
  } catch (const IOException& error) {
    const bool isFirst = !std::exchange(_hasFailed, true);
    lock.unlock();
    if (isFirst) Console::Exception(error);
  }
}
