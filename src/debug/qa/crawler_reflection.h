#pragma once

#include <functional>
#include <map>
#include <set>
#include <string_view>
#include <typeindex>

#include "base/fields.h"
#include "base/json.h"

/// Turns a described object graph into a tree of names and values for a dump. Empty and default values are left
/// out, and so is an object met a second time, so shared records and cycles show once.
class Crawler_Reflection {
 public:
  /// Objects of a type for which `skipType` answers true show as empty maps; members for which `skipField` answers
  /// true are left out.
  using TypeSelector = std::function<bool(std::string_view typeName)>;
  using FieldSelector = std::function<bool(std::string_view fieldName)>;

  Crawler_Reflection(TypeSelector skipType, FieldSelector skipField)
      : _skipTypeSelector(std::move(skipType)), _skipFieldSelector(std::move(skipField)) {}

  /// Always an object, empty when nothing was collected: `Collect(FieldRefOf(state))`.
  JsonValue Collect(FieldRef root);

  /// Leaves out the loading controller and the debug menu, and every member that holds a credential.
  static Crawler_Reflection CreateStateCrawler();
  /// Whether a member's name says that it holds a token, password, secret or key of an account.
  static bool IsCredential(std::string_view fieldName);

 private:
  JsonValue CollectObject(FieldRef object);
  /// Nothing for an absent, empty or default value.
  std::optional<JsonValue> ValueOf(FieldRef value);
  bool IsSkipped(FieldRef object);
  /// By address and type, since a record and its first member share an address.
  bool IsVisited(FieldRef object) const;

  TypeSelector _skipTypeSelector;
  FieldSelector _skipFieldSelector;
  std::set<std::pair<const void*, std::type_index>> _visitedItems;
  std::map<std::type_index, bool> _skipCache;
};
