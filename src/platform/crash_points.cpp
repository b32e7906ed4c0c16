#include "platform/crash_points.h"

#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <string>

namespace {

std::atomic<bool> isOn = false;
std::atomic<int64_t> count = 0;
std::atomic<int64_t> killAt = 0;
std::atomic<bool> isReporting = false;

/// Only what a signal handler may call: the process is about to end and nothing else of it can be trusted.
void WriteToErrors(std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(STDERR_FILENO, text.data(), text.size());
    if (written <= 0) return;
    text.remove_prefix(static_cast<size_t>(written));
  }
}

// The wrapper of SQLite's own files. Reads, locks and the shared memory of the write-ahead log pass straight
// through; what changes a file (a page written to a database, its journal or its log, a truncation, a journal or
// log deleted) is numbered first. Syncs are not: a kill leaves what was written in the system's cache whether it
// was synced or not, so a kill before a sync finds the same disk as a kill after it.

struct File {
  sqlite3_file Base;
  sqlite3_file* Real;
  /// SQLite keeps the name alive until the file is closed. Null for its temporary files.
  const char* Name;
};

sqlite3_vfs* System() { return static_cast<sqlite3_vfs*>(CrashPoints::SqliteFiles()->pAppData); }

sqlite3_file* RealOf(sqlite3_file* file) { return reinterpret_cast<File*>(file)->Real; }

const char* NameOf(sqlite3_file* file) {
  const char* name = reinterpret_cast<File*>(file)->Name;
  return name ? name : "(temporary)";
}

int Close(sqlite3_file* file) {
  sqlite3_file* real = RealOf(file);
  return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
  return RealOf(file)->pMethods->xRead(RealOf(file), buffer, amount, offset);
}

int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
  CrashPoints::BeforeWrite("sqlite write", NameOf(file));
  return RealOf(file)->pMethods->xWrite(RealOf(file), buffer, amount, offset);
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
  CrashPoints::BeforeWrite("sqlite truncate", NameOf(file));
  return RealOf(file)->pMethods->xTruncate(RealOf(file), size);
}

int Sync(sqlite3_file* file, int flags) { return RealOf(file)->pMethods->xSync(RealOf(file), flags); }

int FileSize(sqlite3_file* file, sqlite3_int64* size) { return RealOf(file)->pMethods->xFileSize(RealOf(file), size); }

int Lock(sqlite3_file* file, int level) { return RealOf(file)->pMethods->xLock(RealOf(file), level); }

int Unlock(sqlite3_file* file, int level) { return RealOf(file)->pMethods->xUnlock(RealOf(file), level); }

int CheckReservedLock(sqlite3_file* file, int* isReserved) {
  return RealOf(file)->pMethods->xCheckReservedLock(RealOf(file), isReserved);
}

int FileControl(sqlite3_file* file, int operation, void* argument) {
  return RealOf(file)->pMethods->xFileControl(RealOf(file), operation, argument);
}

int SectorSize(sqlite3_file* file) { return RealOf(file)->pMethods->xSectorSize(RealOf(file)); }

int DeviceCharacteristics(sqlite3_file* file) { return RealOf(file)->pMethods->xDeviceCharacteristics(RealOf(file)); }

int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory) {
  return RealOf(file)->pMethods->xShmMap(RealOf(file), region, size, extend, memory);
}

int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
  return RealOf(file)->pMethods->xShmLock(RealOf(file), offset, n, flags);
}

void ShmBarrier(sqlite3_file* file) { RealOf(file)->pMethods->xShmBarrier(RealOf(file)); }

int ShmUnmap(sqlite3_file* file, int deleteFlag) { return RealOf(file)->pMethods->xShmUnmap(RealOf(file), deleteFlag); }

int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** pages) {
  return RealOf(file)->pMethods->xFetch(RealOf(file), offset, amount, pages);
}

int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* pages) {
  return RealOf(file)->pMethods->xUnfetch(RealOf(file), offset, pages);
}

const sqlite3_io_methods Methods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  auto* wrapper = reinterpret_cast<File*>(file);
  wrapper->Real = reinterpret_cast<sqlite3_file*>(wrapper + 1);
  wrapper->Name = name;
  wrapper->Base.pMethods = nullptr;
  // Opening makes no change that counts: SQLite writes a new file's first bytes itself.
  const int code = System()->xOpen(System(), name, wrapper->Real, flags, outFlags);
  // A file whose opening failed has no methods, and SQLite then closes none.
  if (wrapper->Real->pMethods) wrapper->Base.pMethods = &Methods;
  return code;
}

int Delete(sqlite3_vfs*, const char* name, int syncFolder) {
  CrashPoints::BeforeWrite("sqlite delete", name);
  return System()->xDelete(System(), name, syncFolder);
}

int Access(sqlite3_vfs*, const char* name, int flags, int* result) {
  return System()->xAccess(System(), name, flags, result);
}

int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return System()->xFullPathname(System(), name, size, out);
}

void* DlOpen(sqlite3_vfs*, const char* name) { return System()->xDlOpen(System(), name); }

void DlError(sqlite3_vfs*, int size, char* message) { System()->xDlError(System(), size, message); }

void (*DlSym(sqlite3_vfs*, void* library, const char* symbol))(void) {
  return System()->xDlSym(System(), library, symbol);
}

void DlClose(sqlite3_vfs*, void* library) { System()->xDlClose(System(), library); }

int Randomness(sqlite3_vfs*, int size, char* out) { return System()->xRandomness(System(), size, out); }

int Sleep(sqlite3_vfs*, int microseconds) { return System()->xSleep(System(), microseconds); }

int CurrentTime(sqlite3_vfs*, double* time) { return System()->xCurrentTime(System(), time); }

int GetLastError(sqlite3_vfs*, int size, char* message) { return System()->xGetLastError(System(), size, message); }

int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* time) { return System()->xCurrentTimeInt64(System(), time); }

sqlite3_vfs MakeFiles() {
  sqlite3_vfs* system = sqlite3_vfs_find(nullptr);
  return {
      .iVersion = 2,
      .szOsFile = static_cast<int>(sizeof(File)) + system->szOsFile,
      .mxPathname = system->mxPathname,
      .pNext = nullptr,
      .zName = "crash_points",
      .pAppData = system,
      .xOpen = Open,
      .xDelete = Delete,
      .xAccess = Access,
      .xFullPathname = FullPathname,
      .xDlOpen = DlOpen,
      .xDlError = DlError,
      .xDlSym = DlSym,
      .xDlClose = DlClose,
      .xRandomness = Randomness,
      .xSleep = Sleep,
      .xCurrentTime = CurrentTime,
      .xGetLastError = GetLastError,
      .xCurrentTimeInt64 = CurrentTimeInt64,
  };
}

}  // namespace

void CrashPoints::Start(int64_t killAtWrite, bool report) {
  count = 0;
  killAt = killAtWrite;
  isReporting = report;
  isOn = true;
}

void CrashPoints::Stop() {
  isOn = false;
  count = 0;
  killAt = 0;
  isReporting = false;
}

bool CrashPoints::IsOn() { return isOn; }

int64_t CrashPoints::Count() { return count; }

void CrashPoints::BeforeWrite(std::string_view what, std::string_view path) {
  if (!isOn) return;
  const int64_t number = ++count;
  const bool isLast = number == killAt;
  if (isReporting || isLast) {
    const std::string line = std::string(isLast ? "Killed before write " : "Write ") + std::to_string(number) + ": " +
                             std::string(what) + " " + std::string(path) + "\n";
    WriteToErrors(line);
  }
  if (isLast) {
    // As `kill -9`: no handler, no flushing, no destructors, and the parent sees the signal.
    kill(getpid(), SIGKILL);
    _exit(128 + SIGKILL);
  }
}

sqlite3_vfs* CrashPoints::SqliteFiles() {
  // Registered once, and never as the default: only a database opened while numbering asks for it by name.
  static sqlite3_vfs files = MakeFiles();
  [[maybe_unused]] static const int registered = sqlite3_vfs_register(&files, 0);
  return &files;
}
