#pragma once

#include <string_view>

/// Names one of the 32 object layers, from the file that gives it meaning: `const ObjectLayer Marks{"Marks", 9};`
struct ObjectLayer {
  static constexpr int Default = 0;
  static constexpr int IgnoreHits = 2;
  static constexpr int UI = 5;
  static constexpr int Count = 32;

  ObjectLayer(std::string_view name, int index);

  /// -1 when no layer has the name.
  static int Find(std::string_view name);

  int Index;
};
