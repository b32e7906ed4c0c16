#pragma once

#include <cstdint>
#include <string_view>

struct sqlite3_vfs;

/// A test's hand on the process: it numbers every change that a store makes to the disk (each write, truncation,
/// creation, rename and deletion of a file, SQLite's pages and journals included) and can end the process just
/// before a chosen one, as `kill -9` would: nothing flushed, no destructor run. A crash test walks that number over
/// every write of a path and checks what a restart makes of each state. Off unless a test or an option starts it.
namespace CrashPoints {

/// Numbers writes from now on. `killAt` > 0 ends the process just before the write of that number, so that the
/// disk holds exactly the writes before it. `report` logs each write with its number to standard error.
void Start(int64_t killAt, bool report);
/// Stops numbering and forgets the count.
void Stop();
bool IsOn();
/// The writes numbered since `Start`.
int64_t Count();

/// Called by the file layer just before it changes the disk: `what` names the change, `path` the file.
void BeforeWrite(std::string_view what, std::string_view path);

/// The SQLite file layer that numbers the writes of every database opened through it: the system's own, wrapped.
/// Registered at the first call.
sqlite3_vfs* SqliteFiles();

}  // namespace CrashPoints
