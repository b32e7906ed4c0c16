#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/field_type_of.h"

template <class T>
class Observable;
struct Unit;

/// The lobby's data tables: rows by kind and key. See docs/tables.md.
///
/// A row's address stays good for the whole run, even when other tables are loaded. Until any are, the first look-up
/// loads the built-in ones.
namespace GameData {

class RowCheck;

/// One record of a table. Each kind derives from it, names its `Schema` and registers a `Kind`.
struct Row {
  virtual ~Row() = default;
  /// Every column but the key.
  virtual void Describe(Fields& f) = 0;
  /// What `--check-content` asks of the row, beyond known columns and `Link`s that lead somewhere.
  virtual void Check(RowCheck&) const {}

  std::string Key;
};

/// The same without the types, for code that serves every kind.
namespace Untyped {

using Maker = std::unique_ptr<Row> (*)();

void Register(std::string_view schema, Maker make);
/// None for a schema that this build does not know.
std::unique_ptr<Row> Make(std::string_view schema);
const Row* Find(std::string_view schema, std::string_view key);
const Row* Find(std::string_view schema, int key);
std::span<const std::unique_ptr<Row>> All(std::string_view schema);

}  // namespace Untyped

/// Makes a kind loadable, from its own file: `const GameData::Kind<QuestData> Quests;`
template <std::derived_from<Row> T>
struct Kind {
  Kind() {
    Untyped::Register(T::Schema, []() -> std::unique_ptr<Row> { return std::make_unique<T>(); });
  }
};

/// Replaces the tables by those of a JSON document. Throws `FormatException`, and then changes nothing.
void Load(std::string_view json);
/// Signals after each load.
Observable<Unit> Loaded();
/// Differs after each load, so that what was derived from the rows can tell that it is stale.
int Generation();

template <class T>
const T* Find(std::string_view key) {
  return static_cast<const T*>(Untyped::Find(T::Schema, key));
}

template <class T>
const T* Find(int key) {
  return static_cast<const T*>(Untyped::Find(T::Schema, key));
}

/// A random-access range of `const T&`, in the order of the document.
template <class T>
auto All() {
  return Untyped::All(T::Schema) |
         std::views::transform([](const std::unique_ptr<Row>& row) -> const T& { return static_cast<const T&>(*row); });
}

template <class T>
auto AllReversed() {
  return All<T>() | std::views::reverse;
}

/// The part of a `Link` that does not depend on its kind.
struct AnyLink {
  std::string_view Schema;
  std::string Key;
};

/// A column that holds the key of another row. False when it is empty or leads nowhere.
template <class T>
struct Link : AnyLink {
  Link() : AnyLink{T::Schema, {}} {}

  const T* Get() const { return Key.empty() ? nullptr : Find<T>(Key); }
  explicit operator bool() const { return Get() != nullptr; }
};

/// Stores a link as its key, and lets the content check tell links from other texts.
struct LinkFieldType final : field_types::Typed<AnyLink, TextFieldType> {
  constexpr LinkFieldType() : Typed(FieldKind::Text) {}

  void Read(void* data, std::string_view text, FieldContext&) const override { Of(data).Key = text; }
  std::optional<std::string> Write(const void* data, FieldContext&) const override { return Of(data).Key; }
  void Copy(const void* from, void* to) const override { Of(to) = Of(from); }
};

}  // namespace GameData

template <class T>
struct FieldTypeFor<GameData::Link<T>> {
  using Type = GameData::LinkFieldType;
};
