/*
 * Swaps the kitchen's backdrop to suit the level type. BackSetup chooses between its own sprite,
 * the grind object and an extra holder, which it loads when the scene supplies none. The holder
 * passes the level type on to its level content and to the custom background, which loads an
 * object from the event's bundle and places it under the root listed for that type. A level type
 * without a special backdrop keeps the kitchen's own sprite.
 */
#include "cooking/kitchen/scene/kitchen_backgrounds.h"

#include "base/fields.h"
#include "cooking/delivery/manager_common_asset.h"
#include "cooking/map/content_extra_level.h"
#include "cooking/map/handlers/handler_base_custom_map.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/flow/controller_level.h"
#include "engine/render/image.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/delivery/bundles_holder.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(BackSetup);
REGISTER_COMPONENT(Holder_Extra_Back);
REGISTER_COMPONENT(Background_Extra_Kitchen_Custom);

namespace {

LevelType CurrentLevelType() {
  const Ref<Controller_Level>& level = Controller_Level::Instance();
  // Outside an active level the type falls back to Normal, which asks for neither the grind nor
  // the extra backdrop.
  return level && level->IsLevelActive() ? level->CurLevelId().LevelType() : LevelType::Normal;
}

}  // namespace

// ---- BackSetup ----

void BackSetup::Describe(Fields& f) {
  f("GrindBack", GrindBack);
  f("ExtraBacks", ExtraBacks);
  f("ExtraBackOffset", ExtraBackOffset);
  f("HideIfCustomBg", HideIfCustomBg);
}

void BackSetup::DescribeOperations(Operations& op) { op("SetupBack", &BackSetup::SetupBackForCurrentLevel); }

bool BackSetup::NeedExtraBack(LevelType type) {
  switch (type) {
    case LevelType::ExtraMap:
    case LevelType::FoodCourt:
    case LevelType::LargeFT:
    case LevelType::Diner: return true;
    // Grind ends up here as well: its backdrop is GrindBack, which SetupBack handles separately
    // from the extra holder.
    default: return false;
  }
}

void BackSetup::SetupBackForCurrentLevel() { SetupBack(CurrentLevelType()); }

void BackSetup::HideOwnSprite() {
  // Only the Image is disabled, not the whole object: a loaded extra backdrop is a child of this
  // object and would disappear with it.
  if (const Ref<Image> image = GetComponent<Image>()) image->SetEnabled(false);
}

void BackSetup::SetupBack(LevelType type) {
  if (GrindBack) GrindBack->SetActive(false);
  const bool needed = NeedExtraBack(type);
  // A holder set in the scene is preferred to loading one. The loaded instance is kept in
  // ExtraBacks, so later calls reuse it. If the prefab is missing, ExtraBacks stays empty and the
  // last branch below applies.
  if (!ExtraBacks && needed) {
    if (const Ref<SceneObject> holder =
            Manager_Common_Asset::Instance().LoadPrefab(AssetType::Kitchen, "ExtraBgHolder")) {
      ExtraBacks = Instantiate(holder, Ref<Transform>(&GetTransform()));
      ExtraBacks->GetTransform().SetAnchoredPosition({ExtraBackOffset.x, ExtraBackOffset.y});
    }
  }
  if (ExtraBacks && !needed) ExtraBacks->SetActive(false);

  if (type == LevelType::Grind && GrindBack) {
    HideOwnSprite();
    GrindBack->SetActive(true);
  } else if (needed && ExtraBacks) {
    HideOwnSprite();
    ExtraBacks->SetActive(true);
    if (const Ref<Holder_Extra_Back> holder = ExtraBacks->GetComponent<Holder_Extra_Back>()) {
      holder->SetupBackForLevel(type);
    }
  } else {
    // Reached for an ordinary level and also when the wanted backdrop is absent. Returning here
    // keeps the own sprite and the HideIfCustomBg objects as they were, so a failed load does not
    // leave the kitchen bare.
    return;
  }
  for (const Ref<SceneObject>& hidden : HideIfCustomBg) {
    if (hidden) hidden->SetActive(false);
  }
}

// ---- Holder_Extra_Back ----

void Holder_Extra_Back::Describe(Fields& f) {
  f("Content_Level", Content_Level);
  f("KitchenCustomBackground", KitchenCustomBackground);
}

bool Holder_Extra_Back::CheckDescription() const {
  if (Content_Level && KitchenCustomBackground) return true;
  Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Holder_Extra_Back: Wrong description!");
  return false;
}

// Each part is checked by itself, so a missing one does not keep the other from being set up.
void Holder_Extra_Back::SetupBackForLevel(LevelType type) {
  if (Content_Level) Content_Level->SetupForLevel(type);
  if (KitchenCustomBackground) KitchenCustomBackground->Setup(type);
}

// ---- Background_Extra_Kitchen_Custom ----

void Background_Extra_Kitchen_Custom::BackRoots::Describe(Fields& f) {
  f("LevelType", LevelType);
  f("Root", Root);
}

void Background_Extra_Kitchen_Custom::Describe(Fields& f) { f("Roots", Roots); }

Ref<Transform> Background_Extra_Kitchen_Custom::GetTargetByLevelType(LevelType levelType) const {
  for (const BackRoots& roots : Roots) {
    // The first entry wins if a level type is listed twice; a type with no entry yields null, and
    // Setup then does nothing.
    if (roots.LevelType == levelType) return roots.Root;
  }
  return nullptr;
}

void Background_Extra_Kitchen_Custom::Setup(LevelType levelType) {
  // Stored before Load is called, because Load reads it to find the handler whose bundle it opens.
  _levelType = levelType;
  const Ref<Transform> target = GetTargetByLevelType(levelType);
  if (!target) return;
  // The root stays hidden until SetupContent has filled it, so a failed load shows no empty or
  // half-built backdrop.
  target->GetObject().SetActive(false);
  std::string contentName;
  if (const auto* content = dynamic_cast<const ICustomContentMapHandler*>(MapHandler::GetCustomMapHandler(levelType))) {
    contentName = content->CustomContentName();
  }
  // A handler that names its content "Winter" leads to the asset "Winter_Background".
  contentName += "_Background";
  Load(contentName, [this, target](const Ref<SceneObject>& content) { SetupContent(content, target); });
}

void Background_Extra_Kitchen_Custom::Load(const std::string& contentName,
                                           const std::function<void(Ref<SceneObject>)>& callback) const {
  const auto* kitchen = dynamic_cast<const ICustomKitchenHandler*>(MapHandler::GetCustomMapHandler(_levelType));
  const std::shared_ptr<BundleWrapper> bundle = kitchen ? kitchen->KitchenExtraBundleWrapper() : nullptr;
  // The callback runs before Load returns, and runs without a bundle too, with an empty reference,
  // so that SetupContent can log the failure.
  callback(bundle ? bundle->LoadAsset<SceneObject>(contentName) : Ref<SceneObject>());
}

void Background_Extra_Kitchen_Custom::SetupContent(const Ref<SceneObject>& content, const Ref<Transform>& target) {
  if (!content) return Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Extra background content is empty");
  const Ref<SceneObject> placed = Instantiate(content, target);
  placed->GetTransform().SetLocalPosition({});
  target->GetObject().SetActive(true);
}
