#include "framework/config/forbidden_values.h"

#include <set>
#include <utility>

namespace {

// Not a resettable global: the marks belong to the types, not to a game.
std::set<std::pair<const EnumTable*, int>>& Marks() {
  static std::set<std::pair<const EnumTable*, int>> marks;
  return marks;
}

}  // namespace

void ForbiddenValues::Forbid(const EnumTable& table, int value) { Marks().emplace(&table, value); }

bool ForbiddenValues::IsForbidden(const EnumTable& table, int value) { return Marks().contains({&table, value}); }
