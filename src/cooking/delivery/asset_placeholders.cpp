#include "cooking/delivery/asset_placeholders.h"

#include "base/strings.h"
#include "base/unbuilt.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/scene/instantiate.h"
#include "utils/cooking/utility_aspect.h"

namespace {

class Loader_Kitchen_Asset final : public Loader_Base_Asset {
  void ApplyOverrides(SceneObject&) override {
    UNBUILT("kitchens: wire the bubble, tips, nameplate and booster effect");
  }
};

class Loader_Map_Asset final : public Loader_Base_Asset {
  void ApplyOverrides(SceneObject&) override {
    UNBUILT("cooking map world: wire the camera, bars, grind level and cafe");
  }
};

class Loader_Upgrade_Asset final : public Loader_Base_Asset {
  void ApplyOverrides(SceneObject&) override { UNBUILT("cooking map world: give the machine its controls"); }
};

}  // namespace

REGISTER_COMPONENT(Presenter_Asset);
REGISTER_COMPONENT(Loader_Base_Asset);
REGISTER_COMPONENT(Loader_Kitchen_Asset);
REGISTER_COMPONENT(Loader_Map_Asset);
REGISTER_COMPONENT(Loader_Upgrade_Asset);

void Presenter_Asset::OnUpdate() {
  if (!_owner) return;
  const Transform& followed = _owner->GetTransform();
  Transform& own = GetTransform();
  if (own.Parent() != followed.Parent()) own.SetParent(followed.Parent());
  own.SetLocalPosition(followed.LocalPosition());
  own.SetLocalAngles(followed.LocalAngles());
}

void Loader_Base_Asset::Describe(Fields& f) {
  f("Type", _type);
  f("PrefabName", _prefabName);
  f("Active", _active);
  f("CanvasCamera", _canvasCamera);
  f("MaxAspectRatio", _maxAspectRatio);
}

void Loader_Base_Asset::OnWake() {
  const bool isHelperPicture = _type == AssetType::Default && Strings::Contains(_prefabName, "Helper_Loading_");
  const Ref<SceneObject> prefab =
      Manager_Common_Asset::Instance().LoadPrefab(_type, isHelperPicture ? "Helper_Loading_Default" : _prefabName);
  if (!prefab) return;

  const Transform& place = GetTransform();
  const Ref<SceneObject> instance = Instantiate(prefab, place.Parent());
  instance->SetName(prefab->Name() + " [Presenter]");
  Transform& placed = instance->GetTransform();
  // The first carries the depth over, the second keeps a piece of interface true to its own anchors.
  placed.SetLocalPosition(place.LocalPosition());
  placed.SetAnchoredPosition(place.AnchoredPosition());
  placed.SetLocalAngles(place.LocalAngles());
  placed.SetLocalScale(place.LocalScale());
  placed.SetSiblingIndex(place.SiblingIndex());
  instance->SetActive(_active);
  ApplyOverrides(*instance);
  SetActive(false);
}

void Loader_Base_Asset::ApplyOverrides(SceneObject& instance) {
  const Ref<Canvas> canvas = instance.GetComponent<Canvas>();
  if (canvas && _canvasCamera) canvas->SetWorldCamera(_canvasCamera);
  const Ref<Utility_Aspect> aspect = instance.GetComponentInChildren<Utility_Aspect>(Inactive::Include);
  if (aspect && _maxAspectRatio > 0) aspect->SetMaxAspectRatio(_maxAspectRatio);
}
