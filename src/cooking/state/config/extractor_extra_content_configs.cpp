/*
 * Finds map upgrade categories by scene and by name, the name lookup going through the scene
 * lookup. The overloads without an event pass on the null from `GetCity`, so they give an empty
 * list or a null pointer.
 */
#include "cooking/state/config/extractor_extra_content_configs.h"

namespace Extractor_Extra_Content_Configs {

const ExtraContentEventConfig::EventInfo* GetCity() { return nullptr; }

std::vector<const Category*> GetCategories(const ExtraContentEventConfig::EventInfo* event, std::string_view scene) {
  std::vector<const Category*> found;
  if (event == nullptr || !event->MapUpgradeInfo || event->MapSceneName != scene) return found;
  // These pointers lead into the event's own vector and last only while the event lives and its
  // `Categories` stay unchanged.
  for (const Category& category : event->MapUpgradeInfo->Categories) found.push_back(&category);
  return found;
}

std::vector<const Category*> GetCategories(std::string_view scene) { return GetCategories(GetCity(), scene); }

const Category* GetCategory(const ExtraContentEventConfig::EventInfo* event, std::string_view scene,
                            std::string_view name) {
  for (const Category* category : GetCategories(event, scene)) {
    if (category->Name == name) return category;
  }
  return nullptr;
}

const Category* GetCategory(std::string_view scene, std::string_view name) {
  return GetCategory(GetCity(), scene, name);
}

}  // namespace Extractor_Extra_Content_Configs
