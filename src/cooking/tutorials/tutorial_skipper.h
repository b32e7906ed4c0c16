#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "ids/level_id.h"

struct DefsConfig;
struct RegionInfo;
struct TutorialInfo;

/// The testers' tool that goes with a jump along the road: it picks every lesson that a player would have met
/// before the level, judged by each lesson's skip behaviour, and marks them done.
namespace Skiper {

void SkipTutorialsToLevel(const LevelId& skipToLevel);
std::vector<const TutorialInfo*> GetTutorialsForSkip(const DefsConfig& defs, const LevelId& skipToLevel);
/// Every condition that the lesson gives is looked at; any one that holds is enough.
bool IsCompleteBefore(const DefsConfig& defs, const TutorialInfo& tutorial, const LevelId& id);

/// Throws for a name that is no alias and no food of any region.
LevelId FindAliasOrFoodFirstLevel(const std::vector<const RegionInfo*>& regions, std::string_view name);
std::optional<LevelId> FindAliasFirstLevel(const std::vector<const RegionInfo*>& regions, std::string_view name);
std::optional<LevelId> FindFoodFirstLevel(const std::vector<const RegionInfo*>& regions, std::string_view name);

}  // namespace Skiper
