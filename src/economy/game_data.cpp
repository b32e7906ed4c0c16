/*
 * Turns a JSON document into typed rows and answers look-ups by schema and key. Kinds register
 * their makers first; `Load` then builds a table for each registered kind that the document holds,
 * and appends them as a new set. Look-ups read the newest set through `LoadedLibrary`, which
 * brings in the built-in tables when there is none. Older sets are kept, so each load adds to the
 * memory in use.
 */
#include "economy/game_data.h"

#include <map>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "base/format.h"
#include "base/json.h"
#include "base/singleton.h"
#include "base/subject.h"
#include "economy/data_load.h"

namespace GameData {
namespace {

struct Table {
  // Held by pointer, so that neither a growing vector nor a moved table shifts a row or the key
  // text that `byKey` views.
  std::vector<std::unique_ptr<Row>> rows;
  /// The keys are those inside the rows.
  std::unordered_map<std::string_view, const Row*> byKey;
};

using TableSet = std::unordered_map<std::string_view, Table>;

struct Library {
  /// The last is in force. The others stay, since callers keep their rows.
  std::vector<TableSet> sets;
  int generation = 0;
  Subject<> loaded;
};

// A static inside the function exists as soon as the first `Kind` registers, whatever the order in
// which files are initialised. The schema texts are only viewed, so they must outlive the map.
std::map<std::string_view, Untyped::Maker>& Kinds() {
  static std::map<std::string_view, Untyped::Maker> kinds;
  return kinds;
}

Library& LoadedLibrary() {
  Library& library = Global<Library>();
  if (library.sets.empty()) DataLoad::InitFromResources();
  // When the built-in tables fail too, an empty set goes in: `back()` needs one, and later
  // look-ups do not try to load again. `Load` takes the library directly, or this would call
  // itself.
  if (library.sets.empty()) library.sets.emplace_back();
  return library;
}

const Table* FindTable(std::string_view schema) {
  const TableSet& set = LoadedLibrary().sets.back();
  const auto found = set.find(schema);
  return found == set.end() ? nullptr : &found->second;
}

std::string KeyOf(const JsonValue& record) {
  const auto key = record.find("Key");
  if (key == record.end()) throw JsonException("A row has no Key.");
  return FromJsonValue<std::string>(*key);
}

Table ReadTable(std::string_view schema, const JsonValue& records, Untyped::Maker make) {
  if (!records.is_array()) throw JsonException(Format("The table {0} is not a list of rows.", schema));
  Table table;
  table.byKey.reserve(records.size());
  for (const JsonValue& record : records) {
    Row& row = *table.rows.emplace_back(make());
    try {
      row.Key = KeyOf(record);
      ReadJsonValue(record, FieldRefOf(row));
      // The map views `row.Key`, so the key must be set before this and never change afterwards.
      if (!table.byKey.emplace(row.Key, &row).second) throw JsonException("The key is used twice.");
    } catch (const FormatException& error) {
      // A second row with key 12 in the table Quest is reported as "Quest_12: The key is used
      // twice."; a row without a key shows nothing after the underscore.
      throw JsonException(Format("{0}_{1}: {2}", schema, row.Key, error.what()));
    }
  }
  return table;
}

}  // namespace

// The first maker registered for a schema stays; a later one is ignored.
void Untyped::Register(std::string_view schema, Maker make) { Kinds().emplace(schema, make); }

std::unique_ptr<Row> Untyped::Make(std::string_view schema) {
  const auto kind = Kinds().find(schema);
  return kind == Kinds().end() ? nullptr : kind->second();
}

const Row* Untyped::Find(std::string_view schema, std::string_view key) {
  const Table* table = FindTable(schema);
  if (!table) return nullptr;
  const auto found = table->byKey.find(key);
  return found == table->byKey.end() ? nullptr : found->second;
}

// 12 is looked up as "12", so a key written "012" is found only by its text.
const Row* Untyped::Find(std::string_view schema, int key) { return Find(schema, std::to_string(key)); }

std::span<const std::unique_ptr<Row>> Untyped::All(std::string_view schema) {
  const Table* table = FindTable(schema);
  return table ? std::span(table->rows) : std::span<const std::unique_ptr<Row>>();
}

void Load(std::string_view json) {
  const JsonValue document = ParseJson(json);
  // Built completely before the library is touched, so that an exception leaves the former set in
  // force.
  TableSet set;
  // Kinds that only a newer build knows are passed over.
  for (const auto& [schema, make] : Kinds()) {
    if (const auto records = document.find(schema); records != document.end()) {
      set.emplace(schema, ReadTable(schema, *records, make));
    }
  }
  // Or a server's error report, being JSON too, would pass for a game without content.
  if (set.empty()) throw JsonException("The document holds no table.");

  static int loads = 0;
  Library& library = Global<Library>();
  library.sets.push_back(std::move(set));
  library.generation = ++loads;
  // Comes last, so that observers already find the new rows and the new generation.
  library.loaded.OnNext({});
}

Observable<> Loaded() { return Global<Library>().loaded; }

// Unlike `Loaded`, this loads the built-in tables if none are there yet.
int Generation() { return LoadedLibrary().generation; }

}  // namespace GameData
