/*
 * Builds the picture of a dish from its list of foods and keeps the state of a pooled dish.
 * SetupDishInfo stores the foods, SetupDish sorts them by layer, and SetupImage then spreads
 * sprites over the child images, lowering those whose lower layers are missing. The same drawing
 * serves dishes in play and dishes shown in an order, with _inOrder choosing the sprites and
 * scales. A child image's active flag marks it as taken, so drawing starts by switching them off.
 */
#include "cooking/kitchen/food/dish.h"

#include <algorithm>
#include <cmath>

#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/place_trash.h"
#include "cooking/kitchen/taps/dst_tap_selection.h"
#include "cooking/kitchen/taps/src_tap_selection.h"
#include "cooking/state/config/dish_info.h"
#include "cooking/state/config/food_info.h"
#include "cooking/state/config/region_info.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/rules/controller_cooking.h"
#include "cooking/state/rules/controller_prefabs.h"
#include "engine/input/collider.h"
#include "engine/input/raycast_switch.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

REGISTER_COMPONENT(Dish);

namespace {

// Callers read only sprites and display settings from the sample, and must handle null, which is
// also the result without a prefab controller.
Ref<Food> Sample(const std::string& type) {
  const Ref<Controller_Prefabs>& prefabs = Controller_Prefabs::Instance();
  return prefabs ? prefabs->GetFoodByType(type, true) : nullptr;
}

// A food the dish has no layer for counts as layer 0, so it sorts in with the bottom ones.
int LayerIndexOf(const DishInfo& info, const std::string& food) {
  const DishLayerInfo* layer = info.FindLayerInfo(food);
  return layer ? layer->LayerIndex : 0;
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::ranges::find(names, name) != names.end();
}

/// The height of every layer of the tree whose food is missing.
float MissingHeight(const std::vector<std::shared_ptr<DishLayerInfo>>& layers, const std::vector<std::string>& foods) {
  float height = 0;
  for (const auto& layer : layers) {
    if (!layer) continue;
    if (!Has(foods, layer->Food)) height += static_cast<float>(layer->Height);
    // Nested layers count even when their parent is missing: a missing layer of height 5 with a
    // missing child of height 3 adds 8.
    height += MissingHeight(layer->Layers, foods);
  }
  return height;
}

}  // namespace

void Dish::Describe(Fields& f) {
  f("EcoFoodMarker", EcoFoodMarker);
  f("ChildImages", ChildImages);
  f("IsOrderScale", IsOrderScale);
  f("OrderScale", OrderScale);
  f("OrderRotation", OrderRotation);
  f("OrderOffset", OrderOffset);
  f("FoodTypes", FoodTypes);
  f("CircleOffsets", CircleOffsets);
  f("CircleScalesCoeff", CircleScalesCoeff);
  f("HideDishWithReplacer", HideDishWithReplacer);
  f("EcoFoodSiblingIndex", EcoFoodSiblingIndex);
}

void Dish::OnEnable() { Holder_Instances::OnEnable(); }
void Dish::OnDisable() { Holder_Instances::OnDisable(); }

// Looks up the components once for the dish's later uses. The raycast switch is added if absent,
// but the collider and both tap components may be null, hence the checks in SetLikeDummy.
void Dish::Register() {
  _raycast = GetObject().GetOrAddComponent<RaycastSwitch>();
  _collider = GetComponent<Collider2D>();
  _srcTap = GetComponent<Src_Tap_Selection>();
  _dstTap = GetComponent<Dst_Tap_Selection>();
  Pool::Register(this);
}

// Resets what the last use may have left, such as the order look and the lifetime. Foods and dish
// info are not cleared here; SetupDishInfo replaces them.
void Dish::Init() {
  SetEnabled(true);
  _isInited = true;
  _inOrder = false;
  _lifeTime = 0;
  SetLikeDummy(false);
}

void Dish::Deinit() {
  SetEnabled(false);
  _isInited = false;
  // Not handed back by the place as well, for the same reason as a food.
  if (const Ref<FoodPlace> place = _currentPlace; place && place->Dish().Get() == this) place->FreePlace(false);
  _currentPlace = nullptr;
  SetLikeDummy(true);
}

void Dish::OnUpdate() {
  if (!_isInited) return;
  const Ref<Controller_Pause>& pause = Controller_Pause::Instance();
  // Time comes from the pause controller, and without one the lifetime stands still.
  _lifeTime += pause ? pause->CurDeltaTime() : 0;
}

// On a null info or an empty food list nothing changes and the old contents stay. The info is kept
// as a bare pointer, so it must outlive its use by the dish. Nothing is drawn yet: SetupDish or
// SetLikeOrder has to follow.
bool Dish::SetupDishInfo(const DishInfo* info, std::vector<std::string> foods, std::vector<std::string> additionOrder) {
  if (!info || foods.empty()) return false;
  _info = info;
  _foods = std::move(foods);
  _additionOrder = std::move(additionOrder);
  _aliasDirty = true;
  return true;
}

void Dish::SetupDish() {
  if (!_info || _foods.empty()) return;
  const DishInfo& info = *_info;
  // Foods are drawn in list order and take the child images in turn, so layers 0, 2, 1 must become
  // 0, 1, 2 for the picture to stack correctly.
  std::ranges::sort(_foods, [&](const std::string& a, const std::string& b) {
    return LayerIndexOf(info, a) < LayerIndexOf(info, b);
  });
  SetupImage();
}

void Dish::SetLikeOrder(bool yes) {
  if (yes && _info) {
    const Ref<Controller_Prefabs>& prefabs = Controller_Prefabs::Instance();
    if (const Ref<Dish> sample = prefabs ? prefabs->GetDishByName(_info->Name, true) : nullptr) {
      OrderScale = sample->OrderScale;
      OrderRotation = sample->OrderRotation;
    }
  }
  // Has to be set before SetupImage, which picks sprites, hidden foods and scales by it. The foods
  // are not sorted again here.
  _inOrder = yes;
  SetLikeDummy(yes);
  SetupImage();
}

void Dish::SetLikeDummy(bool yes) {
  if (_raycast) _raycast->SetOn(!yes);
  if (_collider) _collider->SetEnabled(!yes);
  if (_srcTap) _srcTap->SetEnabled(!yes);
  if (_dstTap) _dstTap->SetEnabled(!yes);
}

// Null without a cooking controller or dish info. The copy gets the same foods and addition order,
// but its picture is not set up from them here.
Ref<Dish> Dish::Clone() const {
  const Ref<Controller_Cooking>& cooking = Controller_Cooking::Instance();
  const Ref<Dish> copy = cooking && _info ? cooking->InstantiateDummyDish(_info->Name) : nullptr;
  if (copy) copy->SetupDishInfo(_info, _foods, _additionOrder);
  return copy;
}

// Found on first request and then kept until the foods are marked as changed. The first alias
// whose foods match wins, and no match leaves an empty string, which is kept too.
const std::string& Dish::Alias() const {
  if (!_aliasDirty) return _alias;
  _alias.clear();
  _aliasDirty = false;
  const Ref<Controller_Level>& level = Controller_Level::Instance();
  if (const RegionInfo* region = level ? level->CurRegionInfo() : nullptr) {
    for (const auto& [name, alias] : region->Aliases) {
      if (Controller_Cooking::CompareAliasFoods(alias.Foods, _foods)) {
        _alias = name;
        break;
      }
    }
  }
  return _alias;
}

const std::string& Dish::Name() const {
  // The object's name is read once, so a later rename does not show here.
  if (_name.empty()) _name = GetObject().Name();
  return _name;
}

bool Dish::IsTrashable() const {
  if (_inOrder) return false;
  // CanTrashDish takes a Ref to a non-const dish, so the const has to be cast away for the
  // question.
  const Ref<Dish> self(const_cast<Dish*>(this));
  return std::ranges::any_of(PlaceTrash::Instances(),
                             [&](const Ref<PlaceTrash>& can) { return can && can->CanTrashDish(self); });
}

// A dish without a tap source of its own is tapped through the place it stands on, which then decides.
bool Dish::IsAllowTrashGood() const {
  const Ref<Src_Tap_Selection> source = _srcTap ? _srcTap : _currentPlace ? _currentPlace->SrcTap() : nullptr;
  return source && source->AllowTrashGood;
}

Vector3 Dish::GetSpecificCirclePosition() const {
  const Vector3 position = GetTransform().Position();
  // FoodTypes and CircleOffsets are read in pairs, and lists of different length turn the shift
  // off. The first match in the order of FoodTypes wins, not the first food of the dish.
  if (FoodTypes.size() != CircleOffsets.size()) return position;
  for (size_t i = 0; i < FoodTypes.size(); ++i) {
    if (Has(_foods, FoodTypes[i])) return position + CircleOffsets[i];
  }
  return position;
}

float Dish::GetSpecificCircleScaleCoeff() const {
  if (FoodTypes.size() != CircleScalesCoeff.size()) return 1;
  for (size_t i = 0; i < FoodTypes.size(); ++i) {
    if (Has(_foods, FoodTypes[i])) return CircleScalesCoeff[i];
  }
  return 1;
}

Vector2 Dish::GetFirstImageSize() const {
  if (ChildImages.empty() || !ChildImages.front() || !ChildImages.front()->GetSprite()) return {};
  return ChildImages.front()->GetSprite().Size();
}

// The image remains free until it is made active, so a caller must activate the one it takes
// before asking again, or it gets the same one twice.
Ref<Image> Dish::FreeLayer() const {
  for (const Ref<Image>& layer : ChildImages) {
    if (layer && !layer->IsActiveSelf()) return layer;
  }
  return nullptr;
}

void Dish::SetupImage() {
  for (const Ref<Image>& layer : ChildImages) {
    if (layer) layer->SetActive(false);
  }
  _foodOverlays.clear();
  // Starts at -1 because PlaceLayer raises it before use, which gives the first visible food index
  // 0.
  int counter = -1;
  for (const std::string& food : _foods) counter = PlaceLayer(food, counter);
  SetupTopImage();
  const float topOffset = _info ? -MissingHeight(_info->Layers, _foods) : 0;
  // Overlays come after the foods and the top image and so take later child images. They drop by
  // the height of the missing layers, for example to y = -6 when layers of 4 and 2 are absent. An
  // overlay with no image left is skipped.
  for (const Sprite& overlay : _foodOverlays) {
    const Ref<Image> layer = FreeLayer();
    if (!layer) continue;
    layer->GetTransform().SetParent(&GetTransform(), false);
    layer->GetTransform().SetLocalPosition({0, topOffset, 0});
    layer->SetSprite(overlay);
    layer->SetNativeSize();
    layer->SetActive(true);
  }
  TrySetupEcoFood();
}

// Returns the index of the last counted food. A hidden food or one without a sample does not use
// up an index, but a food with no sprite or no free image does, so the offsets of the foods after
// it do not shift.
int Dish::PlaceLayer(const std::string& foodType, int counter) {
  const Ref<Food> sample = Sample(foodType);
  if (!sample) return counter;
  if (_inOrder ? sample->HideInOrder : sample->HideInDish) return counter;
  ++counter;
  const Sprite sprite = _inOrder                     ? sample->GetCurrentOrderSprite(_foods)
                        : sample->AllowAdditionOrder ? sample->GetCurrentDishSprite(_foods, _additionOrder)
                                                     : sample->GetCurrentDishSprite(_foods);
  const DishLayerInfo* layerInfo = _info ? _info->FindLayerInfo(foodType) : nullptr;
  if (sample->OverlayInDish) {
    // In an order, the dish overlay is left out if the food ignores overlays there or the layer
    // asks for top order sprites. In the second case the order's own top sprite is used instead.
    // The sprites are only collected here, and SetupImage draws them later.
    const bool skip = _inOrder && (sample->IgnoreOverlayInOrder || (layerInfo && layerInfo->UseTopOrderSprites));
    if (const Sprite overlay = skip ? Sprite() : sample->CurrentTopDishSprite()) {
      _foodOverlays.push_back(overlay);
    } else if (layerInfo && layerInfo->UseTopOrderSprites) {
      _foodOverlays.push_back(sample->CurrentTopOrderSprite());
    }
  }
  const Ref<Image> layer = sprite ? FreeLayer() : nullptr;
  if (!layer) return counter;
  Transform& transform = layer->GetTransform();
  transform.SetParent(&GetTransform(), false);
  const Vector2 shift = _info && !_info->Offsets.empty()
                            ? _info->Offsets[std::clamp<size_t>(counter, 0, _info->Offsets.size() - 1)]
                            : Vector2{};
  transform.SetLocalPosition({shift.x, shift.y + FoodOffset(layerInfo), 0});
  // Set after the local position, so a food's own non-zero offset has the last word over the layer
  // shift.
  if (sample->OrderOffset != Vector2()) transform.SetAnchoredPosition(sample->OrderOffset);
  layer->SetSprite(sprite);
  transform.SetLocalScale(GetFoodScale(*sample));
  transform.SetLocalAngles({0, 0, sample->IsOrderRotation ? sample->OrderRotation : 0});
  layer->SetNativeSize();
  layer->SetActive(true);
  return counter;
}

float Dish::FoodOffset(const DishLayerInfo* layer) const {
  if (!layer || !_info) return 0;
  const auto& siblings = layer->Parent ? layer->Parent->Layers : _info->Layers;
  float offset = 0;
  for (const auto& sibling : siblings) {
    if (!sibling) continue;
    // The layer itself is tested before the loop ends, which matters in the recursive call: a
    // missing parent lowers its children too. With siblings of height 5 (present), 4 (missing) and
    // the wanted one, the offset is -4.
    if (!Has(_foods, sibling->Food)) offset -= static_cast<float>(sibling->Height);
    if (sibling.get() == layer) break;
  }
  // Missing lower layers move the upper ones down by their heights.
  return offset + FoodOffset(layer->Parent);
}

Vector3 Dish::GetFoodScale(const Food& sample) const {
  // In an order OrderScale applies regardless of IsOrderScale; elsewhere the flag is needed. With
  // OrderScale 0.8 and the flag off, the food is drawn at 0.8 in an order and at 1 otherwise.
  if ((!_inOrder && !sample.IsOrderScale) || std::abs(sample.OrderScale - 1) < 1e-4f) return Vector3::All(1);
  return Vector3::All(sample.OrderScale);
}

void Dish::SetupTopImage() {
  // TopImage only decides whether there is a top picture at all; the sprite comes from the sample
  // of TopFood.
  if (!_info || _info->TopFood.empty() || _info->TopImage.empty()) return;
  const Ref<Image> layer = FreeLayer();
  if (!layer) return;
  Transform& transform = layer->GetTransform();
  transform.SetParent(&GetTransform(), false);
  // The image may still have the scale of a food it showed in an earlier picture.
  transform.SetLocalScale(1);
  transform.SetLocalPosition({});
  // The top sinks with the stack: a TopImageHeight of 20 with 6 missing gives 14.
  const float topOffset = _info->TopImageHeight - MissingHeight(_info->Layers, _foods);
  const Ref<Food> top = Sample(_info->TopFood);
  if (top) {
    transform.SetAnchoredPosition({top->OrderOffset.x + _info->TopImagewdth, top->OrderOffset.y + topOffset});
    layer->SetSprite(_inOrder ? top->CurrentTopOrderSprite() : top->CurrentTopDishSprite());
  } else {
    transform.SetLocalPosition({_info->TopImagewdth, topOffset, 0});
  }
  layer->SetNativeSize();
  layer->SetActive(true);
}

void Dish::TrySetupEcoFood() {
  if (!EcoFoodMarker) return;
  EcoFoodMarker->SetActive(false);
  const Ref<Controller_Level>& level = Controller_Level::Instance();
  if (level && level->HasCurBooster(BoosterName::EcoFood) && GetTransform().ChildCount() > 0) {
    EcoFoodMarker->GetTransform().SetSiblingIndex(EcoFoodSiblingIndex);
  }
}
