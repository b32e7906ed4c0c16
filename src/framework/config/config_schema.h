#pragma once

// How the fields of a described record map to a config document.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/enum.h"
#include "base/fields.h"

class LegacyFieldType;

inline constexpr std::string_view VersionAttributeName = "cfg_ver";

/// The XML shape of a field. Simple: a single text. Complex: a described record. Legacy: has its own Load and Save.
NAMED_ENUM(PropertyType, SimpleValue, SimpleValueList, SimpleValueDict, SimpleValueHashSet, ComplexObject,
           ComplexObjectList, ComplexObjectDict, ComplexObjectHashSet, LegacyComplex, LegacyComplexList);

enum class ItemForm { Simple, Complex, Legacy };

/// Nothing, with an error logged, for a type that XML cannot hold (a list of lists).
std::optional<PropertyType> ClassifyProperty(const FieldInfo& field, std::string_view recordName);
ItemForm ItemFormOf(PropertyType kind);
const LegacyFieldType* AsLegacy(const FieldType& type);

/// Whether a document of that version carries the field.
inline bool IsInVersion(const FieldInfo& field, int version) {
  return version >= field.introducedIn && (field.deprecatedAfter <= 0 || version <= field.deprecatedAfter);
}
void SetSequenceIndex(const FieldInfo& field, int position);
[[noreturn]] void ThrowDuplicateConfigKey(const FieldInfo& field, std::string_view key);

/// A field together with its shape.
struct ParseablePropertyInfo {
  /// For logs: the field's name, shape and versions beside the version of its record.
  std::string ToString(int implementationVersion) const;

  const FieldInfo* Field = nullptr;
  PropertyType Kind = PropertyType::SimpleValue;
};

/// The fields of one record in the order in which they are written: single values, records, collections (each of
/// these by the version that introduced them), then legacy objects.
class ParseableConfigInfo {
 public:
  explicit ParseableConfigInfo(FieldRef record);

  const Fields& Described() const { return _fields; }
  const std::vector<ParseablePropertyInfo>& Properties() const { return _properties; }
  /// Where child elements of that name go among their siblings; 0 for a name that no field uses.
  int NodePosition(std::string_view elementName) const;

 private:
  Fields _fields;
  std::vector<ParseablePropertyInfo> _properties;
};

/// Decides from its access rule (empty when it has none) whether a config editor sees a field.
using PropertyFilter = std::function<bool(std::string_view rule)>;

namespace PropertyFilters {
bool All(std::string_view rule);
bool NonTransient(std::string_view rule);
PropertyFilter ForRole(std::vector<std::string> roles);
}  // namespace PropertyFilters
