/*
 * Decides whether a can may take a food or dish, and carries a throw through until the can shuts
 * again. A tap sweeps up burnt food, through a place's own source or straight into this can. Food
 * and dishes then go through the same sequence: check, tell the tutorial and the kitchen, open,
 * show a copy if asked, remove the original, schedule the closing. The shown copy doubles as the
 * busy flag: while it is held further throws are refused, and closing releases it.
 */
#include "cooking/kitchen/food/place_trash.h"

#include "cooking/kitchen/effects/scale_place.h"
#include "cooking/kitchen/food/combine_place.h"
#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/kitchen/taps/src_tap_selection.h"
#include "cooking/state/rules/controller_cooking.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/utils/audio_link.h"
#include "engine/input/hit_test.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "events/kitchen_food_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"

REGISTER_COMPONENT(PlaceTrash);

void PlaceTrash::Describe(Fields& f) {
  f("OpenedSpr", OpenedSpr);
  f("ClosedSpr", ClosedSpr);
  f("ShowInPlace", ShowInPlace);
  f("Place", Place);
  f("EffectOffset", EffectOffset);
  f("OpenTime", OpenTime);
}

void PlaceTrash::OnStart() {
  // Without both pictures a throw would leave the can looking shut, or open for good.
  if (!OpenedSpr || !ClosedSpr) {
    Log::TraceErrorFormat(Tag_Cooking_Log::Kitchen, this, "PlaceTrash. Wrong description! ({0})", GetObject().Name());
  }
}

bool PlaceTrash::ThrowAwayBurnt() {
  bool any = false;
  // A copy: a throw frees a place, and a freed place may switch others off.
  const std::vector<Ref<FoodPlace>> places = FoodPlace::Instances();
  for (const Ref<FoodPlace>& place : places) {
    if (!place) continue;
    const Ref<Food> food = place->Food();
    // A place emptied by an earlier throw in this loop has no food left and is passed over here.
    if (!food || food->Status != Food::Statuses::Overcook) continue;
    // Through the place's own source where it has one, so that what refills on a throw hears of it.
    if (const Ref<Src_Tap_Selection> source = place->SrcTap()) {
      // The call stands before `any`: the other way round, || would skip every later source once
      // one had succeeded.
      any = source->TryAutoTrash() || any;
    } else if (TryTrashFood(food, false)) {
      EventManager::Fire(Kitchen_SomethingTrashed{.Food = food, .FoodPlace = place});
      any = true;
    }
  }
  if (!any) Src_Tap_Selection::PulseMiss(*this, GetTransform().LocalScale().x, nullptr);
  return any;
}

Ref<PlaceTrash> PlaceTrash::FindAt(Vector2 screenPoint) {
  std::vector<RaycastHit> hits;
  // Takes all hits, not just the first, so an object lying over the can does not hide it.
  HitTest::All(screenPoint, hits);
  for (const RaycastHit& hit : hits) {
    if (!hit.Target) continue;
    if (Ref<PlaceTrash> can = hit.Target->GetComponentInParent<PlaceTrash>(); can && can->IsEnabled()) return can;
  }
  return nullptr;
}

bool PlaceTrash::IsTrashReady() const {
  const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance();
  // During an active tutorial the can works only when that tutorial is about the trash.
  const bool tutorialAllows = !tutorial || !tutorial->IsTutorialActive() || tutorial->IsTutorialTrash();
  return tutorialAllows && !IsTrashUsed();
}

bool PlaceTrash::CanTrashFood(const Ref<Food>& food, bool allowTossGood) const {
  // Burnt food needs no permission; food in any other state goes only with allowTossGood.
  return IsTrashReady() && food && (food->Status == Food::Statuses::Overcook || allowTossGood);
}

bool PlaceTrash::CanTrashDish(const Ref<Dish>& dish) const {
  return IsTrashReady() && dish && dish->IsAllowTrashGood();
}

Vector3 PlaceTrash::EffectPoint() const { return GetTransform().Position() + EffectOffset; }

bool PlaceTrash::TryTrashFood(const Ref<Food>& food, bool allowTossGood) {
  if (!CanTrashFood(food, allowTossGood)) return false;
  if (const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance()) {
    tutorial->EmitEvent("trash_food", food->Type);
  }
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  if (kitchen) kitchen->TrashFood(food, EffectPoint());
  PlayHandlingSound(static_cast<int>(Checker_Audio::SourceTypes::Garbage),
                    static_cast<int>(Checker_Audio::AudioTypes::Drop));
  Open();
  // With a copy on show, IsTrashUsed holds until Close, so a second throw within OpenTime is
  // refused.
  if (ShowInPlace) {
    _shownFood = Controller_Cooking::Instance()->CreateFoodByType(food->Type);
    if (Place) {
      Place->PlaceFood(_shownFood);
    } else {
      _shownFood->GetTransform().SetParent(&GetTransform(), false);
      _shownFood->GetTransform().SetLocalPosition({});
    }
  }
  // Removal comes after the steps that read the food's type. Food on a place leaves by freeing
  // that place; only loose food is handed to the pool here.
  if (const Ref<FoodPlace> place = food->CurrentPlace()) {
    place->FreePlace();
  } else {
    Pool::Save(food);
  }
  // Drops a closing still pending from an earlier throw, so the full time counts from the latest
  // one: with OpenTime 0.5, throws at 0 and 0.3 close the can at 0.8.
  CancelCalls();
  CallLater(OpenTime, {this, [this] { Close(); }});
  return true;
}

bool PlaceTrash::TryTrashDish(const Ref<Dish>& dish) {
  if (!CanTrashDish(dish)) return false;
  if (const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance()) {
    // A dish is reported under the same event name as a food, with its alias in place of the type.
    tutorial->EmitEvent("trash_food", dish->Alias());
  }
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  if (kitchen) kitchen->TrashDish(dish, EffectPoint());
  PlayHandlingSound(static_cast<int>(Checker_Audio::SourceTypes::Garbage),
                    static_cast<int>(Checker_Audio::AudioTypes::Drop));
  Open();
  if (ShowInPlace) {
    // Cloned while the original is still in place. An empty clone shows nothing and leaves the can
    // ready for another throw.
    if ((_shownDish = dish->Clone())) {
      if (Place) {
        Place->PlaceDish(_shownDish);
      } else {
        _shownDish->GetTransform().SetParent(&GetTransform(), false);
        _shownDish->GetTransform().SetLocalPosition({});
        _shownDish->SetupDish();
      }
      _shownDish->SetLikeDummy(true);
    }
  }
  if (const Ref<FoodPlace> place = dish->CurrentPlace()) {
    place->FreePlace();
  } else {
    Pool::Save(dish);
  }
  CancelCalls();
  CallLater(OpenTime, {this, [this] { Close(); }});
  return true;
}

void PlaceTrash::Open() {
  if (!_image) _image = GetComponent<Image>();
  if (_image && OpenedSpr) _image->SetSprite(OpenedSpr);
  // A can that is already open keeps its picture and does not shake again until Close has reset
  // the flag.
  if (_opening) return;
  _opening = true;
  ShakeKitchenObject(GetTransform());
}

void PlaceTrash::Close() {
  // The exchange empties the field whether or not the copy is saved, which makes the can ready
  // again.
  if (const Ref<Food> food = std::exchange(_shownFood, nullptr); food && food->IsInited()) Pool::Save(food);
  if (const Ref<Dish> dish = std::exchange(_shownDish, nullptr); dish && dish->IsInited()) Pool::Save(dish);
  if (_image && ClosedSpr) _image->SetSprite(ClosedSpr);
  _opening = false;
}
