#pragma once

#include "base/enum.h"

/// Enumeration values that no config may choose, such as a kind whose amount comes from somewhere else. The reader
/// refuses such a value as it refuses an unknown name. Marks are made once, at start, and never taken back.
namespace ForbiddenValues {

void Forbid(const EnumTable& table, int value);
bool IsForbidden(const EnumTable& table, int value);

/// True, so that a file can mark a value as it starts: `const bool marked = ForbiddenValues::Forbid(Kind::Other);`
template <NamedEnum E>
bool Forbid(E value) {
  Forbid(EnumTableOf(value), static_cast<int>(value));
  return true;
}

}  // namespace ForbiddenValues
