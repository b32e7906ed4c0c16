/*
 * Holds two small stations. Machine_Cakes mirrors a booster count into its text, its sprite and
 * its emitter, once at the start and again whenever that count changes. SimpleOven keeps no state
 * of its own: a tap looks at its places and plates and decides from them whether to fill, to pass
 * the tap on or to do nothing.
 */
#include "cooking/kitchen/machines/small_machines.h"

#include <algorithm>

#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/food_placer.h"
#include "cooking/kitchen/placers/emitter_food.h"
#include "cooking/kitchen/taps/grouped_taps.h"
#include "cooking/state/campaign/controller_factory.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/economy/controller_boosters.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "events/booster_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"

REGISTER_COMPONENT(Machine_Cakes);
REGISTER_COMPONENT(SimpleOven);

void Machine_Cakes::Describe(Fields& f) {
  f("CountText", CountText);
  f("FullSpr", FullSpr);
  f("EmptySpr", EmptySpr);
  f("Root", Root);
}

// The factory is asked only here, and a missing one counts as enabled. A disabled factory hides
// Root and leaves the stand unsubscribed, which _subscribed records for OnDestroy.
void Machine_Cakes::OnStart() {
  const Ref<Controller_Factory>& factory = Controller_Factory::Instance();
  if (factory && factory->IsDisabled()) {
    if (Root) Root->SetActive(false);
    return;
  }
  if (Root) Root->SetActive(true);
  EventManager::Subscribe(this, &Machine_Cakes::OnCountChange);
  _subscribed = true;
  UpdateView();
}

void Machine_Cakes::OnDestroy() {
  if (_subscribed) EventManager::Unsubscribe(this, &Machine_Cakes::OnCountChange);
}

void Machine_Cakes::OnCountChange(const Booster_CountChange& e) {
  if (e.BoosterName == BoosterName::Cakes) UpdateView();
}

void Machine_Cakes::UpdateView() {
  const Ref<Controller_Boosters>& boosters = Controller_Boosters::Instance();
  // No controller or a negative count reads as 0. A count of 99 shows as "99", and 100 or more
  // shows as "99+".
  const int count = std::max(0, boosters ? boosters->GetBoosterCount(BoosterName::Cakes) : 0);
  if (CountText) CountText->SetText(count < 100 ? std::to_string(count) : "99+");
  if (const Ref<Image> image = GetComponent<Image>()) image->SetSprite(count >= 1 ? FullSpr : EmptySpr);
  if (const Ref<Emitter_Food> emitter = GetComponent<Emitter_Food>()) emitter->SetEmitEnabled(count > 0);
}

void SimpleOven::Describe(Fields& f) {
  f("Placer", Placer);
  f("PlaceGroup", PlaceGroup);
  f("PlacesSrcGroup", PlacesSrcGroup);
  f("PlatePlacesGroup", PlatePlacesGroup);
}

void SimpleOven::DescribeOperations(Operations& op) {
  op("OnTap", &SimpleOven::OnTap);
  op("Validate", &SimpleOven::Validate);
}

void SimpleOven::Validate() {
  if (!Configs::Current().EnableDebugGUI || (Placer && PlaceGroup && PlacesSrcGroup && PlatePlacesGroup)) return;
  Log::TraceError(Tag_Cooking_Log::Kitchen, this, "SimpleOven. Wrong description! (" + GetObject().Name() + ")");
}

void SimpleOven::OnTap() {
  if (!Placer || !PlaceGroup || !PlacesSrcGroup || !PlatePlacesGroup) return;
  if (PlaceGroup->IsAllFree()) Placer->TryPlaceFood();
  // Still empty after the attempt means that nothing was placed, so the tap ends. A tap that did
  // fill the oven goes on to the checks below.
  if (PlaceGroup->IsAllFree()) return;
  // Missing and inactive plates count as full, and empty oven places count as burnt. With the one
  // active plate taken, a burnt food beside an empty place lets the tap through, while a burnt
  // food beside a ready one stops it.
  const bool platesFull = std::ranges::all_of(PlatePlacesGroup->Places, [](const Ref<FoodPlace>& plate) {
    return !plate || !plate->IsActiveInHierarchy() || plate->Dish();
  });
  const bool allBurnt = std::ranges::all_of(PlaceGroup->Places, [](const Ref<FoodPlace>& place) {
    return !place || !place->Food() || place->Food()->Status == Food::Statuses::Overcook;
  });
  // Full plates leave nowhere to go but the trash, which only burnt food may take.
  if (platesFull && !allBurnt) return;
  PlacesSrcGroup->OnTap();
}
