#pragma once

// All that a configuration record needs. docs/configuration.md has an example.

#include "base/fields.h"
#include "framework/config/custom_xml_parser.h"
#include "framework/xml/xml_node.h"

/// A whole configuration document. Records are loaded on worker threads, so Load must touch nothing but the record.
class IConfig {
 public:
  virtual ~IConfig() = default;

  /// Fills a new record from the "root" element, and tells whether the result is valid.
  virtual bool Load(XmlNode root) = 0;
};

/// Rules for FieldInfo::Access.
namespace AccessRules {
inline constexpr const char* Transient = "Transient";
inline constexpr const char* Developer = "Role:Developer";
}  // namespace AccessRules

/// A pair of bounds that any config may hold.
template <class T>
struct NodeRange {
  T Min = 0;
  T Max = 0;

  void Describe(Fields& f) {
    f("min", Min);
    f("max", Max);
  }
};
using IntNodeRange = NodeRange<int>;
using FloatNodeRange = NodeRange<float>;
