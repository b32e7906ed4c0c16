#pragma once

#include <string>

#include "ids/level_type.h"

/// The text forms of region, level and sub-level ids, each formatted once: ids are copied and printed on every call.
/// A negative index is logged and its text built afresh, so that a wrong id never takes a place in the cache.
namespace Cache_Custom {

std::string GetRegionIdString(const std::string& cityName, int regionIndex);
std::string GetLevelIdString(const std::string& cityName, int regionIndex, LevelType levelType, int levelIndex);
std::string GetSubLevelIdString(const std::string& cityName, int regionIndex, LevelType levelType, int levelIndex,
                                int subLevelIndex);
void Clear();

}  // namespace Cache_Custom
