#pragma once

#include <string>
#include <string_view>
#include <vector>

class Component;
class SceneObject;

/// What content checks ask of a kitchen scene. In the game every field that names a kit, food, machine or upgrade of
/// the region counts as valid.
namespace Defs_Kitchen {

/// "Kitchen_{city}_{region}" or "Upgrades_{city}_{region}".
struct ParsedSceneName {
  bool Found = false;
  std::string CityName;
  int RegionIndex = 0;
};

ParsedSceneName ParseSceneName(std::string_view sceneName);
inline bool ContainsKit(std::string_view, std::string_view) { return true; }
inline bool ContainsFood(std::string_view, std::string_view) { return true; }
inline bool ContainsMachine(std::string_view, std::string_view) { return true; }
inline bool ContainsUpgrade(std::string_view, std::string_view) { return true; }
bool IsNeedToCheckScene(std::string_view sceneName);
bool IsStringIgnored(std::string_view sceneName, std::string_view value);

}  // namespace Defs_Kitchen

/// Scene questions of the reference checker.
namespace Utility_Cooking_Scene {

bool IsLoadingScene();
/// The names from the root down, joined by "/".
std::string PathTo(const SceneObject& object);

}  // namespace Utility_Cooking_Scene
