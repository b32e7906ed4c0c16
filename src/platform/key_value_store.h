#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

class Database;

/// Integers, floats and texts under text keys. Changes stay in memory until `Flush` commits them, all
/// or none. A key that is missing, or holds another kind, reads as the fallback.
class KeyValueStore {
 public:
  /// The small settings of this device.
  static KeyValueStore& Preferences();
  /// The player's profile and ids.
  static KeyValueStore& Profile();

  /// An empty path gives a store in memory. A damaged file is set aside as "<path>.damaged".
  explicit KeyValueStore(std::string path = {}, bool survivesPowerCut = false);
  ~KeyValueStore();

  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  void SetInt(std::string_view key, int value) { Set(key, value); }
  void SetFloat(std::string_view key, float value) { Set(key, value); }
  void SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }
  bool HasKey(std::string_view key) const { return _values.contains(key); }
  void DeleteKey(std::string_view key);
  void DeleteAll();

  /// On failure: logs why, leaves the file as it was, keeps the changes for the next try and answers false.
  bool Flush();
  /// Where the store is kept; empty for one in memory.
  const std::string& FilePath() const { return _path; }
  /// The file that a damaged or foreign store was renamed to as this one opened; empty when none was.
  const std::string& SetAsideAs() const { return _setAsideAs; }
  /// How many times changes were written to the file: what belongs together must come in one.
  int64_t Writes() const { return _writes; }

 private:
  using Value = std::variant<int, float, std::string>;

  template <class T>
  const T* Find(std::string_view key) const;
  void Set(std::string_view key, Value value);
  void Load();
  void WriteChanges();

  std::string _path;
  bool _survivesPowerCut;
  std::unique_ptr<Database> _database;
  std::map<std::string, Value, std::less<>> _values;
  std::set<std::string, std::less<>> _changed;
  /// The file exists but was out of reach, so writing would replace data that nobody has seen.
  bool _isUnread = false;
  int64_t _writes = 0;
  std::string _setAsideAs;
};
