#include "framework/config/config_schema.h"

#include <algorithm>
#include <utility>

#include "base/format.h"
#include "framework/config/config.h"
#include "framework/log/log.h"

namespace {

std::optional<PropertyType> ClassifyList(const FieldType& item) {
  if (item.IsSingleValue()) return PropertyType::SimpleValueList;
  if (const LegacyFieldType* legacy = AsLegacy(item); legacy && legacy->IsLegacyInLists()) {
    return PropertyType::LegacyComplexList;
  }
  if (item.Kind() == FieldKind::Record) return PropertyType::ComplexObjectList;
  return std::nullopt;
}

std::optional<PropertyType> SimpleOrComplex(const FieldType& item, PropertyType simple, PropertyType complex) {
  if (item.IsSingleValue()) return simple;
  if (item.Unwrapped().Kind() == FieldKind::Record) return complex;
  return std::nullopt;
}

std::optional<PropertyType> Classify(const FieldType& type) {
  if (type.IsSingleValue()) return PropertyType::SimpleValue;
  switch (type.Kind()) {
    case FieldKind::List: return ClassifyList(static_cast<const SequenceFieldType&>(type).Item().Unwrapped());
    case FieldKind::Set:
      return SimpleOrComplex(static_cast<const SequenceFieldType&>(type).Item(), PropertyType::SimpleValueHashSet,
                             PropertyType::ComplexObjectHashSet);
    case FieldKind::Map:
      return SimpleOrComplex(static_cast<const MapFieldType&>(type).Item(), PropertyType::SimpleValueDict,
                             PropertyType::ComplexObjectDict);
    default:
      if (AsLegacy(type)) return PropertyType::LegacyComplex;
      if (type.Kind() == FieldKind::Record) return PropertyType::ComplexObject;
      return std::nullopt;
  }
}

std::pair<int, int> WriteOrder(const ParseablePropertyInfo& property) {
  switch (property.Kind) {
    case PropertyType::SimpleValue: return {0, property.Field->introducedIn};
    case PropertyType::ComplexObject: return {1, property.Field->introducedIn};
    case PropertyType::LegacyComplex: return {3, 0};
    default: return {2, property.Field->introducedIn};
  }
}

}  // namespace

std::optional<PropertyType> ClassifyProperty(const FieldInfo& field, std::string_view recordName) {
  const std::optional<PropertyType> kind = Classify(field.value.type->Unwrapped());
  if (!kind) {
    Log::TraceErrorFormat(LogTag::Utils, "ReflectingParser: Type of property '{0}' in class '{1}' is not supported.",
                          field.value.type->Name(), recordName);
  }
  return kind;
}

ItemForm ItemFormOf(PropertyType kind) {
  if (kind >= PropertyType::LegacyComplex) return ItemForm::Legacy;
  return kind >= PropertyType::ComplexObject ? ItemForm::Complex : ItemForm::Simple;
}

const LegacyFieldType* AsLegacy(const FieldType& type) { return dynamic_cast<const LegacyFieldType*>(&type); }

void SetSequenceIndex(const FieldInfo& field, int position) {
  const FieldRef index = field.value.Materialize();
  if (index.Kind() == FieldKind::Integer) index.TypeAs<IntegerFieldType>().Set(index.data, position);
}

void ThrowDuplicateConfigKey(const FieldInfo& field, std::string_view key) {
  throw ArgumentException(Format("Two '{0}' items have the same key '{1}'", field.name, key));
}

std::string ParseablePropertyInfo::ToString(int implementationVersion) const {
  return Format(
      "ParseablePropertyInfo. ConfigName: {0}, PropertyType: {1}, MinVersion: {2}, MaxVersion: {3}, "
      "Implementation: {4}",
      Field->name, Kind, Field->introducedIn, Field->deprecatedAfter, implementationVersion);
}

ParseableConfigInfo::ParseableConfigInfo(FieldRef record) : _fields(record) {
  for (const FieldInfo& field : _fields) {
    if (const std::optional<PropertyType> kind = ClassifyProperty(field, record.type->Name()))
      _properties.push_back({&field, *kind});
  }
  std::ranges::stable_sort(_properties, {}, WriteOrder);
}

int ParseableConfigInfo::NodePosition(std::string_view elementName) const {
  // Where a collection and a record share a name, the record's position holds, and a legacy object's over both.
  const auto rank = [](PropertyType kind) {
    return kind == PropertyType::ComplexObject ? 1 : kind == PropertyType::LegacyComplex ? 2 : 0;
  };
  int position = 0;
  int found = -1;
  for (const auto& [field, kind] : _properties) {
    const std::string_view name = *field->parentName ? field->parentName : field->name;
    if (kind == PropertyType::SimpleValue || name != elementName || rank(kind) < found) continue;
    position = field->position;
    found = rank(kind);
  }
  return position;
}

bool PropertyFilters::All(std::string_view) { return true; }

bool PropertyFilters::NonTransient(std::string_view rule) { return rule != AccessRules::Transient; }

PropertyFilter PropertyFilters::ForRole(std::vector<std::string> roles) {
  return [roles = std::move(roles)](std::string_view rule) {
    constexpr std::string_view Prefix = "Role:";
    return !rule.starts_with(Prefix) || std::ranges::find(roles, rule.substr(Prefix.size())) != roles.end();
  };
}
