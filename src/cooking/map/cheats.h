#pragma once

#include <string>
#include <vector>

class LevelId;
class Locker_Levels_Road;
template <class T>
class Ref;

/// The testers' moves through the cooking progress, and the debug gate that they all stand behind.
namespace Cheats {

/// The build switch, fixed when the process starts: only `--debug` opens it.
bool IsEnabled();

// Switches of the debug drawers, for the life of the process.
/// A level node that is not ready to replay opens its play window all the same.
bool& AllowOpenCompletedLevels();
/// Completing levels stops each at its first recommended tier rather than its last.
bool& CompleteUntilRecommendation();
/// Every customer of a kitchen is the one named `VisitorName`.
bool& IsDebugVisitors();
std::string& VisitorName();
/// Completing levels first completes the lessons that the configuration places before the target.
bool& SkipTutorialsOnLevelCheat();

// Behind the gate
/// Completes the level and every level before it, in one save.
void TryCompleteLevel(const LevelId& levelId);
/// Opens the road past the locker that holds the level, winning that road's last level.
void TryGoToBillboard(const LevelId& billboardLevel);
void TryCompleteNormalLevelAndOpenRoadLocker(const LevelId& levelId);
/// Wins the city's opening levels and unlocks what a new player first gets.
void OpenCity(const std::string& cityName);
/// The furthest city back to its start.
void ResetToStart();

// Reached through the gated ones, or open to every caller
void TryCompleteNormalLevel(const LevelId& levelId);
void TryCompleteExtraLevel(const LevelId& levelId);
/// Records the locker that holds the level as opened; its index in `lockers`, sorted by level, or -1.
int OpenRoadLockerForLevel(const LevelId& levelId, std::vector<Ref<Locker_Levels_Road>>& lockers);
int SortByLevel(const Locker_Levels_Road& first, const Locker_Levels_Road& second);
LevelId GetLastLevelForCity(const std::string& cityName);
LevelId GetFistLevelForCity(const std::string& cityName);
void TryOpenInitialContent();
void SuppressAchievements();
void CompleteAllTutorials();
void ClearAllBoosters();
void SetUpgradeItem(const std::string& cityName, const std::string& itemName, int level);
void SetUpgradeItem(const std::string& targetCity);
void ResetUpgradeItem(const std::string& targetCity);

}  // namespace Cheats
