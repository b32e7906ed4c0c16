#include "cooking/kitchen/food/food_place.h"

#include <algorithm>

#include "cooking/kitchen/effects/food_presenters.h"
#include "cooking/kitchen/food/combine_place.h"
#include "cooking/kitchen/food/defs_kitchen.h"
#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_placer.h"
#include "cooking/kitchen/mechanics/booster_reactions.h"
#include "cooking/kitchen/taps/dst_tap_selection.h"
#include "cooking/kitchen/taps/src_tap_selection.h"
#include "cooking/state/config/dish_info.h"
#include "cooking/state/config/machine_info.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/rules/controller_cooking.h"
#include "engine/render/canvas.h"
#include "engine/render/drawable.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "events/kitchen_food_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"

REGISTER_COMPONENT(FoodPlace);
REGISTER_COMPONENT(Group_Food_Place);
REGISTER_COMPONENT(Group_Food_Place_Levelled);

void FoodPlace::Describe(Fields& f) {
  f("HideOnPlace", HideOnPlace);
  f("PlacePriority", PlacePriority);
  f("OnEmpty", OnEmpty);
  f("Replacer", Replacer);
  f("DishFilter", DishFilter);
  f("DishFilters", DishFilters);
  f("CloneDish", CloneDish);
  f("IgnoreFilter", IgnoreFilter);
  f("IsFoodOnly", IsFoodOnly);
  f("Placer", Placer);
  f("Replacers", Replacers);
  f("DishReplacers", DishReplacers);
}

void FoodPlace::OnWake() { _picture = GetComponent<Drawable>(); }

void FoodPlace::OnStart() {
  // Asks IsFree rather than assuming an empty place, since something may have been laid here
  // before the start.
  if (OnEmpty) OnEmpty->SetActive(IsFree());
}

Ref<::Combine_Place> FoodPlace::Combine_Place() const { return GetComponent<::Combine_Place>(); }
Ref<Src_Tap_Selection> FoodPlace::SrcTap() const { return GetComponent<Src_Tap_Selection>(); }
Ref<Dst_Tap_Selection> FoodPlace::DstTap() const { return GetComponent<Dst_Tap_Selection>(); }

// Only the alpha of the place's own picture changes, and the object stays active. Without a
// picture just the flag is kept.
void FoodPlace::SetHide(bool hide) {
  _isHide = hide;
  if (_picture) _picture->SetAlpha(hide ? 0 : 1);
}

void FoodPlace::PlaceFood(std::string_view foodType) {
  PlaceFood(Controller_Cooking::Instance()->CreateFoodByType(foodType));
}

void FoodPlace::PlaceFood(const Ref<::Food>& food) {
  if (!food) return;
  // Laying the same food again must not free it, or it would go to the pool while still lying
  // here. A dish is evicted by this test too, because _food is then null and differs from the new
  // food.
  if (IsBusy() && _food != food) FreePlace();
  _food = food;
  food->GetTransform().SetParent(&GetTransform(), false);
  food->SetCurrentPlace(this);
  if (food->AnimationPatch) {
    if (const Ref<Canvas> canvas = GetComponent<Canvas>())
      food->AnimationPatch->SetSortingOrder(canvas->SortingOrder() + 2);
  }
  if (HideOnPlace && !_isHide) SetHide(true);
  if (Replacer) {
    Replacer->SetActive(true);
    food->SetActive(false);
  }
  // Comes after _food is set, since a matching picture makes ShowReplacers hide _food.
  ShowReplacers(food->Type, nullptr);
  if (food->EcoFood && !food->NotUseEffect_Eco_Food) Effect_Eco_Food::TryToShow(*food->EcoFood);
  if (OnEmpty) OnEmpty->SetActive(false);
  if (food->IsAllowTrashGood()) EventManager::Fire(Kitchen_CanTrashFood{food->Type});
  // Fired last, once the links and pictures are settled, so that listeners find the place in its
  // finished state.
  EventManager::Fire(Kitchen_FoodPlace_SomethingPlaced{.Food = food, .FoodPlace = this});
}

void FoodPlace::PlaceDish(const Ref<::Dish>& dish) {
  if (!dish) return;
  if (IsBusy() && _dish != dish) FreePlace();
  _dish = dish;
  dish->GetTransform().SetParent(&GetTransform(), false);
  dish->SetCurrentPlace(this);
  // An earlier place may have hidden the dish in favour of a picture, so it is shown again first.
  // ShowReplacers below may hide it anew, which is why it has to run later.
  dish->SetActive(true);
  dish->SetupDish();
  if (HideOnPlace && !_isHide) SetHide(true);
  if (Replacer) Replacer->SetActive(true);
  ShowReplacers(dish->Name(), dish.Get());
  if (OnEmpty) OnEmpty->SetActive(false);
  if (dish->IsAllowTrashGood()) EventManager::Fire(Kitchen_CanTrashDish{dish->Alias()});
  EventManager::Fire(Kitchen_FoodPlace_SomethingPlaced{.Dish = dish, .FoodPlace = this});
}

void FoodPlace::FreePlace(bool returnToPool) {
  if (IsFree()) return;
  // Taken as a copy while the content is still linked, because the presenters are matched by this
  // name after the members are cleared. Past the IsFree check one of the two is set, so without a
  // food there is a dish.
  const std::string freed = _food ? _food->Type : _dish->Name();
  // The member is emptied before anything else runs, so the place already counts as free for the
  // presenters, the pool and the listeners. The local reference still carries the food into the
  // event.
  if (const Ref<::Food> food = std::exchange(_food, nullptr)) {
    food->SetCurrentPlace(nullptr);
    // A food lent to the replacer shows again once it is back in play.
    if (Replacer || !Replacers.empty()) food->SetActive(true);
    RefreshFreedReplacers(freed);
    if (returnToPool) Pool::Save(food);
    EventManager::Fire(Kitchen_FoodPlace_PlaceFreed{.FoodPlace = this, .Food = food});
  } else if (const Ref<::Dish> dish = std::exchange(_dish, nullptr)) {
    dish->SetCurrentPlace(nullptr);
    // The dish shows itself again, and its picture stays only while it still has something to show.
    for (const Ref<Presenter_Simple_Dish>& presenter : DishReplacers) {
      if (!presenter || presenter->DishName != freed) continue;
      dish->SetActive(true);
      if (!presenter->TrySetup(*dish)) presenter->GetObject().SetActive(false);
    }
    RefreshFreedReplacers(freed);
    if (returnToPool) Pool::Save(dish);
    EventManager::Fire(Kitchen_FoodPlace_PlaceFreed{.FoodPlace = this, .Dish = dish});
  }
  if (_isHide) SetHide(false);
  if (Replacer) Replacer->SetActive(false);
  if (OnEmpty) OnEmpty->SetActive(true);
}

// Walks the full lists, so pictures left on from earlier content go off as the matching one comes
// on. With pictures for bun and meat and the type meat, bun is switched off, meat on, and the food
// itself hidden. For a food `dish` is null, which switches off the dish pictures; a dish is hidden
// only if its HideDishWithReplacer is set.
void FoodPlace::ShowReplacers(const std::string& type, ::Dish* dish) {
  bool replaced = false;
  for (const Ref<Presenter_Simple_Food>& presenter : Replacers) {
    if (!presenter) continue;
    const bool matches = presenter->Type == type;
    presenter->GetObject().SetActive(matches);
    if (matches) presenter->TrySetupAmountDependentSprites();
    replaced = replaced || matches;
  }
  for (const Ref<Presenter_Simple_Dish>& presenter : DishReplacers) {
    if (!presenter) continue;
    const bool matches = dish && presenter->DishName == type;
    presenter->GetObject().SetActive(matches);
    if (!matches) continue;
    presenter->TrySetup(*dish);
    if (dish->HideDishWithReplacer) dish->SetActive(false);
  }
  // The prepared picture takes the food's place.
  if (replaced && !dish && _food) _food->SetActive(false);
}

void FoodPlace::RefreshFreedReplacers(const std::string& type) {
  // A picture shared by several places stays while another still holds the food.
  for (const Ref<Presenter_Simple_Food>& presenter : Replacers) {
    if (presenter && presenter->Type == type && !presenter->TrySetupAmountDependentSprites()) {
      presenter->GetObject().SetActive(false);
    }
  }
}

bool FoodPlace::ApplyDish(const Ref<::Dish>& dish) {
  if (!dish || IsBusy() || IsFoodOnly) return false;
  // Stands before the IgnoreFilter check, so even a place that ignores filters refuses a dish
  // coming from a place with an equal DishFilter. Two unset filters compare equal as well.
  if (const Ref<FoodPlace>& from = dish->CurrentPlace(); from && from->DishFilter == DishFilter) return false;
  if (dish->Name() == DishFilter || IgnoreFilter) return TakeDish(dish);
  if (std::ranges::find(DishFilters, dish->Name()) != DishFilters.end()) return TakeDish(dish);
  return false;
}

bool FoodPlace::TakeDish(const Ref<::Dish>& dish) {
  const Controller_Cooking& cooking = *Controller_Cooking::Instance();
  // The record is found from the foods on the dish, not from its name, and the new dish is created
  // under the name in that record.
  const DishInfo* info = cooking.DetectDish(dish->Foods());
  if (!info) {
    Log::TraceError(Tag_Cooking_Log::Kitchen, this, "FoodPlace: DishInfo cannot be detected");
    return false;
  }
  const Ref<::Dish> taken = cooking.TryCreateDishByName(info->Name);
  if (!taken) {
    Log::TraceError(Tag_Cooking_Log::Kitchen, this, "FoodPlace: cannot create DishInstance");
    return false;
  }
  // Has to precede PlaceDish, whose SetupDish call draws the foods. Without CloneDish the new dish
  // keeps what it was created with.
  if (CloneDish) taken->SetupDishInfo(info, dish->Foods(), dish->AdditionOrder());
  PlaceDish(taken);
  // The tapped dish is given up last, since its foods and addition order are read above. On the
  // two failures it is left untouched.
  Pool::Save(dish);
  return true;
}

void Group_Food_Place::Describe(Fields& f) {
  f("PlaceAll", PlaceAll);
  f("Places", Places);
}

void Group_Food_Place::DescribeOperations(Operations& op) { op("FreeAll", &Group_Food_Place::FreeAll); }

int Group_Food_Place::FreePlaceCount() const {
  int count = 0;
  // A free place adds 1 and a busy one 0. If the list has four places but PlacesAmount is 3, the
  // fourth is not looked at.
  for (int i = 0; i < PlacesAmount(); ++i) count += Places[i]->IsFree();
  return count;
}

// With no counted places this is true while IsAnyFree is false, so the two are not
// interchangeable. A levelled group is in that state until its OnStart has run.
bool Group_Food_Place::IsAllFree() const {
  for (int i = 0; i < PlacesAmount(); ++i) {
    if (Places[i] && Places[i]->IsBusy()) return false;
  }
  return true;
}

bool Group_Food_Place::IsAnyFree() const { return FreePlaceCount() > 0; }

// PlaceAll lays the food on busy places too, and what stood there goes back to the pool. Otherwise
// the first free place takes it, and with none free nothing happens.
void Group_Food_Place::PlaceFood(std::string_view foodType) {
  for (int i = 0; i < PlacesAmount(); ++i) {
    if (PlaceAll) {
      Places[i]->PlaceFood(foodType);
    } else if (Places[i]->IsFree()) {
      Places[i]->PlaceFood(foodType);
      return;
    }
  }
}

// PlaceAll has no say here, and busy places are passed over. With four places, the second busy, a
// count of 2 fills the first and third and returns 2; a count of 5 fills three and returns 3.
int Group_Food_Place::PlaceFood(std::string_view foodType, int count) {
  int placed = 0;
  for (int i = 0; i < PlacesAmount() && placed < count; ++i) {
    if (!Places[i]->IsFree()) continue;
    Places[i]->PlaceFood(foodType);
    ++placed;
  }
  return placed;
}

bool Group_Food_Place::HasFoodPlace(const FoodPlace& place) const {
  // Compares scene objects and searches the whole list, including places beyond PlacesAmount.
  return std::ranges::any_of(
      Places, [&](const Ref<FoodPlace>& each) { return each && &each->GetObject() == &place.GetObject(); });
}

bool Group_Food_Place::HasFood(std::string_view type) const {
  for (int i = 0; i < PlacesAmount(); ++i) {
    if (Places[i]->Food() && Places[i]->Food()->Type == type) return true;
  }
  return false;
}

void Group_Food_Place::FreeAll() {
  // Goes through the whole list rather than the counted part. Places that are already free return
  // at once and fire no event.
  for (const Ref<FoodPlace>& place : Places) place->FreePlace();
}

void Group_Food_Place::FreePlace(int count) {
  for (const Ref<FoodPlace>& place : Places) {
    if (count <= 0) return;
    // Only busy places use up the count. With the second, third and fifth busy, a count of 2 frees
    // the second and third.
    if (place->IsBusy()) {
      place->FreePlace();
      --count;
    }
  }
}

void Group_Food_Place_Levelled::Describe(Fields& f) {
  Group_Food_Place::Describe(f);
  f("UpgradeType", UpgradeType).CustomValue(Defs_Kitchen::UpgradeAttribute);
}

// _placesCount stays 0 without an upgrade type, a level controller or a machine record with
// levels, and then the loop below switches off every place.
void Group_Food_Place_Levelled::OnStart() {
  const Ref<Controller_Level>& level = Controller_Level::Instance();
  if (!UpgradeType.empty() && level) {
    _currentLevel = level->FindCurUpgradeLevel(UpgradeType);
    const MachineInfo* machine = level->FindCurMachineInfo(UpgradeType);
    if (machine && !machine->Levels.empty()) {
      // Levels past the end use the last entry: level 4 with three entries reads index 2.
      // PlacesAmount caps the result by the list, so 5 portions with three places give 3.
      _placesCount = machine->Levels[std::clamp<size_t>(_currentLevel, 0, machine->Levels.size() - 1)].Portions;
    }
  }
  for (int i = 0; i < static_cast<int>(Places.size()); ++i) {
    if (Places[i]) Places[i]->SetActive(i < PlacesAmount());
  }
}
