#pragma once

#include <optional>
#include <string_view>

#include "base/color.h"

/// Lets a higher layer give colours names that every described `Color` field then accepts. Define one, at file scope.
struct ColorNames {
  using Lookup = std::optional<Color> (*)(std::string_view text);

  explicit ColorNames(Lookup lookup) { Installed = lookup; }

  static inline constinit Lookup Installed = nullptr;
};
