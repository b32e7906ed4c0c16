/*
 * Brings the bonuses of a happy-chef step into a level. Start turns a bonus into a process, calls
 * its Init at once and keeps it; Update then drives the kept processes, and DeInit ends what they
 * listen to. A booster is switched on in Init and, if timed, counted down in Update. The ready
 * dishes and the gold customer wait in Update until no tutorial is active, then act once. Both
 * draw on the names in the kitchen's current orders, so the kitchen must hold its orders by then.
 * The gold customer's seats are locked from Init until he leaves or cannot be found.
 */
#include "cooking/kitchen/mechanics/processor_happy_chef_level.h"

#include <algorithm>
#include <cmath>

#include "base/frame_time.h"
#include "cooking/kitchen/customers/bubble_visitor.h"
#include "cooking/kitchen/customers/place_visitor.h"
#include "cooking/kitchen/customers/visitor.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/machines/machine_food.h"
#include "cooking/kitchen/mechanics/cooking_auto.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/config/dish_info.h"
#include "cooking/state/config/food_info.h"
#include "cooking/state/config/visitor_info.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/live_ops/controller_happy_chef.h"
#include "cooking/state/rules/controller_cooking.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/utils/pool.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "events/happy_chef_events.h"
#include "events/kitchen_visitor_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

using HappyChef::BonusType;

namespace {

// A missing tutorial controller counts as no tutorial, so the bonuses that wait on this test go
// ahead.
bool IsTutorialActive() {
  const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance();
  return tutorial && tutorial->IsTutorialActive();
}

/// What each bonus starts: a booster, for the level or for a time, or a process of its own.
struct BonusUsage {
  BonusType Type;
  BoosterName Booster;
  // When false, the process never removes the booster and reports no time.
  bool Timed;
};

// Start searches this table by Type. A booster stands in two rows that differ in Timed alone;
// ReadyDish and GoldVisitor have no row, which is how they reach their own branches in Start.
constexpr BonusUsage BoosterBonuses[] = {
    {BonusType::TimedChefHelping, BoosterName::ChefHelping, true},
    {BonusType::TimedEcoFood, BoosterName::EcoFood, true},
    {BonusType::TimedNotOvercook, BoosterName::NotOvercook, true},
    {BonusType::TimedSuperCombo, BoosterName::SuperCombo, true},
    {BonusType::TimedWaiter, BoosterName::Waiter, true},
    {BonusType::ChefHelping, BoosterName::ChefHelping, false},
    {BonusType::EcoFood, BoosterName::EcoFood, false},
    {BonusType::NotOvercook, BoosterName::NotOvercook, false},
    {BonusType::SuperCombo, BoosterName::SuperCombo, false},
    {BonusType::Waiter, BoosterName::Waiter, false},
};

}  // namespace

// ---- boosters ----

Process_Happy_Chef_Booster::Process_Happy_Chef_Booster(BoosterName booster, bool timed, float duration)
    : _currentBooster(booster), _timed(timed), _duration(duration) {}

void Process_Happy_Chef_Booster::Init() {
  // Given, not bought: nothing leaves the inventory.
  if (const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance())
    kitchen->TryApplyBooster(_currentBooster, true);
}

// The clock starts with the first Update, not with Init, and stands still while the game is
// paused. The test is strict: with a duration of 1 and steps of 0.5, the times 0.5 and 1.0 are
// still reported as changes, and 1.5 ends the booster. A duration of 0 ends it on the first step
// that takes any time.
void Process_Happy_Chef_Booster::Update() {
  if (!_timed || !_running) return;
  const Ref<Controller_Pause>& pause = Controller_Pause::Instance();
  if (pause && pause->IsPaused()) return;
  _timer += FrameTime::Delta();
  if (_timer > _duration) {
    // Cleared so that later calls return at the top: the booster is removed and the stop event
    // fired a single time.
    _running = false;
    if (const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance()) {
      kitchen->RemoveTransientBooster(_currentBooster);
    }
    EventManager::Fire(HappyChef_StopBoosterTimer{_currentBooster});
    return;
  }
  EventManager::Fire(HappyChef_ChangeBoosterTimer{_currentBooster, _timer, _duration});
}

// ---- the gold customer ----

Process_Happy_Chef_Visitor::Process_Happy_Chef_Visitor(std::optional<HappyChefConfig::GoldVisitorInfo> info)
    : _info(std::move(info)) {}

// The subscription holds a pointer to this object, so it must end before the object goes. After an
// earlier DeInit this does nothing.
Process_Happy_Chef_Visitor::~Process_Happy_Chef_Visitor() { DeInit(); }

// The seats from left to right, searched for once and then kept. Null entries are dropped on each
// call, which moves the later seats down by an index; a new search happens only when none are
// left. The reference points at the member list, so a later call can change what it shows.
const std::vector<Ref<Place_Visitor>>& Process_Happy_Chef_Visitor::SortedPlaces() {
  std::erase(_sortedPlace_Visitors, nullptr);
  if (!_sortedPlace_Visitors.empty()) return _sortedPlace_Visitors;
  _sortedPlace_Visitors = FindComponents<Place_Visitor>();
  // Positions are compared as whole numbers: seats at 10.2 and 10.9 both count as 10 and, the sort
  // being stable, keep the order in which they were found.
  std::ranges::stable_sort(_sortedPlace_Visitors, {}, [](const Ref<Place_Visitor>& place) {
    return static_cast<int>(std::trunc(place->GetTransform().Position().x));
  });
  return _sortedPlace_Visitors;
}

// Null when the kitchen has fewer than two seats, since the index is 1; callers must test for it.
Ref<Place_Visitor> Process_Happy_Chef_Visitor::GoldPlace() {
  const auto& places = SortedPlaces();
  return std::ssize(places) > Place_VisitorIndex ? places[Place_VisitorIndex] : nullptr;
}

// A seat without a bubble answers false and is treated as having it on the left.
bool Process_Happy_Chef_Visitor::IsBubbleOnRight(const Place_Visitor& place) const {
  return place.Bubble && place.GetTransform().Position().x < place.Bubble->GetTransform().Position().x;
}

// The seat on the side where the gold bubble stands out: index 2 for a bubble on the right,
// otherwise index 0. With just two seats and a bubble on the right, index 2 is out of range and
// the result is null.
Ref<Place_Visitor> Process_Happy_Chef_Visitor::NeighbourPlace() {
  const Ref<Place_Visitor> gold = GoldPlace();
  if (!gold) return nullptr;
  const int index = IsBubbleOnRight(*gold) ? Place_VisitorIndex + 1 : Place_VisitorIndex - 1;
  const auto& places = SortedPlaces();
  return index >= 0 && index < std::ssize(places) ? places[index] : nullptr;
}

// Seats are locked and the clock is stopped here, ahead of the spawn, so the places are held while
// Update waits for a tutorial to end.
void Process_Happy_Chef_Visitor::Init() {
  PreparePlaces();
  PauseLevelTimer(true);
  // Customers are pooled by type, not by name: the gold one is found among them, and left in the pool.
  _visitor = Pool::Get<Visitor>(
      [](const Visitor& visitor) { return visitor.GetObject().Name() == Controller_Happy_Chef::GoldVisitorName; },
      false);
  // Set even when no customer was found: SpawnVisitor then gives back the seats and the clock
  // locked above.
  _allowInitVisitor = true;
  // The exchange keeps a second Init from subscribing twice.
  if (!std::exchange(_subscribed, true))
    EventManager::Subscribe(this, &Process_Happy_Chef_Visitor::OnVisitorStateChanged);
}

void Process_Happy_Chef_Visitor::DeInit() {
  if (std::exchange(_subscribed, false)) {
    EventManager::Unsubscribe(this, &Process_Happy_Chef_Visitor::OnVisitorStateChanged);
  }
}

void Process_Happy_Chef_Visitor::PreparePlaces() {
  if (!_info) {
    return Log::TraceError(Tag_Cooking_Log::HappyChefEvent, "Process_Happy_Chef_Visitor. Not found GoldVisitorInfo!");
  }
  const Ref<Place_Visitor> gold = GoldPlace();
  if (!gold) {
    return Log::TraceError(Tag_Cooking_Log::HappyChefEvent, "Process_Happy_Chef_Visitor. Not found GoldPlace_Visitor!");
  }
  gold->LockAutoSpawn();
  // With LockVisitors the whole row waits for the gold customer; without it, just his own seat and
  // the neighbour under his bubble.
  if (_info->LockVisitors) {
    for (const Ref<Place_Visitor>& place : SortedPlaces()) place->LockAutoSpawn();
  } else if (const Ref<Place_Visitor> neighbour = NeighbourPlace()) {
    neighbour->LockAutoSpawn();
  }
}

// A tutorial postpones the spawn, because the flag stays set. Once the flag is cleared there is
// one attempt, whether or not it succeeds.
void Process_Happy_Chef_Visitor::Update() {
  if (!_allowInitVisitor || IsTutorialActive()) return;
  _allowInitVisitor = false;
  SpawnVisitor();
}

// Walks the names in a circle: a, b, c with a count of 5 gives a, b, c, a, b, while eight names
// with a count of 6 give the first six. The early return for an empty list also keeps the
// remainder from dividing by zero.
std::vector<std::string> Process_Happy_Chef_Visitor::BuildOrder(const std::vector<std::string>& names, int count) {
  std::vector<std::string> order;
  if (names.empty()) return order;
  for (int i = 0; i < count; ++i) order.push_back(names[i % names.size()]);
  return order;
}

void Process_Happy_Chef_Visitor::SpawnVisitor() {
  const Ref<Place_Visitor> gold = GoldPlace();
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  if (!_visitor || !gold || !kitchen) return ReleasePlaces();
  // Stored before the spawn, because OnVisitorStateChanged drops events whose index differs from
  // this one, including any raised during the spawn itself.
  _goldVisitorIndex = _visitor->Index;
  const OrderInfo order{
      BuildOrder(Process_Happy_Chef_Auto_Cooking::GetFoodsAndAliasesFromOrders(), _info ? _info->OrderCount : 6)};
  // Ties the seat to this customer and opens it alone; other locked seats stay shut until
  // ReleasePlaces.
  gold->UseSpecificVisitor(_goldVisitorIndex).UnlockAutoSpawn();
  if (gold->SpawnVisitor(order, false)) kitchen->AddSpawnVisitorCountByHappyChef();
}

// Undoes the locks and the tie to the gold customer on all seats, whichever of them were locked,
// and lets the level clock run again.
void Process_Happy_Chef_Visitor::ReleasePlaces() {
  for (const Ref<Place_Visitor>& place : SortedPlaces()) place->UnlockAutoSpawn().NotUseSpecificVisitor();
  PauseLevelTimer(false);
}

void Process_Happy_Chef_Visitor::PauseLevelTimer(bool pause) {
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  // Without the setting the clock never stops, while a release always goes through.
  if (kitchen && _info && (_info->PauseLevelTimer || !pause)) kitchen->LevelTimerPause = pause;
}

// The customer is recognised by index, not by object. On In his bubble is moved aside; on Out the
// seat's bubble goes home and the seats open.
void Process_Happy_Chef_Visitor::OnVisitorStateChanged(const Kitchen_VisitorStateChanged& e) {
  if (!e.Visitor || e.Visitor->Index != _goldVisitorIndex) return;
  if (e.StateType == VisitorStateTypes::In) {
    const Ref<Place_Visitor> gold = GoldPlace();
    if (!gold || !gold->Bubble || !e.Visitor->Bubble) return;
    // The large order needs room: its bubble stands out to the side of the seat.
    Transform& bubble = e.Visitor->Bubble->GetTransform();
    const Transform& seatBubble = gold->Bubble->GetTransform();
    const float x = IsBubbleOnRight(*gold) ? BubbleRightX : BubbleLeftX;
    // When the customer uses the seat's own bubble, its position is saved before the move, for the
    // return on Out. A bubble of his own needs no such return.
    if (e.Visitor->Bubble == gold->Bubble) {
      _movedBubble = &bubble, _bubbleHome = bubble.LocalPosition();
      bubble.SetLocalPosition({x, seatBubble.LocalPosition().y, bubble.LocalPosition().z});
    } else {
      // Its own bubble rides on the customer, which faces the way it walked in: the bubble is turned upright and
      // put on its side of the seat as the kitchen sees it, at the height of the seats' bubbles.
      const float facing = e.Visitor->GetTransform().LocalScale().x < 0 ? -1.0f : 1.0f;
      Vector3 scale = bubble.LocalScale();
      // A parent with a negative x scale mirrors its children, so both scale and offset carry the
      // same sign. For a bubble on the right with facing -1, the local x is -336, which the parent
      // turns back to the right, and the negative scale reads upright again.
      scale.x = std::abs(scale.x) * facing;
      bubble.SetLocalScale(scale);
      bubble.SetLocalPosition({x * facing, bubble.LocalPosition().y, bubble.LocalPosition().z});
      // Read after the local move, so x already holds the new side and just the height is
      // replaced.
      Vector3 at = bubble.Position();
      at.y = seatBubble.Position().y;
      bubble.SetPosition(at);
    }
  } else if (e.StateType == VisitorStateTypes::Out) {
    // Null when the customer brought his own bubble; clearing it keeps a second Out from moving
    // the bubble again.
    if (_movedBubble) _movedBubble->SetLocalPosition(_bubbleHome), _movedBubble = nullptr;
    ReleasePlaces();
  }
}

// ---- dishes made before play ----

std::vector<std::string> Process_Happy_Chef_Auto_Cooking::GetFoodsAndAliasesFromOrders() {
  std::vector<std::string> names;
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  if (!kitchen) return names;
  // Order and repeats matter to the callers: CreateAll makes one attempt per entry, and BuildOrder
  // deals the entries out in turn.
  for (const OrderInfo& order : kitchen->CurOrders()) names.insert(names.end(), order.Foods.begin(), order.Foods.end());
  return names;
}

// Waits for the level to start and for any tutorial to end, then runs once. The flag is set even
// if no place could take a dish.
void Process_Happy_Chef_Auto_Cooking::Update() {
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  if (_completeCooking_Auto || !kitchen || !kitchen->LevelStarted || IsTutorialActive()) return;
  CreateAll();
  _completeCooking_Auto = true;
}

namespace {

/// The machines' appear effect, played over a place that was filled.
void PlayCookingEffect(const FoodPlace& place) {
  // Still free means that nothing was put there, so there is nothing to show.
  if (place.IsFree()) return;
  for (const Ref<Machine_Food>& machine : Starter_Kitchen::GetAllMachines()) {
    // The first machine that has the effect supplies it for any place, whether or not the place
    // belongs to that machine.
    if (!machine || !machine->HasEffect_Appear || !machine->Effect_AppearAnim) continue;
    const Ref<SceneObject> effect = InstantiateAt(machine->Effect_AppearAnim, place.GetTransform().Position());
    effect->GetTransform().SetParent(nullptr);
    effect->SetActive(true);
    effect->Destroy(3);
    return;
  }
}

}  // namespace

// Fills at most one place per ordered name, and passes over a name that finds none. The level,
// city and, for an alias, cooking controllers must exist, as they are used without a test.
void Process_Happy_Chef_Auto_Cooking::CreateAll() {
  const RegionId& region = Controller_Level::Instance()->CurRegionId();
  const Controller_City& cities = *Controller_City::Instance();
  for (const std::string& name : GetFoodsAndAliasesFromOrders()) {
    // The maps are read again for each name: what an earlier name filled is no longer free.
    Cooking_Auto::PlaceMap byFood = Cooking_Auto::FindFoodPlaces(), byDish = Cooking_Auto::FindFoodPlacesWithFilters();
    // Copies a stack from its top down, so the place pushed last is tried first. An unknown key
    // gives an empty list.
    const auto candidates = [](const Cooking_Auto::PlaceMap& map, const std::string& key) {
      const Cooking_Auto::PlaceStack* stack = map.Find(key);
      return stack ? std::vector(stack->rbegin(), stack->rend()) : std::vector<Ref<FoodPlace>>{};
    };
    const AliasInfo* alias = cities.GetAlias(region, name);
    // An alias whose foods make no dish leaves this null, and the name is then looked up as a
    // plain food.
    const DishInfo* dish = alias ? Controller_Cooking::Instance()->DetectDish(alias->Foods) : nullptr;
    Ref<FoodPlace> target;
    if (dish) {
      // Places found under the dish's name come first; those that take the food of its first layer
      // are added behind them as a fallback.
      std::vector<Ref<FoodPlace>> places = candidates(byDish, dish->Name);
      if (!dish->Layers.empty()) {
        const std::vector<Ref<FoodPlace>> more = candidates(byFood, dish->Layers.front()->Food);
        places.insert(places.end(), more.begin(), more.end());
      }
      // A place that already holds a dish is passed over.
      std::erase_if(places, [](const Ref<FoodPlace>& place) { return !place || place->Dish(); });
      if (!places.empty()) {
        target = places.front();
        Cooking_Auto::CreateDish(dish, alias, target);
      }
    } else if (const FoodInfo* food = cities.GetFood(region, name)) {
      // The first entry of Foods is the preferred key. The food's own name serves when that list
      // is empty, or when the first key finds no places.
      const std::string key = food->Foods.empty() ? food->Name : food->Foods.front();
      std::vector<Ref<FoodPlace>> places = candidates(byFood, key);
      if (places.empty()) places = candidates(byFood, food->Name);
      // Only a food that is Ready rules a place out; one in another status leaves it a candidate.
      std::erase_if(places, [](const Ref<FoodPlace>& place) {
        return !place || (place->Food() && place->Food()->Status == Food::Statuses::Ready);
      });
      if (!places.empty()) {
        target = places.front();
        Cooking_Auto::CreateFood(food->Name, target);
      }
    }
    if (target) PlayCookingEffect(*target);
  }
}

// ---- the processor ----

Processor_Happy_Chef_Level::Processor_Happy_Chef_Level() = default;
// Gives the processes their DeInit before the list destroys them, so the gold customer's DeInit
// runs again from his own destructor, without effect.
Processor_Happy_Chef_Level::~Processor_Happy_Chef_Level() { DeInit(); }

bool Processor_Happy_Chef_Level::IsEnabledForCurrentLevel() const {
  const Ref<Controller_Level>& level = Controller_Level::Instance();
  return level && Controller_Happy_Chef::Instance()->IsEnabledForLevelId(level->CurLevelId());
}

// An early return leaves the process list as it was and the started mark unset, so with an empty
// list Update has nothing to do.
void Processor_Happy_Chef_Level::Init() {
  if (!IsEnabledForCurrentLevel() || Starter_Kitchen::HaveExistedTutorial()) return;
  const Controller_Happy_Chef& event = *Controller_Happy_Chef::Instance();
  Start(event.CurrentLevelBonuses(), event.GoldVisitorInfo());
  Controller_Happy_Chef::Instance()->OnLevelStarted(Controller_Level::Instance()->CurLevelId());
  Starter_Kitchen::IsStartedHappyChefCompute() = true;
}

// Processes are added to those already kept, so a second call extends the list instead of
// replacing it.
void Processor_Happy_Chef_Level::Start(const std::vector<HappyChefConfig::BonusInfo>& bonuses,
                                       const std::optional<HappyChefConfig::GoldVisitorInfo>& goldVisitor) {
  // A timed bonus runs for the time of the first bonus of its kind in the step.
  const auto durationOf = [&](BonusType type) {
    // Two TimedWaiter bonuses of 20 and 40 therefore both run for 20.
    const auto found = std::ranges::find(bonuses, type, &HappyChefConfig::BonusInfo::BonusType);
    return found != bonuses.end() ? found->Duration : 0.f;
  };
  for (const HappyChefConfig::BonusInfo& bonus : bonuses) {
    std::unique_ptr<IHappyChefBonusProcess> process;
    if (const auto usage = std::ranges::find(BoosterBonuses, bonus.BonusType, &BonusUsage::Type);
        usage != std::end(BoosterBonuses)) {
      process = std::make_unique<Process_Happy_Chef_Booster>(usage->Booster, usage->Timed, durationOf(bonus.BonusType));
    } else if (bonus.BonusType == BonusType::ReadyDish) {
      process = std::make_unique<Process_Happy_Chef_Auto_Cooking>();
    } else if (bonus.BonusType == BonusType::GoldVisitor) {
      process = std::make_unique<Process_Happy_Chef_Visitor>(goldVisitor);
    } else {
      Log::TraceErrorFormat(Tag_Cooking_Log::HappyChefEvent, "Unknown bonus type: {0}", EnumName(bonus.BonusType));
      // An unknown type is logged and skipped, so the remaining bonuses still start.
      continue;
    }
    process->Init();
    _happyChefBonusProcesses.push_back(std::move(process));
  }
}

// The level is tested on every call, so the timers and waiting spawns stand still while the
// current level is one the event leaves out.
void Processor_Happy_Chef_Level::Update() {
  if (_happyChefBonusProcesses.empty() || !IsEnabledForCurrentLevel()) return;
  for (const auto& process : _happyChefBonusProcesses) process->Update();
}

// The processes stay in the list and may get this call again, so a DeInit must bear being
// repeated.
void Processor_Happy_Chef_Level::DeInit() {
  for (const auto& process : _happyChefBonusProcesses) process->DeInit();
}
