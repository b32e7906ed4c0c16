#pragma once

#include <string>
#include <string_view>

#include "framework/enums/enum_factory.h"

class FieldContext;

/// Configs read an enumeration by its exact member names. This makes them read it through its factory instead: legacy
/// texts, any letter case, and `Fallback` for the rest.
#define READ_THROUGH_FACTORY(Name, Fallback)                                                         \
  inline void ReadField(Name& value, std::string_view text, FieldContext&) {                         \
    value = EnumFactory<Name>::Parse(text, Name::Fallback);                                          \
  }                                                                                                  \
  inline std::string WriteField(const Name& value, FieldContext&) { return ConvertToString(value); } \
  static_assert(NamedEnum<Name>)
