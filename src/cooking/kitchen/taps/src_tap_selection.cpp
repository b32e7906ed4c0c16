#include "cooking/kitchen/taps/src_tap_selection.h"

#include <algorithm>
#include <limits>

#include "base/frame_time.h"
#include "cooking/kitchen/customers/visitor.h"
#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/food_placer.h"
#include "cooking/kitchen/food/place_cooking_dish.h"
#include "cooking/kitchen/food/place_kinds.h"
#include "cooking/kitchen/food/place_trash.h"
#include "cooking/kitchen/placers/emitter_food.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/kitchen/taps/dst_tap_selection.h"
#include "cooking/state/config/defs_config.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/utils/audio_link.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "events/kitchen_food_events.h"
#include "framework/events/event_manager.h"

REGISTER_COMPONENT(Src_Tap_Selection);

namespace {

bool IsReady(const Ref<Food>& food) { return food && food->Status == Food::Statuses::Ready; }

float AfterCombainDelay() {
  const Ref<Controller_Defs>& defs = Controller_Defs::Instance();
  return defs && defs->HasDefs() ? defs->Defs().Autoserve.AfterCombainDelay : 1.f;
}

}  // namespace

void Src_Tap_Selection::Describe(Fields& f) {
  f("CustomPlacers", CustomPlacers);
  f("CustomPlacerOnly", CustomPlacerOnly);
  f("NoCustomPlacerFoodCheck", NoCustomPlacerFoodCheck);
  f("PlaceAll", PlaceAll);
  f("CustomFilters", CustomFilters);
  f("CustomPlaces", CustomPlaces);
  f("AllowTrashGood", AllowTrashGood);
  f("RemoveIfNoTarget", RemoveIfNoTarget);
  f("AutoServeIgnore", AutoServeIgnore);
  f("MissTapIgnore", MissTapIgnore);
  f("AlwaysAnimClick", AlwaysAnimClick);
  f("VisitorsOnly", VisitorsOnly);
  f("AllowPlace_Food_Dst", AllowPlace_Food_Dst);
  f("DisableClickHandlers", DisableClickHandlers);
  f("TapSound", TapSound);
}

void Src_Tap_Selection::DescribeOperations(Operations& op) {
  op("OnTap", &Src_Tap_Selection::OnTap);
  op("TryApply", &Src_Tap_Selection::TryApply);
  op("FreePlace", &Src_Tap_Selection::FreePlace);
  op("RemoveEmptyCustomPlacers", &Src_Tap_Selection::RemoveEmptyCustomPlacers);
}

void Src_Tap_Selection::OnWake() {
  _food = GetComponent<Food>();
  _dish = GetComponent<Dish>();
  _foodPlace = GetComponent<FoodPlace>();
  _foodEmitter = GetComponent<Emitter_Food>();
  _cookingDishPlace = GetComponent<Place_Cooking_Dish>();
  _emitterFromPlaces = GetComponent<Places_Emitter_From>();
  _foodDstPlace = GetComponent<Place_Food_Dst>();
  _startScale = GetTransform().LocalScale().x;
}

void Src_Tap_Selection::OnPointerUp(const PointerEvent& e) {
  // Dragged onto a bin, the item goes in as far as the bin takes it; a drag that ends anywhere else is a tap.
  const bool dragged = Distance(e.Position, e.PressPosition) >= PointerEvent::DragThreshold;
  if (!DisableClickHandlers && dragged && PlaceTrash::FindAt(e.Position)) {
    if (!TryAutoTrash()) TryClickAnimation();
    return;
  }
  if (!DisableClickHandlers) return OnTap();
  if (!AlwaysAnimClick) return;
  const float now = FrameTime::RealTime();
  if (IsCanAutoTrash(now)) {
    _lastTimeTap = 0;
  } else {
    _lastTimeTap = now;
    TryClickAnimation();
  }
}

void Src_Tap_Selection::OnTap() {
  if (!TryAutoApply()) TryTrashOnTap(false);
}

void Src_Tap_Selection::ItemTaken() {
  FoodReplace();
  EventManager::Fire(Kitchen_FoodReplace{});
}

bool Src_Tap_Selection::TryAutoApply() {
  if (TryUseCustomPlacer()) {
    ItemTaken();
    return true;
  }
  if (CustomPlacerOnly) return false;
  _createdFood = nullptr;
  bool applied = false;
  // Between two customers, a bun goes onto the patty that waits for it before it starts a burger on a free board,
  // whichever board ranks first: those places are offered the food for adding to what lies there, and only then for
  // a free place. Customers keep their rank among the places.
  const std::vector<Ref<Dst_Tap_Selection>> dsts = GenDsts();
  const auto isCustomer = [&dsts](size_t i) { return dsts[i] && dsts[i]->visitor(); };
  for (size_t first = 0; first < dsts.size() && !applied;) {
    size_t end = first + 1;
    if (!isCustomer(first)) {
      while (end < dsts.size() && !isCustomer(end)) ++end;
    }
    for (const bool ontoFreePlace : {false, true}) {
      for (size_t i = first; i < end && !applied; ++i) {
        const Ref<Dst_Tap_Selection>& dst = dsts[i];
        if (!dst) continue;
        if (_foodDstPlace && dst->Place_Food_Dst() && !AllowPlace_Food_Dst) continue;
        if (TryApplyTo(*dst, ontoFreePlace || isCustomer(i))) {
          applied = true;
          ItemTaken();
        }
      }
      if (applied || isCustomer(first)) break;
    }
    first = end;
  }
  // A ready food never stays behind on such a source, whether or not a destination took the tap.
  // A place of its own that still holds a dish keeps it, and keeps the places it offers from alike.
  if (RemoveIfNoTarget) {
    if (_foodPlace && _foodPlace->IsBusy()) {
      if (IsReady(_foodPlace->Food())) _foodPlace->FreePlace();
    } else if (_emitterFromPlaces && !applied) {
      const Ref<Food> emitted = _emitterFromPlaces->EmittedFood();
      if (IsReady(emitted) && emitted->CurrentPlace()) emitted->CurrentPlace()->FreePlace();
    }
  }
  return applied;
}

bool Src_Tap_Selection::TryUseCustomPlacer() {
  if (CustomPlacers.empty()) return false;
  Ref<Food> food = _foodPlace ? _foodPlace->Food() : nullptr;
  if (!food && _emitterFromPlaces) {
    food = _emitterFromPlaces->EmittedFood();
    // The emitted food's place stands in for the source's own from now on.
    if (food) _foodPlace = food->CurrentPlace();
  }
  if (!food) return false;
  bool taken = false;
  for (const Ref<FoodPlacer>& placer : CustomPlacers) {
    if (!placer || !placer->IsActiveAndEnabled() || !placer->HasAnyFreePlaces()) continue;
    const bool fits = CustomFilters.empty() ? NoCustomPlacerFoodCheck || placer->FoodType == food->Type
                                            : std::ranges::find(CustomFilters, food->Type) != CustomFilters.end();
    if (!fits) continue;
    placer->TryPlaceFood();
    if (_foodPlace) _foodPlace->FreePlace();
    taken = true;
    if (!PlaceAll) break;
  }
  if (taken) return true;
  if (RemoveIfNoTarget && _foodPlace && IsReady(_foodPlace->Food())) {
    _foodPlace->FreePlace();
    return true;
  }
  return false;
}

std::vector<Ref<Dst_Tap_Selection>> Src_Tap_Selection::GenDsts() const {
  std::vector<Ref<Dst_Tap_Selection>> dsts;
  if (CustomPlaces.empty()) {
    dsts = Dst_Tap_Selection::Instances();
    std::ranges::stable_sort(dsts, [](const Ref<Dst_Tap_Selection>& a, const Ref<Dst_Tap_Selection>& b) {
      return a->ApplyPriority() > b->ApplyPriority();
    });
  } else {
    for (const Ref<FoodPlace>& place : CustomPlaces) {
      if (!place || !place->IsActiveAndEnabled()) continue;
      if (place->Dish() && place->Dish()->DstTap()) {
        dsts.push_back(place->Dish()->DstTap());
      } else if (const Ref<Dst_Tap_Selection> dst = place->DstTap()) {
        dsts.push_back(dst);
      }
    }
  }
  if (VisitorsOnly) std::erase_if(dsts, [](const Ref<Dst_Tap_Selection>& dst) { return !dst || !dst->visitor(); });
  return dsts;
}

bool Src_Tap_Selection::TryAutoApplyToDst(Dst_Tap_Selection& dst) { return TryApplyTo(dst); }

bool Src_Tap_Selection::TryApplyTo(Dst_Tap_Selection& dst, bool ontoFreePlace) {
  if (const Ref<Food> food = CreateSelectedFood(false)) {
    if (dst.TryToApply(food, ontoFreePlace)) return true;
    DropCreatedFood(_createdFood);
  }
  if (const Ref<Dish> dish = CreateSelectedDish(); dish && dst.TryToApply(dish)) return true;
  if (_emitterFromPlaces) {
    for (const Ref<Dish>& dish : _emitterFromPlaces->EmittedDishes()) {
      _dishLifeTime = dish->LifeTime();
      if (dst.TryToApply(dish)) return true;
    }
  }
  return false;
}

Ref<Food> Src_Tap_Selection::CreateSelectedFood(bool autoServe) {
  if (_food) {
    _canAutoserve = static_cast<bool>(_food->CurrentPlace());
    return _food;
  }
  if (_foodPlace && _foodPlace->Food()) return _foodPlace->Food();
  // A dish station offers what burnt on it, so that a second tap can throw it away.
  if (_cookingDishPlace) {
    if (const Ref<Food> burnt = _cookingDishPlace->BurntFood()) return burnt;
  }
  if (!_foodEmitter) return _emitterFromPlaces ? _emitterFromPlaces->EmittedFood() : nullptr;
  Ref<Food>& slot = autoServe ? _createdAutoserveFood : _createdFood;
  // A food handed on belongs to whoever took it.
  if (slot && (!slot->IsInited() || slot->CurrentPlace())) slot = nullptr;
  if (!slot) slot = _foodEmitter->TryEmitFood();
  return slot;
}

Ref<Dish> Src_Tap_Selection::CreateSelectedDish() {
  if (_dish) {
    _dishLifeTime = _dish->LifeTime();
    _canAutoserve = static_cast<bool>(_dish->CurrentPlace());
    return _dish;
  }
  if (_foodPlace && _foodPlace->Dish()) {
    _dishLifeTime = _foodPlace->Dish()->LifeTime();
    return _foodPlace->Dish();
  }
  if (_cookingDishPlace) {
    _dishLifeTime = AfterCombainDelay();
    return _cookingDishPlace->CreateDish();
  }
  if (_emitterFromPlaces) {
    const Ref<Dish> dish = _emitterFromPlaces->EmittedDish();
    if (dish) _dishLifeTime = dish->LifeTime();
    return dish;
  }
  return nullptr;
}

void Src_Tap_Selection::DropCreatedFood(Ref<Food>& slot) {
  if (slot && slot->IsInited() && !slot->CurrentPlace()) Pool::Save(slot);
  slot = nullptr;
}

bool Src_Tap_Selection::IsCanAutoTrash(float time) const {
  return _lastTimeTap > std::numeric_limits<float>::min() && DoubleTapInterval >= time - _lastTimeTap;
}

void Src_Tap_Selection::TryTrashOnTap(bool forceIgnoreMissTap) {
  const float now = FrameTime::RealTime();
  if (IsCanAutoTrash(now)) {
    _lastTimeTap = 0;
    // A second tap that throws nothing away still answers.
    if (!TryAutoTrash()) TryClickAnimation();
    return;
  }
  _lastTimeTap = now;
  TryClickAnimation();
  if (!forceIgnoreMissTap) ReportMissTap();
}

bool Src_Tap_Selection::TryAutoTrash() {
  const std::vector<Ref<PlaceTrash>> cans = PlaceTrash::Instances();
  for (const Ref<PlaceTrash>& can : cans) {
    if (!can) continue;
    if (const Ref<Food> food = CreateSelectedFood(false)) {
      if (can->TryTrashFood(food, AllowTrashGood)) {
        FoodReplace();
        EventManager::Fire(Kitchen_SomethingTrashed{.Food = food, .FoodPlace = _foodPlace});
        EventManager::Fire(Kitchen_FoodReplace{});
        return true;
      }
      DropCreatedFood(_createdFood);
    }
    if (const Ref<Dish> dish = CreateSelectedDish(); dish && can->TryTrashDish(dish)) return true;
  }
  return false;
}

void Src_Tap_Selection::ReportMissTap() {
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  if (MissTapIgnore || !kitchen) return;
  if (const Ref<Food> food = CreateSelectedFood(false)) {
    kitchen->OnMissTap(food);
    DropCreatedFood(_createdFood);
  }
  if (const Ref<Dish> dish = CreateSelectedDish()) kitchen->OnMissTap(dish);
}

void Src_Tap_Selection::TryClickAnimation() {
  // A place that holds something answers too, as a pot whose soup still cooks.
  const bool holds =
      (_foodPlace && _foodPlace->IsBusy()) || (_cookingDishPlace && _cookingDishPlace->IsCookingPlacesBusy());
  if (!_food && !_dish && !_foodEmitter && !holds && !AlwaysAnimClick) return;
  TakeRestingScale();
  PulseMiss(*this, _startScale, TapSound);
}

void Src_Tap_Selection::TakeRestingScale() {
  // A food or dish is sized by wherever it lies, an order or a place, not by the size it woke with. Mid-pulse or
  // mid-shake its size is a passing one, and the one taken before that began still stands.
  if ((!_food && !_dish) || Tween::IsPlayingOn(this) || Tween::IsPlayingOn(&GetTransform())) return;
  _startScale = GetTransform().LocalScale().x;
}

void Src_Tap_Selection::PulseMiss(Component& owner, float startScale, const Ref<AudioLink>& sound) {
  Transform& transform = owner.GetTransform();
  Tween::KillOn(&transform);
  transform.SetLocalScale(startScale);
  TweenSequence(&owner)
      .Append(Tween::Scale(&transform, startScale * 1.1f, 0.2f))
      .Append(Tween::Scale(&transform, startScale * 0.9f, 0.2f))
      .Append(Tween::Scale(&transform, startScale, 0.2f));
  if (sound) sound->Play();
}

bool Src_Tap_Selection::TryAutoServe(Visitor& visitor) {
  if (!Starter_Kitchen::Instance() || AutoServeIgnore) return false;
  if (const Ref<Food> food = CreateSelectedFood(true)) {
    if (!_canAutoserve) return false;
    if (!food->Cake && visitor.ApplyFood(food)) return true;
    DropCreatedFood(_createdAutoserveFood);
  }
  if (const Ref<Dish> dish = CreateSelectedDish()) {
    if (dish->Alias().empty() || !_canAutoserve) return false;
    // A dish that was just put together may still be waiting for its last foods, unless it is complete.
    if (_dishLifeTime < AfterCombainDelay()) {
      const int most = Starter_Kitchen::Instance()->GetDishMaxIngrCount(dish->Name());
      if (static_cast<int>(dish->Foods().size()) < most) return false;
    }
    return visitor.ApplyDish(dish);
  }
  return false;
}

bool Src_Tap_Selection::CheckFreePlace() const { return _foodPlace && _foodPlace->IsFree(); }

void Src_Tap_Selection::FreePlace() {
  if (_foodPlace) _foodPlace->FreePlace();
}

void Src_Tap_Selection::RemoveEmptyCustomPlacers() {
  // Upkeep that testers run by hand.
  if (!Configs::Current().EnableDebugGUI) return;
  std::erase_if(CustomPlacers, [](const Ref<FoodPlacer>& placer) { return !placer; });
}
