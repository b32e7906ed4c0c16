/*
 * Runs the waiter booster on two countdowns: a serving delay and a longer fallback check. Kitchen
 * events arm them when the serving delay is idle. When that delay runs out, visitors are ranked
 * and at most one item is served; a success arms both again, so serving goes on until nobody can
 * be helped. The fallback then starts another round even if no event comes. StartAutoServe loads
 * the settings and picks the ranking, so it has to run before the countdowns mean anything.
 */
#include "cooking/kitchen/processor_waiter_boost.h"

#include <algorithm>
#include <climits>

#include "cooking/kitchen/customers/effect_order_fly.h"
#include "cooking/kitchen/customers/place_visitor.h"
#include "cooking/kitchen/customers/visitor.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/kitchen/taps/src_tap_selection.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/config/defs_config.h"
#include "cooking/state/config/dish_info.h"
#include "cooking/state/config/food_info.h"
#include "cooking/state/config/kitchen_tuning.h"
#include "cooking/state/config/visitor_info.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/rules/controller_cooking.h"
#include "events/booster_events.h"
#include "events/kitchen_food_events.h"
#include "events/kitchen_visitor_events.h"
#include "framework/events/event_manager.h"

namespace {

Controller_Level& Level() { return *Controller_Level::Instance(); }

}  // namespace

void Processor_Waiter_Boost::Init(const Component& owner) {
  // Covers a booster that is already on at this point; a later activation comes through the
  // Booster_StateChange subscription below.
  if (IsActive()) StartAutoServe();
  const auto arm = [this](const auto&) { TryStartAutoServeTimer(); };
  // The event type travels as an empty std::type_identity value, since a lambda's template
  // argument is awkward to name in a call. Each token is wrapped in a closure that remembers its
  // event type, so one list can undo subscriptions to different events.
  const auto add = [&]<class Event>(std::type_identity<Event>, auto handler) {
    const ListenerToken token = EventManager::Subscribe<Event>(&owner, handler);
    _unsubscribe.push_back([token] { EventManager::Unsubscribe<Event>(token); });
  };
  add(std::type_identity<Kitchen_ApplyToDish>{}, arm);
  add(std::type_identity<Kitchen_ApplyToCombine>{}, arm);
  add(std::type_identity<Kitchen_ApplyToPlace>{}, arm);
  add(std::type_identity<Kitchen_PlaceFood>{}, arm);
  add(std::type_identity<Kitchen_VisitorResetWaitTimer>{}, arm);
  add(std::type_identity<Kitchen_FoodStateChanged>{}, [this](const Kitchen_FoodStateChanged& e) {
    // Food that comes off the fire, done or burnt, may be what somebody waits for.
    if (e.CookingStage == CookingStage::Off || e.CookingStage == CookingStage::Overcooked) TryStartAutoServeTimer();
  });
  add(std::type_identity<Kitchen_VisitorStateChanged>{}, [this](const Kitchen_VisitorStateChanged& e) {
    if (e.StateType == VisitorStateTypes::Wait || e.StateType == VisitorStateTypes::Angry) TryStartAutoServeTimer();
  });
  add(std::type_identity<Booster_StateChange>{}, [this](const Booster_StateChange& e) {
    // Switching the waiter off must not restart its serving delays.
    if (e.BoosterName == BoosterName::Waiter && e.Activated) StartAutoServe();
  });
}

void Processor_Waiter_Boost::DeInit() {
  for (const auto& unsubscribe : _unsubscribe) unsubscribe();
  // Emptying the list makes a second DeInit harmless and lets Init subscribe afresh.
  _unsubscribe.clear();
}

bool Processor_Waiter_Boost::IsActive() const {
  return Level().IsLevelActive() && Level().HasCurBooster(BoosterName::Waiter);
}

void Processor_Waiter_Boost::StartAutoServe() {
  const AutoserveInfo& settings = Controller_Defs::Instance()->Defs().Autoserve;
  _waiterDelay = _autoServeTimer = settings.ApplyDelay;
  _afterCombineDelay = settings.AfterCombainDelay;
  // Has to follow the two delays above, which it is computed from. A serving delay of 0.5 and an
  // after-combine delay of 1 give max(1, 0.55) = 1; a serving delay of 2 gives 2.2.
  _additionalCheckTimer = GetAdditionalCheckTimer();
  _minTreshold = settings.MinTreshold;
  _curAutoserveComparison = GetAutoserveComparison();
  InitMaxDishIngrCount();
}

void Processor_Waiter_Boost::Arm() {
  _autoServeTimer = _waiterDelay;
  _additionalCheckTimer = GetAdditionalCheckTimer();
}

// Arms only when the serving delay is idle: a stream of events during the countdown would
// otherwise keep pushing the serving back.
void Processor_Waiter_Boost::TryStartAutoServeTimer() {
  if (IsActive() && _autoServeTimer <= 0) Arm();
}

Processor_Waiter_Boost::Comparison Processor_Waiter_Boost::GetAutoserveComparison() const {
  const auto waitedLonger = [](const Visitor& a, const Visitor& b) { return a.WaitTimer() > b.WaitTimer(); };
  const auto likes = [waitedLonger](const Visitor& a, const Visitor& b) {
    // Visitors still in the Normal mood go ahead of the others however long those have waited;
    // waiting time decides only between visitors on the same side.
    const bool calmA = a.Mood == Visitor::MoodState::Normal, calmB = b.Mood == Visitor::MoodState::Normal;
    return calmA != calmB ? calmA : waitedLonger(a, b);
  };
  if (!Level().HasCurTarget(LevelTarget::Types::Likes)) return waitedLonger;
  if (!Level().HasCurLimit(LevelLimit::Types::NotAwayVisitors)) return likes;
  // Nobody may leave: one about to give up comes first.
  return [this, likes, waitedLonger](const Visitor& a, const Visitor& b) {
    const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
    const float wait = kitchen ? kitchen->GetCurLevelWait() : 0;
    // With a level wait of 20 and a threshold of 2, a visitor at 18.5 has 1.5 left and goes before
    // a calm one at 5. Anyone under the threshold has waited longer than anyone above it, so the
    // two rules still form one consistent order, which std::sort requires.
    if (wait - a.WaitTimer() < _minTreshold || wait - b.WaitTimer() < _minTreshold) return waitedLonger(a, b);
    return likes(a, b);
  };
}

void Processor_Waiter_Boost::InitMaxDishIngrCount() {
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  if (!kitchen || !Level().IsLevelActive()) return;
  std::vector<std::string> names;
  if (kitchen->LevelInfoGenerator().IsValid()) {
    names = kitchen->LevelInfoGenerator().GetAvailableAliasesAndFoods();
  } else {
    for (const OrderInfo& order : kitchen->CurOrders())
      names.insert(names.end(), order.Foods.begin(), order.Foods.end());
  }
  for (const std::string& name : names) {
    const AliasInfo* alias = Controller_City::Instance()->GetAlias(Level().CurRegionId(), name);
    const DishInfo* dish = alias ? Controller_Cooking::Instance()->DetectDish(alias->Foods) : nullptr;
    if (!dish) continue;
    int& count = _maxDishIngrCount.Contains(dish->Name) ? *_maxDishIngrCount.Find(dish->Name)
                                                        : _maxDishIngrCount.Add(dish->Name, INT_MIN);
    // Keeps the largest order: a dish ordered with two foods and elsewhere with four ends at 4.
    // The INT_MIN start gives way to the first real size.
    count = std::max(count, static_cast<int>(alias->Foods.size()));
  }
}

int Processor_Waiter_Boost::GetDishMaxIngrCount(const std::string& dishName) const {
  const int* count = _maxDishIngrCount.Find(dishName);
  // An unknown dish gets a maximum that no real food count reaches, where 0 would make any dish
  // look complete.
  return count ? *count : INT_MAX;
}

void Processor_Waiter_Boost::UpdateAutoServeTimer(float deltaTime) {
  if (!IsActive()) return;
  if (_autoServeTimer > 0) {
    _autoServeTimer -= deltaTime;
    // With delays of 0.5 and 1, a success at 0.5 leads to the next try at about 1.0. A failure
    // leaves this timer idle and the fallback running: it arms at about 1.0, and the next try
    // comes at about 1.5 unless an event arms it sooner.
    if (_autoServeTimer <= 0 && TryAutoServeVisitor()) Arm();
  }
  if (_additionalCheckTimer > 0) {
    _additionalCheckTimer -= deltaTime;
    if (_additionalCheckTimer <= 0) Arm();
  }
}

bool Processor_Waiter_Boost::TryAutoServeVisitor() {
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  if (!kitchen) return false;
  std::vector<Ref<Visitor>> visitors;
  for (const Ref<Place_Visitor>& place : kitchen->Place_Visitors()) {
    const Ref<Visitor>& visitor = place->CurrentVisitor;
    if (place->IsBusy() && visitor && !visitor->IsMoved() && !visitor->IsAllOrdersComplete())
      visitors.push_back(visitor);
  }
  // The ranking is empty until StartAutoServe has run; visitors then keep the order of their
  // places.
  if (_curAutoserveComparison) {
    std::ranges::sort(visitors,
                      [this](const Ref<Visitor>& a, const Ref<Visitor>& b) { return _curAutoserveComparison(*a, *b); });
  }
  const std::vector<Ref<Src_Tap_Selection>> sources = Src_Tap_Selection::Instances();
  // Nothing reads this object, but its lifetime spans every attempt below. It must stay a named
  // local, as a temporary would be destroyed at once.
  const Effect_Order_Fly::WaiterServing carried;
  for (const Ref<Visitor>& visitor : visitors) {
    // Every source is tried for the first-ranked visitor before the next visitor gets a turn, and
    // the first success ends the search.
    for (const Ref<Src_Tap_Selection>& source : sources) {
      if (source && visitor && source->TryAutoServe(*visitor)) return true;
    }
  }
  return false;
}
