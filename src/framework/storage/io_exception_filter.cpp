/*
 * Classifies failed writes and keeps them in a process-wide list until it is cleared. `Handle`
 * rethrows the given error to learn its type, records input/output failures as one of two
 * exception types, and returns the new exception to the caller. Another thread can query the list
 * meanwhile, because every access to it takes the same mutex.
 */
#include "framework/storage/io_exception_filter.h"

#include <mutex>
#include <vector>

#include "base/format.h"
#include "base/singleton.h"
#include "framework/storage/file_utils.h"
#include "platform/file_system.h"

namespace {

using Records = std::vector<std::shared_ptr<const WriteFileException>>;

/// A save may fail on a worker thread.
std::mutex recordsMutex;

struct Failures {
  Records All;
};

// Keeps one copy in the list and returns another. The template preserves the concrete type, so a
// disk space failure can still be told apart by `dynamic_cast` or `catch`.
template <class Failure>
std::exception_ptr Record(const Failure& failure) {
  const std::scoped_lock lock(recordsMutex);
  Global<Failures>().All.push_back(std::make_shared<Failure>(failure));
  return std::make_exception_ptr(failure);
}

// Copies the pointers under the lock, so a caller can walk them without holding it, and a `Clear`
// in between doesn't destroy the records being looked at.
Records Snapshot() {
  const std::scoped_lock lock(recordsMutex);
  return Global<Failures>().All;
}

bool IsDiskFull(const IOException& error) {
  const auto* fileError = dynamic_cast<const FileException*>(&error);
  // An `IOException` that is no `FileException` carries no disk-full flag here, so its message is
  // searched instead.
  return (fileError && fileError->IsDiskFull()) ||
         std::string_view(error.what()).find("Disk full") != std::string::npos;
}

}  // namespace

WriteFileException::WriteFileException(std::string_view path, std::string_view reason, const std::exception& inner)
    : WrapperException(Format("Write file at '{0}' failed: {1}", path, reason), inner),
      TargetPath(path),
      TargetFileName(Path::FileName(path)) {}

NotEnoughDiskSpaceException::NotEnoughDiskSpaceException(std::string_view path, int64_t requiredSize,
                                                         const std::exception& inner)
    : WriteFileException(
          path,
          Format("Not enough space to save file ({0} is required). Disk full.", FileUtils::FormatSize(requiredSize, 2)),
          inner),
      RequiredSize(requiredSize) {}

std::exception_ptr IOExceptionFilter::Handle(std::string_view path, int64_t requiredSize,
                                             const std::exception_ptr& error) {
  try {
    // A null error skips the handlers and is returned as null, with nothing recorded.
    if (error) std::rethrow_exception(error);
  } catch (const IOException& failure) {
    // Tested first, as a full disk would otherwise be recorded as a general write failure without
    // the required size.
    if (IsDiskFull(failure)) return Record(NotEnoughDiskSpaceException(path, requiredSize, failure));
    return Record(WriteFileException(path, failure.what(), failure));
  } catch (const std::exception&) {
    // Not a matter of the disk.
  }
  return error;
}

std::shared_ptr<const WriteFileException> IOExceptionFilter::FilterFirst(
    const std::function<bool(const WriteFileException&)>& condition) {
  for (const auto& failure : Snapshot()) {
    // An empty function matches nothing, so the result is then null. The condition runs outside
    // the lock and may itself call `Handle` or `Clear`.
    if (condition && condition(*failure)) return failure;
  }
  return nullptr;
}

void IOExceptionFilter::Clear() {
  const std::scoped_lock lock(recordsMutex);
  Global<Failures>().All.clear();
}
