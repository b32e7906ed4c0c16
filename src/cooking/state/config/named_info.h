#pragma once

#include <string>

#include "base/fields.h"

/// An element that holds nothing but a name, such as `<food name="Bun"/>`.
struct NamedInfo {
  std::string Name;

  bool operator==(const NamedInfo&) const = default;
  void Describe(Fields& f) { f("name", Name); }
};
