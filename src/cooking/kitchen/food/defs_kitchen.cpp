#include "cooking/kitchen/food/defs_kitchen.h"

#include <charconv>

#include "base/console.h"
#include "base/strings.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/transform.h"

Defs_Kitchen::ParsedSceneName Defs_Kitchen::ParseSceneName(std::string_view sceneName) {
  if (!sceneName.starts_with("Kitchen_") && !sceneName.starts_with("Upgrades_")) return {};
  const std::vector<std::string> parts = Strings::Split(sceneName, '_');
  if (parts.size() != 3) return {};
  int region = 0;
  const std::string& text = parts[2];
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), region);
  if (error != std::errc() || end != text.data() + text.size()) {
    Console::Error("Can't read the region of the scene " + std::string(sceneName));
    return {};
  }
  return {true, parts[1], region};
}

bool Defs_Kitchen::IsNeedToCheckScene(std::string_view sceneName) {
  ParseSceneName(sceneName);
  return false;
}

bool Defs_Kitchen::IsStringIgnored(std::string_view sceneName, std::string_view value) {
  if (!value.empty() && value != "Cake") IsNeedToCheckScene(sceneName);
  return true;
}

bool Utility_Cooking_Scene::IsLoadingScene() { return Scenes::Active().Name().find("Loading") != std::string::npos; }

std::string Utility_Cooking_Scene::PathTo(const SceneObject& object) {
  std::string path = object.Name();
  for (Ref<Transform> parent = object.GetTransform().Parent(); parent; parent = parent->Parent()) {
    path = parent->GetObject().Name() + "/" + path;
  }
  return path;
}
