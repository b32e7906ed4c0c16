#pragma once

#include <string>
#include <string_view>

#include "base/fields.h"
#include "base/ordered_map.h"
#include "framework/config/config_schema.h"

/// Shows `root` and every type inside it once each, and each field on the way that the filter lets through.
void WalkFieldTypes(const FieldType& root, const PropertyFilter& filter, FunctionRef<void(const FieldType&)> visitType,
                    FunctionRef<void(const FieldInfo&)> visitField);

/// The record types of a set of configs by name, for tools that describe a build. Reading and writing need no such
/// registry: each record describes itself.
class ReflectionCache {
 public:
  struct Implementation {
    const FieldType* Type = nullptr;
    std::string NodeName;
    int Version = 0;
  };

  /// Adds the record type and all those inside it.
  void Add(const FieldType& root);

  const OrderedMap<std::string, Implementation>& GetImplementations() const { return _implementations; }
  const Implementation* GetImplementationInfo(std::string_view typeName) const {
    return _implementations.Find(typeName);
  }

 private:
  OrderedMap<std::string, Implementation> _implementations;
};
