/*
 * Steers who comes to the kitchen and what they order while a lesson runs. Instance() keeps one
 * processor for the present kitchen and replaces it when the kitchen changes, which also starts
 * its counters and prepared foods anew. Step changes arrive as Tutorial_Change events and call
 * customers or set machines up, while orders are pulled through TryPopTutorialVisitorOrder, which
 * picks a builder by the lesson's name. Combo orders need an earlier successful
 * TryInitComboTutorial, whose foods they hand out. The builders share the kitchen's order index
 * with the level's own orders, so a lesson's customer can use up a place in the level's list.
 */
#include "cooking/tutorials/processor_kitchen_tutorial.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>

#include "base/singleton.h"
#include "cooking/kitchen/customers/bubble_visitor.h"
#include "cooking/kitchen/customers/place_visitor.h"
#include "cooking/kitchen/customers/visitor.h"
#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/food_placer.h"
#include "cooking/kitchen/machines/machine_food.h"
#include "cooking/kitchen/mechanics/cooking_auto.h"
#include "cooking/kitchen/placers/machine_placers.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/config/tutorial_info.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/rules/controller_cooking.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/state/tutorial/tutorial_names.h"
#include "cooking/utils/pool.h"
#include "engine/scene/component_lookup.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "events/tutorial_events.h"
#include "framework/events/event_manager.h"

namespace {

namespace N = TutorialNames;

struct Current {
  std::unique_ptr<Processor_Kitchen_Tutorial> Processor;
};

constexpr std::array<std::string_view, 6> ComboTutorials{N::Combo,
                                                         N::NewCombo,
                                                         N::LevelWithCombo,
                                                         N::LevelWithComboEvent,
                                                         N::KitchenSuperCombo,
                                                         N::KitchenSuperComboTwoPlaces};

constexpr std::array<std::string_view, 10> EventDishTutorials{"KitchenPaint1Easter2020",  "KitchenPaint2Easter2020",
                                                              "KitchenJellyBirthday2021", "KitchenFondueWinterEvent",
                                                              "KitchenCookieWinterEvent", "KitchenChiliCrab",
                                                              "KitchenPepperCrab",        "KitchenCoue",
                                                              "KitchenRiceChicken",       "KitchenJuice"};

const Controller_Tutorial& Tutorials() { return *Controller_Tutorial::Instance(); }

const TutorialInfo* RunningInfo() { return Tutorials().CurTutorialInfo(); }

/// What a name in an order earns: as a dish when it makes one, else as a food.
int PriceOf(const std::string& name) {
  const Controller_Cooking& cooking = *Controller_Cooking::Instance();
  if (const Ref<Dish> dish = cooking.TryCreateDishByAlias(name)) {
    const int gold = cooking.GetDishPrice(*dish, false).Gold;
    // The dish was made only to be priced and goes back to the pool; its price is read first,
    // while it is still held.
    Pool::Save(dish);
    return gold;
  }
  return cooking.GetFoodPrice(name, false).Gold;
}

/// The cheapest place of the order, the earliest of equals; `skipped` takes no part.
int CheapestIndex(const OrderInfo& order, int skipped = -1) {
  // Stays -1 for an empty order or one whose only place is skipped, which the callers test before
  // writing. With prices 30, 20, 20 the strict comparison gives index 1; with index 1 skipped it
  // gives 2.
  int best = -1, bestPrice = std::numeric_limits<int>::max();
  for (int i = 0; i < std::ssize(order.Foods); ++i) {
    if (i == skipped) continue;
    if (const int price = PriceOf(order.Foods[i]); price < bestPrice) best = i, bestPrice = price;
  }
  return best;
}

bool Holds(const OrderInfo& order, const std::string& name) { return std::ranges::count(order.Foods, name) > 0; }

/// A step that waits for a given order to be served.
bool IsOrderStep(const Step_TutorialInfo& step) { return step.Event == "done_order" && !step.Param.empty(); }

}  // namespace

Processor_Kitchen_Tutorial* Processor_Kitchen_Tutorial::Instance() {
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  std::unique_ptr<Processor_Kitchen_Tutorial>& current = Global<Current>().Processor;
  if (!kitchen) {
    current.reset();
    return nullptr;
  }
  if (!current || current->_kitchen != kitchen) {
    // The assignment destroys the old processor, whose destructor unsubscribes it, before Init
    // subscribes the new one, so the two never listen at the same time.
    current = std::make_unique<Processor_Kitchen_Tutorial>(kitchen);
    current->Init();
  }
  return current.get();
}

void Processor_Kitchen_Tutorial::Release() { Global<Current>().Processor.reset(); }

void Processor_Kitchen_Tutorial::Init() {
  EventManager::Subscribe(this, &Processor_Kitchen_Tutorial::OnTutorialChange);
}

void Processor_Kitchen_Tutorial::DeInit() {
  EventManager::Unsubscribe(this, &Processor_Kitchen_Tutorial::OnTutorialChange);
}

// ---- names ----

bool Processor_Kitchen_Tutorial::IsComboTutorial(std::string_view name) {
  return std::ranges::find(ComboTutorials, name) != ComboTutorials.end();
}

bool Processor_Kitchen_Tutorial::IsDazzlerTutorial(std::string_view name) { return name == N::BoosterSugarBattle; }

bool Processor_Kitchen_Tutorial::IsEventDishTutorial(std::string_view name) {
  return std::ranges::find(EventDishTutorials, name) != EventDishTutorials.end();
}

bool Processor_Kitchen_Tutorial::CanVisitorForceMove() {
  const std::string& name = Tutorials().CurTutorialName();
  // The prefix takes in a whole family of lessons, while the rest match by full name. Of the event
  // dish lessons only the two winter ones count.
  return name.starts_with(N::NewOrderPrefix) || IsComboTutorial(name) || IsDazzlerTutorial(name) ||
         name == "KitchenFondueWinterEvent" || name == "KitchenCookieWinterEvent";
}

// ---- steps ----

/// The customer who was next comes now, if a seat is free; the countdown goes on from what is left.
void Processor_Kitchen_Tutorial::SpawnOneVisitorNow() {
  if (!_kitchen) return;
  // Taking GetCurLevelSpawn() off, rather than setting zero, keeps the remainder: with 4 on the
  // timer and a spawn value of 10 it becomes -6, and adding the 10 back gives 4 again.
  _kitchen->ForceVisitorTimer(_kitchen->GetVisitorTimer() - _kitchen->GetCurLevelSpawn());
  _kitchen->UpdateVisitorSpawner();
}

void Processor_Kitchen_Tutorial::OnTutorialChange(const Tutorial_Change& e) {
  // The kitchen may have been replaced since; an old processor goes on listening until Instance()
  // or Release() drops it, and must not act on the new scene's lesson.
  if (!_kitchen || _kitchen != Starter_Kitchen::Instance()) return;
  if (Tutorials().CurTutorialNextVisitor()) SpawnOneVisitorNow();
  if (Tutorials().CurTutorialCountSpawnVisitors() >= 1) {
    // Read again each time: a customer who comes may end the step. With fewer seats free, fewer come.
    for (int i = 0; i < Tutorials().CurTutorialCountSpawnVisitors(); ++i) SpawnOneVisitorNow();
    IsTutorialVisitorsSpawned = true;
  }
  // Steps count from 0, so this is the fourth. The triggers below match by position too: a step
  // put in before them in the lesson's config would make them fire at another moment.
  if (e.StepIndex == 3 && e.TutorialName == N::KitchenGyros) FinishGrillCooking();
  if (e.StepIndex == 0 && IsComboTutorial(e.TutorialName) && e.TutorialName != N::Combo &&
      e.TutorialName != N::NewCombo && e.TutorialName != N::KitchenSuperCombo &&
      e.TutorialName != N::KitchenSuperComboTwoPlaces) {
    _kitchen->ForceVisitorTimer(0);
    // Those already waiting ask for everything that was laid out.
    for (const Ref<Place_Visitor>& place : _kitchen->Place_Visitors()) {
      if (place->CurrentVisitor && place->CurrentVisitor->Bubble) {
        // The whole prepared list becomes one order, so the foods must have been laid out before
        // step 0; otherwise the bubble is filled with an empty order.
        place->CurrentVisitor->Bubble->FillOrder({_foodsForCombo});
      }
    }
  }
  if (e.StepIndex == 0 && e.TutorialName == N::KitchenBirthdayCake) _kitchen->ForceVisitorTimer(0);
  if (e.StepIndex == 5 && e.TutorialName == N::KitchenCuscus) FillJuiceInputs();
  if (e.StepIndex == 0 && e.TutorialName == N::KitchenPie) PlaceReadyPies();
  if (e.StepIndex == 1 && e.TutorialName == N::KitchenPie) {
    _kitchen->ForceVisitorTimer(0);
    _kitchen->UpdateVisitorSpawner();
  }
}

namespace {

/// The machines of a type that serve this level: a kitchen holds one per upgrade level of the type, and only the one
/// of the installed upgrade is in use.
std::vector<Ref<Machine_Food>> ActiveMachines(std::string_view type) {
  const Controller_Level& level = *Controller_Level::Instance();
  const int upgrade =
      Controller_Upgrades::Instance()->GetUpgradeLevel(level.CurRegionId(), type, level.CurLevelId().LevelType());
  std::vector<Ref<Machine_Food>> found;
  for (const Ref<Machine_Food>& machine : Starter_Kitchen::GetAllMachines()) {
    if (machine && machine->Type == type && machine->UpgradeLevel == upgrade) found.push_back(machine);
  }
  return found;
}

}  // namespace

void Processor_Kitchen_Tutorial::FinishGrillCooking() {
  for (const Ref<Machine_Food>& grill : ActiveMachines("MeatGrillMachine")) {
    if (const Ref<Placer_Cooking> placer = grill->GetComponentInChildren<Placer_Cooking>())
      placer->TryForceEndCooking();
  }
}

void Processor_Kitchen_Tutorial::FillJuiceInputs() {
  const Controller_Cooking& cooking = *Controller_Cooking::Instance();
  for (const Ref<Machine_Food>& juicer : ActiveMachines("JuiceMachine")) {
    const Ref<Placer_Round_Robin_Cooking> machine = juicer->GetComponentInChildren<Placer_Round_Robin_Cooking>();
    if (!machine) continue;
    for (const Ref<FoodPlacer>& input : machine->InputPlacers) {
      if (!input) continue;
      // The places are to hold what the input food turns into, not the food itself, so the result
      // is looked up from the placer's type, once for all its places.
      const std::string juice = cooking.FindFoodFryResult(input->FoodType);
      for (const Ref<FoodPlace>& place : input->Places) {
        if (!place) continue;
        place->FreePlace();
        place->PlaceFood(juice);
      }
    }
  }
}

void Processor_Kitchen_Tutorial::PlaceReadyPies() {
  for (const Ref<Machine_Food>& machine : ActiveMachines("SteakAlePieMachine")) {
    for (const Ref<FoodPlacer>& placer : machine->GetComponentsInChildren<FoodPlacer>()) {
      if (placer->FoodType == "SteakAlePieReady" && !placer->Places.empty() && placer->Places.front()) {
        placer->Places.front()->PlaceFood("SteakAlePieReady");
      }
    }
  }
}

// ---- orders ----

std::vector<std::string> Processor_Kitchen_Tutorial::AwaitedOrders(std::string_view tutorialName) {
  std::vector<std::string> orders;
  const TutorialInfo* info = Controller_Defs::Instance()->FindTutorialInfo(tutorialName);
  if (!info) return orders;
  for (const Step_TutorialInfo& step : info->Steps) {
    if (IsOrderStep(step)) orders.push_back(step.Param);
  }
  return orders;
}

bool Processor_Kitchen_Tutorial::TryInitComboTutorial(std::string_view tutorialName, int foodsSpawn) {
  // The level's orders say nothing of what the steps wait for: a lesson that names its orders lays out those first
  // and its customers order only them, or a step would wait for a customer who never comes. The level's foods fill
  // the places left.
  const std::vector<std::string> awaited = AwaitedOrders(tutorialName);
  std::vector<std::string> names = awaited;
  const std::vector<std::string> available = Cooking_Auto::GetAvailableAliasesAndFoods();
  names.insert(names.end(), available.begin(), available.end());
  const OrderedMap<Ref<FoodPlace>, std::string> places = Cooking_Auto::FindUniquePlacesForFoods(names, foodsSpawn);
  if (places.empty()) return false;
  _foodsForCombo.clear();
  for (const auto& [place, name] : places) _foodsForCombo.push_back(name);
  if (!awaited.empty()) {
    // The awaited names must be the first places found, in order. Awaiting A and B, places for A,
    // B, C pass and only A and B are kept for orders, though C is still laid out; a place for A
    // alone fails.
    if (_foodsForCombo.size() < awaited.size() || !std::equal(awaited.begin(), awaited.end(), _foodsForCombo.begin())) {
      _foodsForCombo.clear();
      return false;
    }
    _foodsForCombo = awaited;
  }
  _comboPrepared = true;
  // Comes last, so that a failed check above returns before any food is put out.
  Cooking_Auto::CreateFoodsAndDishes(places);
  return true;
}

std::optional<OrderInfo> Processor_Kitchen_Tutorial::TryPopTutorialVisitorOrder() {
  if (!Tutorials().IsTutorialActive()) return std::nullopt;
  const std::string& name = Tutorials().CurTutorialName();
  // A combo lesson whose foods were never laid out yields no order, so the level's own come
  // instead of empty ones.
  if (IsComboTutorial(name)) return _comboPrepared ? std::optional(GetComboTutorialOrder(name)) : std::nullopt;
  if (IsDazzlerTutorial(name)) return GetDazzlerTutorialOrder();
  // Tested before the general Dish case: these lessons use the Dish field too, and
  // GetTutorialOrder would mix it into a level order.
  if (IsEventDishTutorial(name)) return GetOnlyTutDishOrders();
  const TutorialInfo* info = RunningInfo();
  if (info && !info->Dish.empty()) return GetTutorialOrder();
  return std::nullopt;
}

OrderInfo Processor_Kitchen_Tutorial::GetComboTutorialOrder(std::string_view tutorialName) {
  // Successive customers take the prepared foods one by one; past the end, the last is ordered again.
  const auto next = [this] {
    // With three foods, successive calls give 0, 1, 2, 2. With none, the index stays at -1 and the
    // name is empty.
    _comboTutorOrderIndex = std::min(_comboTutorOrderIndex + 1, static_cast<int>(_foodsForCombo.size()) - 1);
    return _comboTutorOrderIndex < 0 ? std::string() : _foodsForCombo[_comboTutorOrderIndex];
  };
  if (tutorialName == N::KitchenSuperCombo) {
    // Each customer asks for one food more than the last. From an order index of 0 the first takes
    // food 0, the second foods 1 and 2, the third 3 to 5, with the last food repeated once they
    // run out.
    const int count = _kitchen->CurOrderIndex() + 1;
    _kitchen->SetCurOrderIndex(count);
    OrderInfo order;
    for (int i = 0; i < count; ++i) order.Foods.push_back(next());
    return order;
  }
  _kitchen->SetCurOrderIndex(_kitchen->CurOrderIndex() + 1);
  if (tutorialName == N::LevelWithCombo) return {_foodsForCombo};
  // Past the laid-out foods, a customer orders what the step waits for: its customer may have walked off.
  if (_comboTutorOrderIndex + 1 >= std::ssize(_foodsForCombo)) {
    const TutorialInfo* info = RunningInfo();
    const int step = Tutorials().CurStepIndex();
    // The lesson must be the one asked for and the step must exist; if that step awaits no order,
    // the last food is ordered again below.
    if (info && info->Name == tutorialName && step >= 0 && step < std::ssize(info->Steps) &&
        IsOrderStep(info->Steps[step])) {
      return {{info->Steps[step].Param}};
    }
  }
  return {{next()}};
}

OrderInfo Processor_Kitchen_Tutorial::GetDazzlerTutorialOrder() {
  // A level of set orders has no generator to ask; its orders name what it offers.
  if (!_dazzlerTutorialOrders) _dazzlerTutorialOrders = Cooking_Auto::GetAvailableAliasesAndFoods();
  _kitchen->SetCurOrderIndex(_kitchen->CurOrderIndex() + 1);
  // A level that offers nothing to order still brings a customer, who asks for nothing.
  if (_dazzlerTutorialOrders->empty()) return {};
  int i = _dazzlerTutorOrderIndex + 1;
  if (i > std::ssize(*_dazzlerTutorialOrders) - 1) i = 0;
  _dazzlerTutorOrderIndex = i;
  return {{(*_dazzlerTutorialOrders)[i]}};
}

OrderInfo Processor_Kitchen_Tutorial::GetOnlyTutDishOrders() {
  OrderInfo order;
  if (const TutorialInfo* info = RunningInfo()) {
    if (!info->Dish.empty()) order.Foods.push_back(info->Dish);
    if (!info->SecondDish.empty()) order.Foods.push_back(info->SecondDish);
  }
  _kitchen->SetCurOrderIndex(_kitchen->CurOrderIndex() + 1);
  return order;
}

OrderInfo Processor_Kitchen_Tutorial::GetTutorialOrder() {
  // Dereferenced without a test: TryPopTutorialVisitorOrder comes here only with a running lesson
  // that has a Dish.
  const TutorialInfo& info = *RunningInfo();
  const std::string& d = info.Dish;
  const std::string& e = info.SecondDish;
  std::optional<OrderInfo> base;
  // Once the level's orders are used up, a bonus customer's order takes the dish; without one it is ordered alone.
  if (_kitchen->IsEmptyOrdersPool()) {
    base = _kitchen->TryGetBonusOrder();
  } else {
    const int index = _kitchen->CurOrderIndex();
    // This copies the order, so the edits below leave the level's list as it was. Past the end
    // base stays empty and the lesson's dishes are ordered alone.
    if (index < std::ssize(_kitchen->CurOrders())) base = _kitchen->CurOrders()[index];
    _kitchen->SetCurOrderIndex(index + 1);
  }
  if (!base) return e.empty() ? OrderInfo{{d}} : OrderInfo{{d, e}};
  OrderInfo& order = *base;
  const int size = static_cast<int>(order.Foods.size());
  if (e.empty()) {
    const RegionId& region = Controller_Level::Instance()->CurRegionId();
    const bool birthday = Controller_Level::Instance()->CurLevelId().IsExtraContentLevel() &&
                          region.CityName() == "Birthday" && region.RegionIndex() == 0;
    if (birthday) {
      // Here the dish goes in even if the order holds it already, and the order keeps its length.
      ReplaceCheapestDishInOrderBy(order, d);
    } else if (!Holds(order, d)) {
      // An order of up to two dishes grows by one; from three on, the length is kept and the
      // cheapest dish gives way.
      size <= 2 ? order.Foods.push_back(d) : ReplaceCheapestDishInOrderBy(order, d);
    }
    return order;
  }
  const bool hasD = Holds(order, d), hasE = Holds(order, e);
  if (hasD && hasE) return order;
  if (hasD) {
    size <= 2 ? order.Foods.push_back(e) : ReplaceCheapestSecondDishInOrderBy(order, d, e);
  } else if (hasE) {
    size <= 2 ? order.Foods.push_back(d) : ReplaceCheapestSecondDishInOrderBy(order, e, d);
  } else if (size <= 1) {
    order.Foods.push_back(d);
    order.Foods.push_back(e);
  } else if (size == 2) {
    // Both dishes must go in but only one place is added: A at 20 and B at 30 become A, B, d, then
    // the cheaper of the first two gives way, leaving e, B, d.
    order.Foods.push_back(d);
    ReplaceCheapestSecondDishInOrderBy(order, d, e);
  } else {
    // A, B, C at 10, 20, 30 become e, B, C, then e, d, C. The second call skips the place just
    // filled with e, which might otherwise be the cheapest and be overwritten.
    ReplaceCheapestDishInOrderBy(order, e);
    ReplaceCheapestSecondDishInOrderBy(order, e, d);
  }
  return order;
}

void Processor_Kitchen_Tutorial::ReplaceCheapestDishInOrderBy(OrderInfo& order, const std::string& food) {
  if (const int index = CheapestIndex(order); index >= 0) order.Foods[index] = food;
}

void Processor_Kitchen_Tutorial::ReplaceCheapestSecondDishInOrderBy(OrderInfo& order, const std::string& food,
                                                                    const std::string& secondFood) {
  const auto first = std::ranges::find(order.Foods, food);
  // When the food is not in the order, -1 skips nothing. An order whose only place is the skipped
  // one stays unchanged.
  const int skipped = first == order.Foods.end() ? -1 : static_cast<int>(first - order.Foods.begin());
  if (const int index = CheapestIndex(order, skipped); index >= 0) order.Foods[index] = secondFood;
}
