/*
 * Builds trees of nodes that describe an object's value, and lays one tree over another. Each
 * Create function fills the fields that its mode uses, and the mode later decides how Override and
 * ToString treat the node. Override descends through both trees together, pairing children by id
 * and making new nodes on the way. Nodes are const once shared, so a result can hold parts of both
 * inputs without copying them.
 */
#include "framework/config/object_state.h"

#include <utility>

#include "base/exception.h"
#include "base/format.h"

namespace {

ObjectState::Ptr Share(ObjectState state) { return std::make_shared<const ObjectState>(std::move(state)); }

ObjectState::List OverrideEach(const ObjectState::List& base, ObjectState::List nodes) {
  for (ObjectState::Ptr& node : nodes) {
    // The list is a copy, so replacing its nodes leaves the caller's list alone. An id that the
    // base lacks is laid over nothing, and null nodes stay null.
    if (node) node = ObjectState::Override(ObjectState::FindById(base, node->Id), node);
  }
  return nodes;
}

}  // namespace

ObjectState::Ptr ObjectState::CreateSimple(std::string id, std::string type, std::optional<std::string> value,
                                           std::string format, const Hints& hints) {
  // Designated initializers must follow the order in which the members are declared, so a new one
  // has to go in its matching place.
  return Share({.Id = std::move(id),
                .Type = std::move(type),
                .Mode = ObjectMode::Simple,
                .Format = std::move(format),
                .Value = std::move(value),
                .CustomValueFormat = hints.CustomFormat,
                .MinValue = hints.Min,
                .MaxValue = hints.Max,
                .DefaultValue = hints.Default,
                .AllowCustomValues = hints.AllowCustomValues});
}

ObjectState::Ptr ObjectState::CreateComplex(std::string id, std::string type, const Hints& hints, List props) {
  return Share({.Id = std::move(id),
                .Type = std::move(type),
                .Mode = ObjectMode::Complex,
                .Props = std::move(props),
                .CustomValueFormat = hints.CustomFormat,
                .MinValue = hints.Min,
                .MaxValue = hints.Max,
                .AllowCustomValues = hints.AllowCustomValues});
}

ObjectState::Ptr ObjectState::CreateArray(std::string id, std::string type, std::string elementType,
                                          std::string customFormat, std::string elementCustomFormat, List items) {
  return Share({.Id = std::move(id),
                .Type = std::move(type),
                .Mode = ObjectMode::Array,
                .ElementType = std::move(elementType),
                .Items = std::move(items),
                .CustomValueFormat = std::move(customFormat),
                .ElementCustomValueFormat = std::move(elementCustomFormat)});
}

ObjectState::Ptr ObjectState::CreateDictionary(std::string id, std::string type, std::string keyType,
                                               std::string valueType, std::string customFormat,
                                               std::string keyCustomFormat, std::string valueCustomFormat,
                                               List entries) {
  return Share({.Id = std::move(id),
                .Type = std::move(type),
                .Mode = ObjectMode::Dictionary,
                .Items = std::move(entries),
                .CustomValueFormat = std::move(customFormat),
                .DKeyCustomValueFormat = std::move(keyCustomFormat),
                .DValueCustomValueFormat = std::move(valueCustomFormat),
                .DKeyType = std::move(keyType),
                .DValueType = std::move(valueType)});
}

ObjectState::Ptr ObjectState::CreateDictionaryEntry(std::string id, Ptr key, Ptr value) {
  return Share(
      {.Id = std::move(id), .Mode = ObjectMode::DictionaryEntry, .DKey = std::move(key), .DValue = std::move(value)});
}

ObjectState::Ptr ObjectState::Override(const Ptr& base, const Ptr& updated) {
  // Nothing to lay over means the base stands as it is, which may itself be null.
  if (!updated) return base;
  const ObjectState blank;
  const ObjectState& under = base ? *base : blank;
  // Starting from the updated node means that its type, format and hints win; the base can supply
  // only children.
  ObjectState result = *updated;
  switch (updated->Mode) {
    // A simple node replaces the base whole, even when it holds no value.
    case ObjectMode::Simple: return updated;
    // Properties that the update does not mention are kept. Base a=1, b=2 under an update of b=3,
    // c=4 gives b=3, c=4, a=1: the update's order first, then what only the base had.
    case ObjectMode::Complex: result.Props = OverrideEach(under.Props, Merge(under.Props, updated->Props)); break;
    case ObjectMode::Array:
    // Here the update decides which items exist, so there is no Merge. Base items 0 and 1 under an
    // update with only item 1 leave item 1, laid over the base item of that id.
    case ObjectMode::Dictionary: result.Items = OverrideEach(under.Items, updated->Items); break;
    case ObjectMode::DictionaryEntry:
      // Key and value are overlaid separately, so an entry that brings only a value keeps the
      // base's key.
      result.DKey = Override(under.DKey, updated->DKey);
      result.DValue = Override(under.DValue, updated->DValue);
      break;
    default: throw InvalidOperationException(::Format("Unsupported mode: {0}", updated->Mode));
  }
  return Share(std::move(result));
}

ObjectState::List ObjectState::Merge(const List& base, const List& updated) {
  List merged = updated;
  for (const Ptr& node : base) {
    // The search is in updated, not in merged, so nodes with the same id inside the base are all
    // carried over.
    if (node && !FindById(updated, node->Id)) merged.push_back(node);
  }
  return merged;
}

ObjectState::Ptr ObjectState::FindById(const List& nodes, std::string_view id) {
  for (const Ptr& node : nodes) {
    // The first match wins, so a later node with the same id is never used as a base.
    if (node && node->Id == id) return node;
  }
  return nullptr;
}

std::string ObjectState::ToString() const {
  switch (Mode) {
    case ObjectMode::Complex: return ::Format("'{0}' = ... [{1}]", Id, Type);
    case ObjectMode::Array: return ::Format("'{0}' = ... [Array<{1}>, {2}]", Id, ElementType, Type);
    case ObjectMode::Dictionary:
      return ::Format("'{0}' = ... [Dictionary<{1}, {2}>, {3}]", Id, DKeyType, DValueType, Type);
    case ObjectMode::DictionaryEntry:
      // Only an entry prints its children; the other modes that have some show "..." in their
      // place. A missing side prints as nothing, as in "'k' = '1' [int] => ".
      return ::Format("{0} => {1}", DKey ? DKey->ToString() : "", DValue ? DValue->ToString() : "");
    default: return ::Format("'{0}' = '{1}' [{2}]", Id, Value, Type);
  }
}
