#pragma once

#include <string>
#include <vector>

#include "base/function_ref.h"
#include "ids/level_id.h"

/// Finds a good level to send the player to. Each finder gives the empty id when nothing fits.
namespace Helper_Level {

using LevelTest = FunctionRef<bool(const LevelId&)>;

LevelId FindRegionLevel(const RegionId& regionId, LevelTest isWantedLevel);
LevelId FindCityLevel(const std::string& cityName, LevelTest isWantedLevel);
LevelId FindCityRandLevel(const std::string& cityName, LevelTest isWantedLevel);

/// Open and never won, and the player has the upgrades for it.
bool IsWantedIncompleteLevel(const LevelId& levelId);
/// Begun, with tiers left to win.
bool IsWantedRecommendedLevel(const LevelId& levelId, bool withRecoms);
/// Finished, and on offer to be played again.
bool IsWantedHighlightedLevel(const LevelId& levelId, bool checkRecommended);

LevelId FindFirstIncompleteLevelId(const RegionId& regionId);
LevelId FindFirstIncompleteLevelId(const std::string& cityName);
LevelId FindFirstRecommendedLevelId(const RegionId& regionId, bool withRecoms);
LevelId FindFirstRecommendedLevelId(const std::string& cityName, bool withRecoms);
LevelId FindFirstHighlightedLevelId(const RegionId& regionId, bool checkRecommended);
LevelId FindFirstHighlightedLevelId(const std::string& cityName, bool checkRecommended);
/// The first whose key is still to be won.
LevelId FindFirstWithoutRecomendationLevel(const std::string& cityName);
LevelId FindRandIncompleteLevelId(const std::string& cityName);
LevelId FindRandHighlightedLevelId(const std::string& cityName, bool checkRecommended);

LevelId FindAvailableGrindLevelId(const RegionId& regionId);
/// For a player who is short of gold for an upgrade.
LevelId FindEarnMoreLevelId(const RegionId& regionId);
LevelId FindLevel(const std::string& cityName);
inline LevelId FindContestLevel(const std::string& cityName) { return FindLevel(cityName); }
LevelId FindMarathonLevel(const std::string& cityName);
LevelId FindRandomMarathonLevel(const std::string& cityName);

/// Whether a lost level can start again without a trip to the map.
bool CanReplayLevelInstant(const LevelId& levelId);
std::vector<LevelId> FindAllLevelsForCurrentMap();
std::vector<LevelId> FindLevelsForFoodCourt();

}  // namespace Helper_Level
