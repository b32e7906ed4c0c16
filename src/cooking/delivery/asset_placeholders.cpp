#include "cooking/delivery/asset_placeholders.h"

#include "base/fields.h"
#include "base/strings.h"
#include "base/unbuilt.h"
#include "cooking/kitchen/customers/bubble_visitor.h"
#include "cooking/kitchen/customers/place_visitor.h"
#include "cooking/kitchen/customers/tip_holder.h"
#include "cooking/kitchen/mechanics/booster_reactions.h"
#include "cooking/kitchen/scene/nameplate_holder.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/scene/instantiate.h"
#include "utils/cooking/utility_aspect.h"

namespace {

/// A kitchen's piece from the common bundle, wired to the seat, the kitchen or the machine that it serves.
class Loader_Kitchen_Asset final : public Loader_Base_Asset {
 public:
  void Describe(Fields& f) override {
    Loader_Base_Asset::Describe(f);
    f("Place_Visitor", _placeVisitor);
    f("IsBubble", _isBubble);
    f("IsTips", _isTips);
    f("Starter", _starter);
    f("IsNameplate", _isNameplate);
    f("IsBoosterEffect", _isBoosterEffect);
    f("Cookings", _cookings);
    f("ActivateStage", _activateStage);
  }

 private:
  void ApplyOverrides(SceneObject& instance) override {
    if (_isBubble && _placeVisitor) {
      if (const Ref<Bubble_Visitor> bubble = instance.GetComponent<Bubble_Visitor>()) _placeVisitor->Bubble = bubble;
    }
    if (_isTips && _placeVisitor) {
      if (const Ref<TipHolder> tips = instance.GetComponent<TipHolder>()) _placeVisitor->TipHolder = tips;
    }
    if (_isNameplate && _starter) {
      if (const Ref<NameplateHolder> sign = instance.GetComponent<NameplateHolder>()) _starter->NameplateHolder = sign;
    }
    if (_isBoosterEffect) {
      if (const Ref<Effect_Machine_Booster> glow = instance.GetComponent<Effect_Machine_Booster>()) {
        glow->Cookings = _cookings;
        glow->ActivateStage = _activateStage;
      }
    }
  }

  Ref<Place_Visitor> _placeVisitor;
  bool _isBubble = false;
  bool _isTips = false;
  Ref<Starter_Kitchen> _starter;
  bool _isNameplate = false;
  bool _isBoosterEffect = false;
  std::vector<Ref<ICooking>> _cookings;
  CookingStage _activateStage = CookingStage::Overcooked;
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
