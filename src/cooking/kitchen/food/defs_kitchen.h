#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/object.h"
#include "engine/scene/scene_object.h"

class Component;
class SceneObject;
struct RegionInfo;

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

/// Hints on a text field that names a kit, food, machine or upgrade of the scene's region:
/// `f("FoodType", FoodType).CustomValue(Defs_Kitchen::FoodAttribute);`. The content check holds them against the
/// region.
inline constexpr const char* KitAttribute = "KitchenKit";
inline constexpr const char* FoodAttribute = "KitchenFood";
inline constexpr const char* MachineAttribute = "KitchenMachine";
inline constexpr const char* UpgradeAttribute = "KitchenUpgrade";
/// Whether the game takes the value of a field with that hint: it takes every one.
bool IsCorrect(std::string_view attribute, std::string_view sceneName, std::string_view value);
inline bool ContainsKit(std::string_view, std::string_view) { return true; }
inline bool ContainsFood(std::string_view, std::string_view) { return true; }
inline bool ContainsMachine(std::string_view, std::string_view) { return true; }
inline bool ContainsUpgrade(std::string_view, std::string_view) { return true; }
bool IsNeedToCheckScene(std::string_view sceneName);
bool IsStringIgnored(std::string_view sceneName, std::string_view value);

/// The region of a kitchen or upgrade scene, as the game ships it; nothing for another scene. Lives until the next
/// call.
const RegionInfo* GetRegion(std::string_view sceneName);
std::vector<std::string> GetKitsList(std::string_view sceneName);
std::vector<std::string> GetFoodsList(std::string_view sceneName);
std::vector<std::string> GetMachinesList(std::string_view sceneName);
std::vector<std::string> GetUpgradesList(std::string_view sceneName);

}  // namespace Defs_Kitchen

/// Scene questions of the reference checker.
namespace Utility_Cooking_Scene {

bool IsLoadingScene();
/// The names from the root down, joined by "/".
std::string PathTo(const SceneObject& object);

/// Walks `root` and its descendants, each object before its children. `onlyActive` skips an object that is not
/// active in the scene, and everything below it.
void VisitObjects(SceneObject& root, bool onlyActive, const std::function<bool(SceneObject&)>& visit);
/// Every component of every object of the open scenes, active or not.
std::vector<Ref<Component>> FindAllComponents();
/// The component that `pick` finds on each object of the open scenes, parents first. `onlyActive` skips an object
/// that is not active in the scene, or whose component is switched off, and everything below it.
std::vector<Ref<Component>> FindComponents(const std::function<Ref<Component>(SceneObject&)>& pick, bool onlyActive);
template <class T>
std::vector<Ref<T>> FindComponents(bool onlyActive) {
  std::vector<Ref<T>> found;
  for (const Ref<Component>& component :
       FindComponents([](SceneObject& object) -> Ref<Component> { return object.GetComponent<T>(); }, onlyActive)) {
    found.push_back(component.As<T>());
  }
  return found;
}
/// The same, under one root.
std::vector<Ref<Component>> FindAllComponents(SceneObject& root);

}  // namespace Utility_Cooking_Scene
