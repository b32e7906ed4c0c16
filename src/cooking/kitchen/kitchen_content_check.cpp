// The content check of the kitchen scenes: every field that names a kit, food, machine or upgrade must name one of
// the scene's own region, as the city's config ships it. The game itself takes any name, so a typo would only show
// as a station that never cooks.

#include <algorithm>
#include <string>
#include <vector>

#include "base/fields.h"
#include "base/format.h"
#include "cooking/kitchen/customers/bubble_visitor.h"
#include "cooking/kitchen/food/defs_kitchen.h"
#include "engine/content/content_check.h"
#include "engine/content/content_files.h"
#include "engine/content/content_library.h"
#include "engine/scene/component.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"

namespace {

struct RegionNames {
  const char* Attribute;
  const char* Kind;
  std::vector<std::string> Names;
};

std::vector<std::string> NamesIn(const FieldRef& value) {
  const FieldRef inner = value.Unwrap();
  if (!inner) return {};
  if (inner.type->Id() == typeid(std::string)) return {inner.As<std::string>()};
  if (inner.type->Id() == typeid(std::vector<std::string>)) return inner.As<std::vector<std::string>>();
  return {};
}

void CheckScene(const std::string& file, ContentReport& report) {
  const std::string sceneName =
      file.substr(file.rfind('/') + 1, file.size() - file.rfind('/') - 1 - ContentLibrary::SceneSuffix.size());
  if (!Defs_Kitchen::ParseSceneName(sceneName).Found) return;
  if (!Defs_Kitchen::GetRegion(sceneName)) return report.Fault(file, 0, "has no region in its city's config");
  const std::vector<RegionNames> regions = {
      {Defs_Kitchen::KitAttribute, "kit", Defs_Kitchen::GetKitsList(sceneName)},
      {Defs_Kitchen::FoodAttribute, "food", Defs_Kitchen::GetFoodsList(sceneName)},
      {Defs_Kitchen::MachineAttribute, "machine", Defs_Kitchen::GetMachinesList(sceneName)},
      {Defs_Kitchen::UpgradeAttribute, "upgrade", Defs_Kitchen::GetUpgradesList(sceneName)},
  };
  const Ref<SceneObject> root = ContentLibrary::Instance().BuildScene(sceneName);
  for (const Ref<Component>& component : Utility_Cooking_Scene::FindAllComponents(*root)) {
    Fields fields;
    component->Describe(fields);
    for (const FieldInfo& field : fields) {
      for (const FieldHint& hint : field.hints) {
        const auto region = std::ranges::find_if(regions, [&](const RegionNames& names) {
          return hint.kind && std::string_view(hint.kind) == names.Attribute;
        });
        if (region == regions.end()) continue;
        for (const std::string& name : NamesIn(field.value)) {
          if (name.empty() || name == "Cake" || std::ranges::find(region->Names, name) != region->Names.end()) continue;
          report.Fault(file, 0,
                       Format("{0}.{1} on {2}: there is no {3} \"{4}\" in this region", component->TypeName(),
                              field.name, Utility_Cooking_Scene::PathTo(component->GetObject()), region->Kind, name));
        }
      }
    }
  }
  Lifecycle::Discard(*root);
}

const ContentCheck KitchenNames{
    "kitchen names", [](ContentReport& report) {
      for (const std::string& file : ContentFiles::List("cooking/kitchen_scenes", ContentLibrary::SceneSuffix)) {
        report.Check(file, [&] { CheckScene(file, report); });
      }
    }};

// The seats' bubbles come from their templates when a kitchen loads, so they are checked there. Their own checks log
// what they miss, and a logged error is a fault of the step.
const ContentCheck KitchenBubbles{
    "kitchen bubbles", [](ContentReport& report) {
      for (const char* path : {"cooking/customers/bubble", "cooking/customers/gold_bubble"}) {
        report.Check(path, [&] {
          auto* root = dynamic_cast<SceneObject*>(ContentLibrary::Instance().Load(path));
          if (!root) return report.Fault(path, 0, "is not a template");
          for (const Ref<Component>& component : Utility_Cooking_Scene::FindAllComponents(*root)) {
            if (const auto* bubble = dynamic_cast<const Bubble_Visitor*>(component.Get())) {
              bubble->CheckDescription();
              bubble->ValidateBubblePosition(path);
            }
            if (const auto* slot = dynamic_cast<const Place_Visitor_Bubble*>(component.Get())) slot->CheckDescription();
          }
        });
      }
    }};

}  // namespace
