/*
 * Keeps typed values in memory and mirrors them to a SQLite table. Opening loads the whole table
 * into a map; reads and writes then touch the map alone, while writes note the keys they change.
 * `Flush` commits just those keys in one transaction, a noted key without a value being a
 * deletion. A damaged file is moved away and the store starts empty; a file that cannot be read
 * for another reason stays put, and saving to it is refused.
 */
#include "platform/key_value_store.h"

#include <limits>

#include "base/console.h"
#include "base/singleton.h"
#include "platform/data_folder.h"
#include "platform/database.h"
#include "platform/file_system.h"

namespace {

struct PreferencesFile {
  KeyValueStore Store{DataFolder::PathOf("preferences.db")};
  // Not every writer flushes, and a setting should outlive an orderly exit.
  ~PreferencesFile() { Store.Flush(); }
};

// Unlike the preferences, this store is not flushed on destruction, so its writers must call
// `Flush`.
struct ProfileFile {
  KeyValueStore Store{DataFolder::PathOf("Engine/.data_cache.bin"), true};
};

/// Another program's database in the store's place is as good as damaged: its own tables hold none of our values,
/// and writing ours beside them would hide that the player's were lost.
void CheckIsStore(Database& database, const std::string& path) {
  std::vector<std::string> columns;
  for (const SqlRow& row : database.Query("PRAGMA table_info(entries)")) columns.push_back(row[1].Text());
  const bool hasOthers = database
                             .QueryRow(
                                 "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT IN ('entries') "
                                 "AND name NOT LIKE 'sqlite_%'")
                             .has_value();
  // A new file has no `entries` table and so no columns, which passes; the table is created
  // afterwards.
  const bool isOurs = columns.empty() || columns == std::vector<std::string>{"key", "value"};
  if (hasOthers || !isOurs) throw DatabaseException("'" + path + "' is another program's database", true);
}

std::unique_ptr<Database> OpenDatabase(const std::string& path, bool survivesPowerCut) {
  auto database =
      std::make_unique<Database>(path, survivesPowerCut ? Database::Durability::PowerCut : Database::Durability::Crash);
  // Checked before the script runs, or our table would be added to another program's file.
  CheckIsStore(*database, path);
  // `value` has no declared type, so SQLite converts nothing and `Load` can tell integers, reals
  // and texts apart.
  database->ExecuteScript("CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY, value)");
  return database;
}

/// The name that `Database::SetAside` will give.
std::string AsideName(const std::string& path) {
  std::string copy = path + ".damaged";
  for (int number = 2; FileSystem::Current().FileExists(copy); ++number)
    copy = path + ".damaged" + std::to_string(number);
  return copy;
}

}  // namespace

KeyValueStore& KeyValueStore::Preferences() { return Global<PreferencesFile>().Store; }

KeyValueStore& KeyValueStore::Profile() { return Global<ProfileFile>().Store; }

KeyValueStore::KeyValueStore(std::string path, bool survivesPowerCut)
    : _path(std::move(path)), _survivesPowerCut(survivesPowerCut) {
  // A missing file is not created here; the first write does that.
  if (_path.empty() || !FileSystem::Current().FileExists(_path)) return;
  try {
    Load();
  } catch (const DatabaseException& error) {
    // `Load` may fail after opening, and the file should be closed before it is renamed.
    _database.reset();
    // Worked out before the rename, since afterwards the name would be taken and the next number
    // would come back.
    const std::string aside = AsideName(_path);
    _isUnread = !(error.IsCorrupt() && Guarded([this] { Database::SetAside(_path); }));
    if (!_isUnread) _setAsideAs = aside;
    // A damaged file is set aside and the store starts empty, which is no fault of this run; one out of reach is.
    Console::Write(
        _isUnread ? Severity::Error : Severity::Warning,
        std::string(_isUnread ? "Cannot read " : "Set aside a damaged store and started anew: ") + error.what());
  }
}

KeyValueStore::~KeyValueStore() = default;

template <class T>
const T* KeyValueStore::Find(std::string_view key) const {
  const auto found = _values.find(key);
  return found == _values.end() ? nullptr : std::get_if<T>(&found->second);
}

int KeyValueStore::GetInt(std::string_view key, int fallback) const {
  const int* value = Find<int>(key);
  return value ? *value : fallback;
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) const {
  const float* value = Find<float>(key);
  return value ? *value : fallback;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
  const std::string* value = Find<std::string>(key);
  return value ? *value : std::string(fallback);
}

void KeyValueStore::Set(std::string_view key, Value value) {
  const auto [entry, isNew] = _values.try_emplace(std::string(key));
  // A new entry starts as the integer 0, so without the `isNew` test setting 0 under a new key
  // would look unchanged and not be saved.
  if (!isNew && entry->second == value) return;
  entry->second = std::move(value);
  _changed.emplace(key);
}

void KeyValueStore::DeleteKey(std::string_view key) {
  const auto found = _values.find(key);
  if (found == _values.end()) return;
  _changed.emplace(key);
  _values.erase(found);
}

void KeyValueStore::DeleteAll() {
  // Noted before the map is cleared; keys deleted earlier but not yet flushed stay noted too.
  for (const auto& [key, value] : _values) _changed.insert(key);
  _values.clear();
}

bool KeyValueStore::Flush() {
  try {
    if (!_path.empty() && !_changed.empty()) WriteChanges();
    // Reached only when nothing was thrown, so failed changes stay noted for the next call.
    _changed.clear();
    return true;
  } catch (const IOException& error) {
    Console::Error(std::string("Cannot save ") + error.what());
    return false;
  }
}

void KeyValueStore::Load() {
  _database = OpenDatabase(_path, _survivesPowerCut);
  for (const SqlRow& row : _database->Query("SELECT key, value FROM entries")) {
    const SqlValue& cell = row[1];
    Value& value = _values[row[0].Text()];
    if (std::holds_alternative<int64_t>(cell)) {
      value = static_cast<int>(cell.Integer());
    } else if (std::holds_alternative<std::string>(cell)) {
      value = cell.Text();
    } else {
      // SQLite stores a NaN as NULL.
      value = cell.IsNull() ? std::numeric_limits<float>::quiet_NaN() : static_cast<float>(cell.Real());
    }
  }
}

void KeyValueStore::WriteChanges() {
  if (_isUnread) throw IOException("'" + _path + "': it could not be read, and is left as it is");
  // Still closed when the file was missing at the start or was set aside.
  if (!_database) _database = OpenDatabase(_path, _survivesPowerCut);
  _database->Transaction([this] {
    for (const std::string& key : _changed) {
      if (const auto found = _values.find(key); found != _values.end()) {
        const SqlValue cell = std::visit([](const auto& value) { return SqlValue(value); }, found->second);
        _database->Execute("INSERT OR REPLACE INTO entries VALUES (?, ?)", {key, cell});
      } else {
        _database->Execute("DELETE FROM entries WHERE key = ?", {key});
      }
    }
  });
  // Skipped when the transaction throws, so a failed try is not counted.
  ++_writes;
}
