/*
 * Runs SQL on one SQLite connection and turns error codes into `DatabaseException`. `Execute` and
 * `QueryRow` build on `Query`, which prepares, binds, steps and finalizes one statement; scripts
 * and transaction commands go through `ExecuteScript`. The connection lives exactly as long as the
 * object.
 */
#include "platform/database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <memory>

#include "platform/crash_points.h"
#include "platform/file_system.h"

namespace {

constexpr int BusyTimeoutMs = 2000;

// Indexes start at 1. Text is bound without a copy, so the value must outlive the statement's run;
// in `Query` the caller's arguments do.
int Bind(sqlite3_stmt* statement, int index, const SqlValue& value) {
  if (const auto* integer = std::get_if<int64_t>(&value)) return sqlite3_bind_int64(statement, index, *integer);
  if (const auto* real = std::get_if<double>(&value)) return sqlite3_bind_double(statement, index, *real);
  if (const auto* text = std::get_if<std::string>(&value)) {
    return sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  return sqlite3_bind_null(statement, index);
}

SqlValue Column(sqlite3_stmt* statement, int index) {
  switch (sqlite3_column_type(statement, index)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return static_cast<int64_t>(sqlite3_column_int64(statement, index));
    case SQLITE_FLOAT: return sqlite3_column_double(statement, index);
    default: {
      // Text and blobs both become strings of the stored length, zero bytes included. An empty
      // blob gives a null pointer, which must not reach the string constructor.
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, index));
      return bytes ? std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(statement, index))) : std::string();
    }
  }
}

/// SQLite would create the file readable by all. Its journals take the mode of the file.
void CreateForOwnerOnly(const std::string& path) {
  FileSystem& files = FileSystem::Current();
  if (files.FileExists(path)) return;
  files.MakeFolder(Path::Folder(path));
  CrashPoints::BeforeWrite("create", path);
  // A failure is not reported here: the connection is opened without the create flag, so a file
  // that is still missing fails there.
  if (const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600); file >= 0) close(file);
}

}  // namespace

int64_t SqlValue::Integer() const {
  const auto* integer = std::get_if<int64_t>(this);
  return integer ? *integer : 0;
}

// A whole number reads as a real, so 3 gives 3.0; null and text give 0.
double SqlValue::Real() const {
  const auto* real = std::get_if<double>(this);
  return real ? *real : static_cast<double>(Integer());
}

std::string SqlValue::Text() const {
  const auto* text = std::get_if<std::string>(this);
  return text ? *text : std::string();
}

void Database::SetAside(const std::string& path) {
  FileSystem& files = FileSystem::Current();
  std::string copy = path + ".damaged";
  // The first free name wins: `x.damaged`, then `x.damaged2`, `x.damaged3`.
  for (int number = 2; files.FileExists(copy); ++number) copy = path + ".damaged" + std::to_string(number);
  // The side files move too, since a journal left behind could be applied to a new database at
  // this path. The main file goes last: only its copy marks a name as taken, so a call cut short
  // before that picks the same name again.
  for (const char* suffix : {"-wal", "-shm", "-journal", ""}) {
    if (files.FileExists(path + suffix)) files.Rename(path + suffix, copy + suffix);
  }
}

Database::Database(const std::string& path, Durability durability) : _path(path.empty() ? ":memory:" : path) {
  if (!path.empty()) CreateForOwnerOnly(path);
  try {
    // A crash test numbers this database's writes too.
    const char* files = CrashPoints::IsOn() ? CrashPoints::SqliteFiles()->zName : nullptr;
    Check(sqlite3_open_v2(_path.c_str(), &_connection, SQLITE_OPEN_READWRITE, files));
    sqlite3_busy_timeout(_connection, BusyTimeoutMs);
    // With the write-ahead log and NORMAL, a commit survives the end of the process, but a power
    // cut may undo the latest ones. FULL syncs at each commit.
    ExecuteScript(durability == Durability::Crash ? "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL"
                                                  : "PRAGMA synchronous = FULL");
  } catch (...) {
    // The destructor does not run when a constructor throws. SQLite usually hands out a connection
    // even when opening fails, and it must be closed.
    sqlite3_close(_connection);
    throw;
  }
}

Database::~Database() { sqlite3_close(_connection); }

int Database::Execute(std::string_view sql, Arguments arguments) {
  Query(sql, arguments);
  // Counts rows of the latest INSERT, UPDATE or DELETE; another kind of statement leaves the
  // earlier number standing.
  return sqlite3_changes(_connection);
}

void Database::ExecuteScript(const std::string& sql) {
  Check(sqlite3_exec(_connection, sql.c_str(), nullptr, nullptr, nullptr));
}

// Runs only the first statement in `sql`. Parameters without an argument stay null, and surplus
// arguments throw.
std::vector<SqlRow> Database::Query(std::string_view sql, Arguments arguments) {
  sqlite3_stmt* statement = nullptr;
  Check(sqlite3_prepare_v2(_connection, sql.data(), static_cast<int>(sql.size()), &statement, nullptr));
  const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> owner(statement, sqlite3_finalize);
  int index = 0;
  for (const SqlValue& argument : arguments) Check(Bind(statement, ++index, argument));

  std::vector<SqlRow> rows;
  int code = 0;
  while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
    SqlRow& row = rows.emplace_back();
    for (int i = 0; i < sqlite3_column_count(statement); ++i) row.push_back(Column(statement, i));
  }
  Check(code);
  return rows;
}

std::optional<SqlRow> Database::QueryRow(std::string_view sql, Arguments arguments) {
  std::vector<SqlRow> rows = Query(sql, arguments);
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

void Database::Transaction(const std::function<void()>& body) {
  // Takes the write lock at the start, so waiting for another writer happens here, for about two
  // seconds at most, and not halfway through the body. Calls do not nest: an inner BEGIN throws.
  ExecuteScript("BEGIN IMMEDIATE");
  try {
    body();
    ExecuteScript("COMMIT");
  } catch (...) {
    // The result is ignored, because SQLite may have rolled back already and a second error would
    // hide the first.
    sqlite3_exec(_connection, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

// The message describes the connection's latest call, so check a code before making another. The
// flag passed on is true only when SQLite finds the file corrupt or not a database.
void Database::Check(int code) const {
  if (code == SQLITE_OK || code == SQLITE_DONE) return;
  throw DatabaseException("'" + _path + "': " + sqlite3_errmsg(_connection),
                          code == SQLITE_CORRUPT || code == SQLITE_NOTADB);
}
