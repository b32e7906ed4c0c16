/*
 * Copies an editor's tree into a described record. ParseRecord finds each field's node by name and
 * picks a reader by the field's kind. Values that are records lead back into ParseRecord, so the
 * walk follows the nesting of the type. Collections are emptied and refilled from their node,
 * while fields without a node are left alone.
 */
#include "framework/config/object_state_parser.h"

#include "framework/config/config_schema.h"
#include "framework/config/config_values.h"

namespace {

/// Reads a single value or a record. An object that only loads itself from XML has no picture, and is left alone.
bool ReadValue(FieldRef value, const ObjectState::Ptr& node, std::string_view format, int index) {
  if (value.type->IsSingleValue()) return node && ConfigValues::Parse(value, node->Value.value_or(""), format);
  if (value.type->Unwrapped().Kind() != FieldKind::Record) return false;
  // A null node is passed on too: ParseRecord then only sets sequence indexes and runs the
  // after-read step.
  ObjectStateParser::ParseRecord(value.Renew(), node, index);
  return true;
}

void ReadSequence(const FieldInfo& field, const ObjectState& node) {
  const FieldRef items = field.value.Renew();
  const auto& type = items.TypeAs<SequenceFieldType>();
  // Cleared before the mode is checked, so a node of another mode leaves the collection empty.
  type.Clear(items.data);
  if (node.Mode != ObjectMode::Array) return;
  std::size_t index = 0;
  for (const ObjectState::Ptr& child : node.Items) {
    const auto fill = [&](FieldRef item) { return ReadValue(item, child, field.format, static_cast<int>(index)); };
    // The index counts added items, not nodes: if the second of three is refused, the third gets
    // position 1.
    if (type.Add(items.data, index, fill)) ++index;
  }
}

void ReadMap(const FieldInfo& field, const ObjectState& node) {
  const FieldRef entries = field.value.Renew();
  const auto& type = entries.TypeAs<MapFieldType>();
  type.Clear(entries.data);
  for (const ObjectState::Ptr& entry : node.Items) {
    if (!entry || entry->Mode != ObjectMode::DictionaryEntry) continue;
    const int index = static_cast<int>(type.Size(entries.data));
    const auto fill = [&](FieldRef key, FieldRef item) {
      // The key is read first, and when it fails the value is not read.
      return ReadValue(key, entry->DKey, "", 0) && ReadValue(item, entry->DValue, field.format, index);
    };
    if (type.Add(entries.data, fill) == MapFieldType::AddResult::Duplicate) {
      ThrowDuplicateConfigKey(field, entry->DKey->Value.value_or(""));
    }
  }
}

}  // namespace

void ObjectStateParser::ParseRecord(FieldRef record, const ObjectState::Ptr& node, int sequencePosition) {
  const ParseableConfigInfo schema(record);
  for (const ParseablePropertyInfo& property : schema.Properties()) {
    const FieldInfo& field = *property.Field;
    if (field.sequenceIndex) SetSequenceIndex(field, sequencePosition);
    const ObjectState::Ptr child = node ? ObjectState::FindById(node->Props, field.name) : nullptr;
    if (!child) continue;
    switch (field.value.type->Unwrapped().Kind()) {
      case FieldKind::List:
      case FieldKind::Set: ReadSequence(field, *child); break;
      case FieldKind::Map: ReadMap(field, *child); break;
      default: ReadValue(field.value, child, field.format, 0); break;
    }
  }
  schema.Described().RunAfterRead();
}
