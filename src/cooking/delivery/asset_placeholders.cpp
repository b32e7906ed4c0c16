/*
 * Swaps placeholders in a scene for copies of templates that Manager_Common_Asset loads. A waking
 * loader copies its template under its own parent, gives the copy its own placement, lets
 * ApplyOverrides wire it, and then switches itself off. Each loader subclass has its own
 * ApplyOverrides, which hands the copy's components to scene objects or fills them with values
 * from the placeholder's fields. A loader's presenter is shown, hidden and destroyed along with
 * it, and a Presenter_Asset copies the placement of the owner given to Setup on each update.
 */
#include "cooking/delivery/asset_placeholders.h"

#include "base/fields.h"
#include "base/strings.h"
#include "cooking/kitchen/customers/bubble_visitor.h"
#include "cooking/kitchen/customers/place_visitor.h"
#include "cooking/kitchen/customers/tip_holder.h"
#include "cooking/kitchen/mechanics/booster_reactions.h"
#include "cooking/kitchen/scene/nameplate_holder.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/map/grind_level.h"
#include "cooking/map/map_centering.h"
#include "cooking/map/map_starter.h"
#include "cooking/map/scroll_camera.h"
#include "cooking/map/upgrades/machine.h"
#include "cooking/map/world/cafe.h"
#include "cooking/ui/map/map_ui.h"
#include "engine/render/camera.h"
#include "engine/render/canvas.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/button.h"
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
  // A flag counts only together with the reference it needs, and the reference is written only
  // when the copy has the component. A template without it therefore leaves the seat or the
  // kitchen with the value it had.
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
    // Here the values go the other way: the copy's effect is filled from the placeholder's fields,
    // and no scene object is told about it.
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

/// A piece of a town's map from the common bundle, wired to the map's camera, interface, endless level or cafe.
class Loader_Map_Asset final : public Loader_Base_Asset {
 public:
  void Describe(Fields& f) override {
    Loader_Base_Asset::Describe(f);
    f("IsScroll_Camera", _isScrollCamera);
    f("ScrollController", _scrollController);
    f("ScrollSensitivity", _scrollSensitivity);
    f("MarginSize", _marginSize);
    f("IsCityMapUI", _isCityMapUI);
    f("IsTopUI", _isTopUI);
    f("StageUI", _stageUI);
    f("Starter", _starter);
    f("IsGrindLevel", _isGrindLevel);
    f("IsButton_Download", _isButtonDownload);
    f("Cafe", _cafe);
    f("IsCounter_Cafe", _isCounterCafe);
    f("IsMap_Centering", _isMapCentering);
    f("CenterOnStart", _centerOnStart);
    f("CenteringEnabled", _centeringEnabled);
    f("StartCenterPos", _startCenterPos);
    f("ApplyInertia", _applyInertia);
    f("Grind_Button", _grindButton);
    f("Grind_Root", _grindRoot);
    f("Grind_Index", _grindIndex);
  }

 private:
  // The flags are tested one by one and not as alternatives, so a single placeholder can fill
  // several roles at once.
  void ApplyOverrides(SceneObject& instance) override {
    if (_isScrollCamera) WireCamera(instance);
    if (_isCityMapUI && _stageUI) {
      if (const Ref<CityMapUI> block = instance.GetComponent<CityMapUI>()) _stageUI->RegisterUIBlock(*block);
    }
    // `_isTopUI` has nothing to hand over: the map finds its top bar by its place in the interface.
    if (_isGrindLevel) {
      if (const Ref<GrindLevel> grind = instance.GetComponent<GrindLevel>())
        grind->Wire(_grindButton, _grindRoot, _grindIndex);
    }
    // The cafe gets the copied object itself, not one of its components, so there is nothing to
    // look up.
    if (_isButtonDownload && _cafe) _cafe->CafeDownload = Ref<SceneObject>(&instance);
    if (_isCounterCafe && _cafe) {
      // The counter may sit on a child that is switched off, so the search includes inactive
      // objects.
      if (const Ref<Text> counter = instance.GetComponentInChildren<Text>(Inactive::Include)) _cafe->Counter = counter;
    }
    if (_isMapCentering) {
      if (const Ref<Map_Centering> centering = instance.GetComponentInChildren<Map_Centering>(Inactive::Include)) {
        centering->CenterOnStart = _centerOnStart;
        centering->StartPosition = _startCenterPos;
        centering->CenteringEnabled = _centeringEnabled;
      }
    }
  }

  // The scroll settings are applied as soon as a Scroll_Camera is found. Pointing the interface
  // canvas at the camera is a separate, later step: it needs a starter with a UICanvas and a
  // Camera on the scroll object, and is left out if one is absent, with the scroll settings kept.
  void WireCamera(SceneObject& instance) {
    const Ref<Scroll_Camera> scroll = instance.GetComponentInChildren<Scroll_Camera>(Inactive::Include);
    if (!scroll) return;
    scroll->Controller = _scrollController;
    scroll->ScrollSensitivity = _scrollSensitivity;
    scroll->Inertia = _applyInertia;
    // Pinch zoom is optional, and the margin matters only to it.
    if (const Ref<PinchZoom> zoom = scroll->GetComponent<PinchZoom>()) zoom->MarginSize = _marginSize;
    const Ref<Camera> camera = scroll->GetComponent<Camera>();
    if (!_starter || !_starter->UICanvas || !camera) return;
    if (const Ref<Canvas> canvas = _starter->UICanvas->GetComponent<Canvas>()) canvas->SetWorldCamera(camera);
  }

  bool _isScrollCamera = false;
  Ref<Controller_Camera_Scroll> _scrollController;
  float _scrollSensitivity = 1;
  float _marginSize = 0.025f;
  bool _isCityMapUI = false;
  bool _isTopUI = false;
  Ref<Map::StageUI> _stageUI;
  Ref<MapStarter> _starter;
  bool _isGrindLevel = false;
  bool _isButtonDownload = false;
  Ref<Cafe> _cafe;
  bool _isCounterCafe = false;
  bool _isMapCentering = false;
  bool _centerOnStart = false;
  bool _centeringEnabled = true;
  float _startCenterPos = 0;
  bool _applyInertia = true;
  Ref<Button> _grindButton;
  Ref<Transform> _grindRoot;
  int _grindIndex = 0;
};

/// A machine's controls from the common bundle, handed to the machine of the upgrade scene.
class Loader_Upgrade_Asset final : public Loader_Base_Asset {
 public:
  void Describe(Fields& f) override {
    Loader_Base_Asset::Describe(f);
    f("IsUpgadeButton", _isUpgradeButton);
    f("Machine", _machine);
  }

 private:
  // Without the flag or the machine the copy still stands in the scene, because it was placed
  // before this call, but no machine knows its controls.
  void ApplyOverrides(SceneObject& instance) override {
    if (!_isUpgradeButton || !_machine) return;
    if (const Ref<Controls_Machine> controls = instance.GetComponent<Controls_Machine>()) _machine->Controls = controls;
  }

  bool _isUpgradeButton = false;
  Ref<Machine> _machine;
};

}  // namespace

REGISTER_COMPONENT(Presenter_Asset);
REGISTER_COMPONENT(Loader_Base_Asset);
// This and the next two classes live in the unnamed namespace, so no other source file could name
// them to register them.
REGISTER_COMPONENT(Loader_Kitchen_Asset);
REGISTER_COMPONENT(Loader_Map_Asset);
REGISTER_COMPONENT(Loader_Upgrade_Asset);

void Presenter_Asset::OnUpdate() {
  // Until Setup has given an owner the object stays where it is.
  if (!_owner) return;
  const Transform& followed = _owner->GetTransform();
  Transform& own = GetTransform();
  // The parent is settled before the position and the angles, because those are local to it. The
  // comparison spares a SetParent on updates where nothing has changed.
  if (own.Parent() != followed.Parent()) own.SetParent(followed.Parent());
  own.SetLocalPosition(followed.LocalPosition());
  // A piece of interface follows by its anchors, so that it keeps its place as the screen changes shape.
  own.SetAnchoredPosition(followed.AnchoredPosition());
  own.SetLocalAngles(followed.LocalAngles());
}

// The subclasses call this first and then add their own keys, so a key added here reaches every
// kind of loader and must not clash with theirs.
void Loader_Base_Asset::Describe(Fields& f) {
  f("Type", _type);
  f("PrefabName", _prefabName);
  f("Active", _active);
  f("CanvasCamera", _canvasCamera);
  f("MaxAspectRatio", _maxAspectRatio);
  f("Presenter", _presenter);
}

// IsAllLoaded reads the instance list of Holder_Instances, so the base calls here and in OnDisable
// have to stay.
void Loader_Base_Asset::OnEnable() {
  Holder_Instances::OnEnable();
  if (_presenter) _presenter->GetObject().SetActive(true);
}

// The presenter is hidden, not destroyed, so it can come back if the placeholder is enabled again.
void Loader_Base_Asset::OnDisable() {
  Holder_Instances::OnDisable();
  if (_presenter) _presenter->GetObject().SetActive(false);
}

// The presenter has an object of its own, which the placeholder owns to the extent of destroying
// it here.
void Loader_Base_Asset::OnDestroy() {
  if (_presenter) _presenter->GetObject().Destroy();
}

void Loader_Base_Asset::OnWake() {
  // Helper pictures share one template: a Default asset named Helper_Loading_Paris loads
  // Helper_Loading_Default. With another asset type the same name is used as it stands.
  const bool isHelperPicture = _type == AssetType::Default && Strings::Contains(_prefabName, "Helper_Loading_");
  const Ref<SceneObject> prefab =
      Manager_Common_Asset::Instance().LoadPrefab(_type, isHelperPicture ? "Helper_Loading_Default" : _prefabName);
  // Nothing has been created yet, so there is nothing to undo.
  if (!prefab) return;

  const Transform& place = GetTransform();
  // Both objects share a parent, which is what lets the local values below be copied as they are.
  const Ref<SceneObject> instance = Instantiate(prefab, place.Parent());
  instance->SetName(prefab->Name() + " [Presenter]");
  Transform& placed = instance->GetTransform();
  // The first carries the depth over, the second keeps a piece of interface true to its own anchors.
  placed.SetLocalPosition(place.LocalPosition());
  placed.SetAnchoredPosition(place.AnchoredPosition());
  placed.SetLocalAngles(place.LocalAngles());
  placed.SetLocalScale(place.LocalScale());
  // Keeps the placeholder's point in the parent's order of children, which decides what overlaps
  // what in an interface.
  placed.SetSiblingIndex(place.SiblingIndex());
  // `_active` is about the copy, not the placeholder. The wiring below runs for an inactive copy
  // too.
  instance->SetActive(_active);
  ApplyOverrides(*instance);
  // This comes last, so that code waiting for the placeholder to go finds a copy that is already
  // placed and wired.
  SetActive(false);
}

// The canvas is looked for on the copy itself, the aspect helper also among its children and on
// inactive objects. Each step is skipped if its component is absent.
void Loader_Base_Asset::ApplyOverrides(SceneObject& instance) {
  const Ref<Canvas> canvas = instance.GetComponent<Canvas>();
  if (canvas && _canvasCamera) canvas->SetWorldCamera(_canvasCamera);
  const Ref<Utility_Aspect> aspect = instance.GetComponentInChildren<Utility_Aspect>(Inactive::Include);
  if (aspect && _maxAspectRatio > 0) aspect->SetMaxAspectRatio(_maxAspectRatio);
}
