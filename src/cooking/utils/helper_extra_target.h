#pragma once

#include <string_view>

#include "cooking/state/model/extra_target_type.h"

class RegionId;

/// Whether what was served counts towards a tournament's extra target. A name that the region lacks does not.
namespace Helper_Extra_Target {
/// The name may be that of a food or of an alias.
bool IsMatchTarget(std::string_view aliasName, const RegionId& region, ExtraTargetType type);
bool IsFoodMatchTarget(std::string_view foodName, const RegionId& region, ExtraTargetType type);
/// One matching food is enough.
bool IsAliasMatchTarget(std::string_view aliasName, const RegionId& region, ExtraTargetType type);
}  // namespace Helper_Extra_Target
