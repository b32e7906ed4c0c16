/*
 * Turns a kitchen scene's name into its region's config and walks the objects of the open scenes.
 * A name is parsed into city and region index, the city's XML is loaded into one static config,
 * and the list getters copy the key names out of the region found there. The region pointer refers
 * to that static config, so a later lookup can invalidate it, while the copied lists stay valid.
 * The scene helpers are separate from this and build on one recursive walk, whose callback decides
 * whether to go below an object.
 */
#include "cooking/kitchen/food/defs_kitchen.h"

#include <charconv>

#include "base/console.h"
#include "base/strings.h"
#include "cooking/state/config/city_config.h"
#include "engine/content/content_files.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/transform.h"
#include "framework/xml/xml_document.h"

// "Kitchen_Town_3" gives city "Town" and region 3. Another prefix or a number of parts other than
// three quietly returns a result with Found false, so a city name can't hold an underscore. Only
// an unreadable region is reported to the console.
Defs_Kitchen::ParsedSceneName Defs_Kitchen::ParseSceneName(std::string_view sceneName) {
  if (!sceneName.starts_with("Kitchen_") && !sceneName.starts_with("Upgrades_")) return {};
  const std::vector<std::string> parts = Strings::Split(sceneName, '_');
  if (parts.size() != 3) return {};
  int region = 0;
  const std::string& text = parts[2];
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), region);
  // The number must use up the whole text, so "3b" is refused although from_chars reads the 3. A
  // negative number does pass here, and GetRegion turns it down by its range check.
  if (error != std::errc() || end != text.data() + text.size()) {
    Console::Error("Can't read the region of the scene " + std::string(sceneName));
    return {};
  }
  return {true, parts[1], region};
}

bool Defs_Kitchen::IsNeedToCheckScene(std::string_view sceneName) {
  // The parse is run only for its console error on an unreadable region; its result is dropped and
  // the answer is false for every scene.
  ParseSceneName(sceneName);
  return false;
}

bool Defs_Kitchen::IsStringIgnored(std::string_view sceneName, std::string_view value) {
  // An empty value and "Cake" skip the name check, but the answer is the same for them.
  if (!value.empty() && value != "Cake") IsNeedToCheckScene(sceneName);
  return true;
}

bool Utility_Cooking_Scene::IsLoadingScene() { return Scenes::Active().Name().find("Loading") != std::string::npos; }

std::string Utility_Cooking_Scene::PathTo(const SceneObject& object) {
  std::string path = object.Name();
  // Climbs from the object to its root and puts each parent's name in front, giving for instance
  // "Root/Table/Cup".
  for (Ref<Transform> parent = object.GetTransform().Parent(); parent; parent = parent->Parent()) {
    path = parent->GetObject().Name() + "/" + path;
  }
  return path;
}

bool Defs_Kitchen::IsCorrect(std::string_view attribute, std::string_view sceneName, std::string_view value) {
  if (attribute == KitAttribute) return ContainsKit(sceneName, value);
  if (attribute == FoodAttribute) return ContainsFood(sceneName, value);
  if (attribute == MachineAttribute) return ContainsMachine(sceneName, value);
  // Any attribute that is not one of the three above is treated as an upgrade.
  return ContainsUpgrade(sceneName, value);
}

const RegionInfo* Defs_Kitchen::GetRegion(std::string_view sceneName) {
  const ParsedSceneName parsed = ParseSceneName(sceneName);
  if (!parsed.Found) return nullptr;
  // An event's town keeps its kitchens in a config of its own.
  std::string file = "Configs/Balance/CityConfig_" + parsed.CityName + ".xml";
  if (!ContentFiles::Exists(file)) file = "Configs/Balance/ExtraCityConfig_" + parsed.CityName + ".xml";
  if (!ContentFiles::Exists(file)) return nullptr;
  static CityConfig city;
  // Cleared before loading, so nothing of the previous city is left in it. From here on a pointer
  // returned by an earlier call is no longer valid, even if this load fails.
  city = {};
  if (!city.Load(XmlDocument::Parse(ContentFiles::Read(file)).Root())) return nullptr;
  const std::vector<RegionInfo>& regions = city.Info.Regions;
  // With 3 regions, indexes 0 to 2 are accepted, and 3 or -1 gives nullptr.
  return parsed.RegionIndex >= 0 && parsed.RegionIndex < static_cast<int>(regions.size()) ? &regions[parsed.RegionIndex]
                                                                                          : nullptr;
}

namespace {

// The member pointer chooses which map of the region is listed, so one function serves four maps
// of different record types. A null region gives an empty list.
template <class Map>
std::vector<std::string> KeysOf(const RegionInfo* region, Map RegionInfo::* records) {
  std::vector<std::string> keys;
  if (region) {
    for (const auto& [name, record] : region->*records) keys.push_back(name);
  }
  return keys;
}

}  // namespace

// This and the next three getters look the region up anew, reading and parsing the city file on
// each call, so keep the list instead of asking in a loop.
std::vector<std::string> Defs_Kitchen::GetKitsList(std::string_view sceneName) {
  return KeysOf(GetRegion(sceneName), &RegionInfo::Kits);
}
std::vector<std::string> Defs_Kitchen::GetFoodsList(std::string_view sceneName) {
  return KeysOf(GetRegion(sceneName), &RegionInfo::Foods);
}
std::vector<std::string> Defs_Kitchen::GetMachinesList(std::string_view sceneName) {
  return KeysOf(GetRegion(sceneName), &RegionInfo::Machines);
}
std::vector<std::string> Defs_Kitchen::GetUpgradesList(std::string_view sceneName) {
  return KeysOf(GetRegion(sceneName), &RegionInfo::Upgrades);
}

void Utility_Cooking_Scene::VisitObjects(SceneObject& root, bool onlyActive,
                                         const std::function<bool(SceneObject&)>& visit) {
  if (onlyActive && !root.IsActiveInHierarchy()) return;
  // A false from the callback cuts off only this object's descendants; its siblings are still
  // visited.
  if (!visit(root)) return;
  const Transform& transform = root.GetTransform();
  for (int i = 0; i < transform.ChildCount(); ++i) {
    if (const Ref<Transform> child = transform.GetChild(i)) VisitObjects(child->GetObject(), onlyActive, visit);
  }
}

std::vector<Ref<Component>> Utility_Cooking_Scene::FindAllComponents(SceneObject& root) {
  std::vector<Ref<Component>> found;
  VisitObjects(root, false, [&](SceneObject& object) {
    for (const Ref<Component>& component : object.Components()) found.push_back(component);
    return true;
  });
  return found;
}

std::vector<Ref<Component>> Utility_Cooking_Scene::FindAllComponents() {
  std::vector<Ref<Component>> found;
  for (const Ref<Scene>& scene : Scenes::Open()) {
    if (!scene) continue;
    for (const Ref<Transform>& root : scene->Roots()) {
      if (!root) continue;
      const std::vector<Ref<Component>> under = FindAllComponents(root->GetObject());
      found.insert(found.end(), under.begin(), under.end());
    }
  }
  return found;
}

std::vector<Ref<Component>> Utility_Cooking_Scene::FindComponents(
    const std::function<Ref<Component>(SceneObject&)>& pick, bool onlyActive) {
  std::vector<Ref<Component>> found;
  const auto visit = [&](SceneObject& object) {
    const Ref<Component> component = pick(object);
    // An object without the component does not end the branch, as one of its children may have it.
    // Only a found component that is switched off does, and only with onlyActive.
    if (!component) return true;
    if (onlyActive && !component->IsActiveAndEnabled()) return false;
    found.push_back(component);
    return true;
  };
  for (const Ref<Scene>& scene : Scenes::Open()) {
    if (!scene) continue;
    for (const Ref<Transform>& root : scene->Roots()) {
      if (root) VisitObjects(root->GetObject(), onlyActive, visit);
    }
  }
  return found;
}
