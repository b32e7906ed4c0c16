#pragma once

#include <optional>
#include <string>
#include <vector>

/// What the friends window reports: a row's send at once, and its closing.
struct Callback_Selection {
  bool Closed = false;
  bool Cancelled = false;
  std::optional<std::vector<std::string>> Selection;
};
