#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/exception.h"

struct sqlite3;

/// A statement that failed, or a database that could not be opened.
class DatabaseException : public IOException {
 public:
  DatabaseException(std::string message, bool isCorrupt) : IOException(std::move(message)), _isCorrupt(isCorrupt) {}

  /// The file is damaged or is no database, as opposed to being out of reach for now.
  bool IsCorrupt() const { return _isCorrupt; }

 private:
  bool _isCorrupt;
};

/// One cell, or one argument of a statement.
struct SqlValue : std::variant<std::monostate, int64_t, double, std::string> {
  using variant::variant;

  bool IsNull() const { return index() == 0; }
  /// These answer 0 or the empty text for a cell of another kind.
  int64_t Integer() const;
  double Real() const;
  std::string Text() const;
};

using SqlRow = std::vector<SqlValue>;

/// An SQLite file that only its owner can read. Values reach a statement through its `?` marks only.
class Database {
 public:
  enum class Durability {
    /// A commit survives the end of the process, and costs no wait for the disk.
    Crash,
    /// A commit survives a power cut too.
    PowerCut,
  };
  using Arguments = std::initializer_list<SqlValue>;

  /// Renames a damaged file to "<path>.damaged", so that a new one can start and the old is not lost.
  static void SetAside(const std::string& path);

  /// An empty path gives a database in memory.
  explicit Database(const std::string& path, Durability durability = Durability::Crash);
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database();

  /// Runs one statement and returns the number of rows it changed.
  int Execute(std::string_view sql, Arguments arguments = {});
  /// Runs several statements that take no arguments, such as a schema.
  void ExecuteScript(const std::string& sql);
  std::vector<SqlRow> Query(std::string_view sql, Arguments arguments = {});
  std::optional<SqlRow> QueryRow(std::string_view sql, Arguments arguments = {});
  /// Commits all that `body` did, or nothing of it when it throws.
  void Transaction(const std::function<void()>& body);

 private:
  void Check(int code) const;

  std::string _path;
  sqlite3* _connection = nullptr;
};
