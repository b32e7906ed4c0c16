/*
 * Runs a kitchen scene from waking to the end of the level. OnWake pauses play and sets up a fresh
 * state, OnStart and PostStart prepare orders, helpers and the opening, and OnLevelStart lifts the
 * pause. From then on OnUpdate checks limits, moves the clocks and calls customers, ending in
 * WinLevel or LoseLevel. These steps share _state, which a challenge level replaces between its
 * steps while its own totals and clock run on. Orders come from the generator or, failing that,
 * from the level's balance.
 */
#include "cooking/kitchen/starter_kitchen.h"

#include <algorithm>

#include "base/fields.h"
#include "base/math.h"
#include "cooking/balance/controller_auto_balance.h"
#include "cooking/balance/distributor_auto_balance_data.h"
#include "cooking/delivery/helper_bundles.h"
#include "cooking/kitchen/customers/bubble_visitor.h"
#include "cooking/kitchen/customers/place_visitor.h"
#include "cooking/kitchen/customers/tip_holder.h"
#include "cooking/kitchen/customers/visitor.h"
#include "cooking/kitchen/effects/effects_kitchen_visual.h"
#include "cooking/kitchen/effects/fly_effect.h"
#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/machines/machine_food.h"
#include "cooking/kitchen/mechanics/processor_happy_chef_level.h"
#include "cooking/kitchen/processor_perfect_serve_limit.h"
#include "cooking/kitchen/processor_waiter_boost.h"
#include "cooking/kitchen/scene/nameplate_holder.h"
#include "cooking/kitchen/ui/show_lose_from_limit.h"
#include "cooking/kitchen/ui/small_kitchen_windows.h"
#include "cooking/kitchen/ui/stage_ui.h"
#include "cooking/map/cheats.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_grind.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/config/sub_level_balance_info.h"
#include "cooking/state/config/visitor_info.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/core/game_state.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/rules/controller_cooking.h"
#include "cooking/state/rules/controller_prefabs.h"
#include "cooking/state/rules/controller_visitor_library.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/state/tutorial/tutorial_names.h"
#include "cooking/tutorials/processor_kitchen_tutorial.h"
#include "cooking/ui/sprites/setup_sprite.h"
#include "cooking/ui/windows/back_button.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "cooking/utils/audio_link.h"
#include "cooking/utils/pool.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "events/booster_events.h"
#include "events/kitchen_visitor_events.h"
#include "events/lives_events.h"
#include "events/tutorial_events.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "utils/cooking/rand_utils.h"
#include "utils/cooking/resolver_music.h"

REGISTER_COMPONENT(Starter_Kitchen);

namespace {

Controller_Level& Level() { return *Controller_Level::Instance(); }
// Time as the pause controller counts it, so the kitchen's clocks follow its pauses.
float KitchenFrameTime() { return Controller_Pause::Instance()->CurDeltaTime(); }

// Kept outside the kitchen object, so it has to be emptied in OnDestroy or the machines of a
// closed kitchen would stay listed.
struct Machines {
  std::vector<Ref<Machine_Food>> All;
};

struct TutorialSeen {
  bool Value = false;
};

struct HappyChefStarted {
  bool Value = false;
};

/// However small the interval, one frame spawns at most this many customers.
constexpr int MaxSpawnsInFrame = 8;

}  // namespace

// Both sums grow together, but ResetState starts the state's own money afresh and carries Stats
// over, so TotalMoney runs on through the steps of a challenge.
void Starter_Kitchen::State::AddMoney(int gold) {
  _money += gold;
  Stats->TotalMoney += gold;
}

// Dividing by the largest of the three keeps the result at 1 or below and avoids a division by
// zero. Value 3 of Goal 4 gives 0.75, Value 6 of Goal 4 gives 6/6 = 1, and 0 of 0 gives 0/1 = 0.
float Starter_Kitchen::TargetState::Progress() const {
  return static_cast<float>(Value) / static_cast<float>(std::max({Value, Goal, 1}));
}

// The helpers exist from here on but are initialised later: two of them in OnStart, the happy chef
// one in PostStart.
Starter_Kitchen::Starter_Kitchen()
    : _perfectServeLimitProcessor(std::make_unique<Processor_Perfect_Serve_Limit>()),
      _waiterBoostProcessor(std::make_unique<Processor_Waiter_Boost>()),
      _happyChefProcessor(std::make_unique<Processor_Happy_Chef_Level>()) {
  _limitEventPosition.reserve(3);
}
Starter_Kitchen::~Starter_Kitchen() = default;

void Starter_Kitchen::Describe(Fields& f) {
  Starter::Describe(f);
  f("DragParent", DragParent);
  f("RegionParent", RegionParent);
  f("NameplateHolder", NameplateHolder);
  f("EffectParent", EffectParent);
  f("UICanvas", UICanvas);
  f("BlockLayer", BlockLayer);
  f("Setup_Sprite", Setup_Sprite);
  f("VisitorsHolder", VisitorsHolder);
  f("TimerRoot", TimerRoot);
  f("BoosterPlaces", BoosterPlaces);
}

void Starter_Kitchen::TrySetupMusic() { Music = Resolver_Music::GetMusicForActiveScene(); }

const LevelId& Starter_Kitchen::CurLevelId() const { return Level().CurLevelId(); }

bool Starter_Kitchen::IsGrindLevel() const { return Level().IsLevelActive() && CurLevelId().IsGrindLevel(); }

// ---- set-up ----

void Starter_Kitchen::OnWake() {
  Starter::OnWake();
  // A sprite set wired in the scene wins. Otherwise it is asked for by city and may arrive later,
  // so the field can still be null after waking; a null answer leaves it unset.
  if (!Setup_Sprite && Level().IsLevelActive()) {
    Controller_Sprite_Setup::Instance()->GetSetup_SpriteAsync(Level().CurCityName(),
                                                              {this, [this](const Ref<::Setup_Sprite>& setup) {
                                                                 if (setup) Setup_Sprite = setup;
                                                               }});
  }
  // This only logs. The scene goes on without a level, which is why later steps ask IsLevelActive
  // again before they touch level data.
  if (!Level().IsLevelActive()) {
    Log::TraceError(Tag_Cooking_Log::Kitchen, "Starter_Kitchen: Level is not launched properly");
  }
  _state = State{};
  // Shares the statistics object with the state. ResetState hands that same object on, so this
  // reference stays right across steps.
  CurLevelStats = _state.Stats;
  // The first customer waits for a delay of its own; later ones follow GetVisitorSpawn.
  _state.VisitorTimer = Level().CurLevelFirstSpawn().Sec();
  _visual = std::make_unique<Effects_Kitchen_Visual>(*this, EffectParent);
  // Held until OnLevelStart, with OnDisable as the way out if the kitchen closes before play
  // begins.
  Controller_Pause::Instance()->PauseBy(this);
  LevelStarted = false;
  // The life is staked on entering, not taken on losing. _lifeLost keeps OnImmortalityChange from
  // taking a second one, and _lifeToSave makes OnUpdate store the loss soon after.
  if (Level().IsLevelActive() && Level().CanLoseLive()) {
    Controller_Lives::Instance()->DropLive();
    _lifeLost = _lifeToSave = true;
  }
  if (BlockLayer) BlockLayer->SetActive(true);
  audioHandler = GetComponent<Handler_Audio>();
  if (!audioHandler) Log::TraceError(Tag_Cooking_Log::Kitchen, "Starter_Kitchen.Handler_Audio Wrong description!");
  Controller_Statistics::Instance()->EmitPlacement("level_start");
  // A scene without a timer root gets one as the canvas's first child; SetupCommonUI counts on
  // that place when it inserts its views.
  if (!TimerRoot && UICanvas) {
    const Ref<SceneObject> root = SceneObject::Create("TimerRoot", UICanvas);
    root->GetTransform().SetAsFirstSibling();
    TimerRoot = &root->GetTransform();
  }
}

void Starter_Kitchen::OnStart() {
  Starter::OnStart();
  if (Level().IsLevelActive()) {
    Controller_Statistics::Instance()->SetMostRecentLevelStart(CurLevelId().GlobalIndex());
    Controller_Auto_Balance::Instance()->BeforeLevelStart(Level().CurSubLevelId());
  }
  Controller_Visitor_Library::Instance()->FillVisitorsPoolOnScene(VisitorsHolder);
  Controller_Prefabs::Instance()->ClearData();
  if (Level().IsLevelActive()) _generator.TryGenerate();
  // These are undone in OnDestroy, so a new Init here needs its DeInit there.
  _waiterBoostProcessor->Init(*this);
  _perfectServeLimitProcessor->Init();
  Processor_Kitchen_Tutorial::Instance();
  // Held until OnDestroy rather than OnDisable, so a disabled kitchen still hears these events.
  // The immortality handler may also drop its own subscription earlier.
  EventManager::Subscribe(this, &Starter_Kitchen::OnImmortalityChange);
  EventManager::Subscribe(this, &Starter_Kitchen::OnWindowHide);
  EventManager::Subscribe(this, &Starter_Kitchen::OnTutorialStart);
}

void Starter_Kitchen::PostStart() {
  Starter::PostStart();
  // For an ordinary level the condition is settled by its first half, so the challenge lesson is
  // tried on challenge levels only.
  if (Level().IsLevelActive()) {
    // A challenge waits behind its window, which opens the kitchen as it closes, unless its lesson runs instead.
    if (!IsGrindLevel() || Controller_Tutorial::Instance()->TryBeginTutorial(TutorialNames::Challenge, 0)) {
      EventManager::Fire(Kitchen_Open{CurLevelId()});
    } else {
      Manager_Window::Instance().ShowWindow<Window_Start_Grind>();
    }
  }
  _happyChefProcessor->Init();
  BackButton::AddCallback({this, [this] { OpenWindow_Pause(true); }});
  Helper_Bundles::TryDownloadAllStartupTags();
  Helper_Bundles::TryDownloadNextContentInsideLevel();
  // If something above has already started the level, play is running and the opening effect must
  // not be set up.
  if (!LevelStarted) _visual->SetupStartEffect();
}

void Starter_Kitchen::OnLevelStart() {
  // Makes repeated calls harmless: the pause is lifted and the starting score read just once.
  if (LevelStarted) return;
  LevelStarted = true;
  Controller_Pause::Instance()->UnpauseBy(this);
  if (BlockLayer) BlockLayer->SetActive(false);
  if (Level().IsLevelActive()) ScoreOnStart = Controller_Progress::Instance()->GetLevelMaxScore(CurLevelId());
}

void Starter_Kitchen::SetupCommonUI(UI_Kitchen_Common& commonUI) {
  _kitchenCommonUI = &commonUI;
  // Index 1 leaves the timer root in first place. Both views are inserted at the same index, so
  // the later one ends up in front of the earlier in the child list: root, StageUI,
  // Show_Lose_From_Limit, then the rest.
  const int index = TimerRoot ? 1 : 0;
  auto move = [&](const Component* view, const char* missing) {
    // A missing view is logged and skipped, so the other one and the badges are still placed.
    if (!view) return Log::TraceError(Tag_Cooking_Log::UI, missing);
    if (UICanvas) view->GetTransform().SetParent(UICanvas, false), view->GetTransform().SetSiblingIndex(index);
  };
  move(commonUI.Show_Lose_From_Limit.Get(), "Show_Lose_From_Limit is missing on Kitchen_Common scene");
  move(commonUI.StageUI.Get(), "StageUI is missing on Kitchen_Common scene");
  // Badges whose place on the shared band would cover one of this kitchen's stations go to the kitchen's own spots.
  if (!BoosterPlaces || !commonUI.SceneBoosters) return;
  // Walks a copy, because SetParent takes a badge out of the very list of children being read.
  for (const Ref<Transform>& badge : std::vector(commonUI.SceneBoosters->Children())) {
    // Spots are matched to badges by name; a badge without a spot of its name stays on the shared
    // band.
    const Ref<Transform> place = BoosterPlaces->Find(badge->Name());
    if (!place) continue;
    badge->SetParent(place, false);
    badge->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    badge->SetAnchoredPosition({0, 0});
  }
}

bool Starter_Kitchen::IsLevelBlocked() const { return BlockLayer && BlockLayer->IsActiveSelf(); }

void Starter_Kitchen::OnDisable() {
  // Without this, a kitchen closed before OnLevelStart would leave its pause in force.
  Controller_Pause::Instance()->UnpauseBy(this);
  Starter::OnDisable();
}

void Starter_Kitchen::OnDestroy() {
  Starter::OnDestroy();
  ClearAllMachines();
  EventManager::Unsubscribe(this, &Starter_Kitchen::OnImmortalityChange);
  EventManager::Unsubscribe(this, &Starter_Kitchen::OnWindowHide);
  EventManager::Unsubscribe(this, &Starter_Kitchen::OnTutorialStart);
  // Both flags live outside this object and would otherwise carry over into the next kitchen.
  HaveExistedTutorial() = false;
  IsStartedHappyChefCompute() = false;
  _waiterBoostProcessor->DeInit();
  _perfectServeLimitProcessor->DeInit();
  Processor_Kitchen_Tutorial::Release();
  _happyChefProcessor->DeInit();
  _generator.Clear();
  Factory_Fly_Effect::Clear();
  // Made in OnWake, so it is still null if the kitchen was never woken.
  if (_visual) _visual->DeInit();
}

// ---- the frame ----

void Starter_Kitchen::OnUpdate() {
  Starter::OnUpdate();
  // The staked life is kept even if the game closes mid-level; saves wait until the scene has started.
  if (_lifeToSave && ++_updates >= 2) _lifeToSave = false, GameState::Instance()->ForceSave();
  if (_levelFinished) return;
  // Until the opening effect lets play begin, only the effects run.
  if (!LevelStarted) return _visual->Update();
  UpdateLevelLimits();
  UpdateLevelTimer();
  UpdateVisitorLimits();
  UpdateVisitorSpawner();
  _visual->Update();
  UpdateFreezeTimer();
  _happyChefProcessor->Update();
  _waiterBoostProcessor->UpdateAutoServeTimer(KitchenFrameTime());
  _perfectServeLimitProcessor->UpdatePerfectServingTimers(KitchenFrameTime());
  if (_debugAutoApplyOrders) DebugApplyOrderToNeedy();
  CurLevelTimer = TimeDelta::FromSec(_state.LevelTimer + GrindTimer);
}

// Clocks that should stand still under the freeze booster use this. The freeze timer itself must
// use KitchenFrameTime, or it would never run out.
float Starter_Kitchen::DeltaTimeDecorator() const { return IsFreezed() ? 0 : KitchenFrameTime(); }

void Starter_Kitchen::UpdateLevelLimits() {
  // A broken limit loses the level unless CheckLastMoment holds the loss back for now.
  if (CheckLimits() && !CheckLastMoment()) {
    ForceGrabTips();
    LoseLevel();
  }
}

void Starter_Kitchen::UpdateLevelTimer() {
  // Stops the challenge clock and its rewards too, as UpdateGrindTimers is reached only from the
  // end of this method.
  if (LevelTimerPause) return;
  _state.LevelTimer += DeltaTimeDecorator();
  if (IsCurSubLevelWithTimer() && _state.LevelTimer >= MaxLevelTimer()) {
    ForceGrabTips();
    // A friend called after the loss, still to come, brings the seconds of the visit.
    if (!TryUseSocialBoosterWithTimer()) {
      // Running out of time is still a win if the targets are met. Otherwise an ordinary level is
      // lost, while a challenge moves on to its next step.
      if (CheckTargets()) {
        WinLevel();
      } else {
        OnTimeEnded();
      }
    }
  }
  if (IsGrindLevel()) UpdateGrindTimers();
}

bool Starter_Kitchen::CheckVisitorLimits() {
  // The kitchen is done when the orders are used up, no bonus customers are owed and no place
  // holds a customer any more.
  if (!IsEmptyOrdersPool() || _state.UsedBonusVisitors < _state.BonusVisitorCount) return false;
  return std::ranges::all_of(Place_Visitors(), [](const Ref<Place_Visitor>& place) { return !place->CurrentVisitor; });
}

void Starter_Kitchen::UpdateVisitorLimits() {
  // The timer test has to come first: on a timed level CheckVisitorLimits would reach
  // IsEmptyOrdersPool, which winds the order counters back.
  if (IsCurSubLevelWithTimer() || !CheckVisitorLimits()) return;
  ForceGrabTips();
  if (CheckTargets()) {
    WinLevel();
  } else {
    LoseLevel();
  }
}

void Starter_Kitchen::UpdateVisitorSpawner() {
  if (IsClosed()) {
    if (IsCurSubLevelWithTimer()) return;
    // Past the last ordinary order, bonus customers come one by one: the next is called only when
    // every place is free.
    if (_state.UsedBonusVisitors < _state.BonusVisitorCount &&
        std::ranges::all_of(Place_Visitors(), [](const Ref<Place_Visitor>& place) { return place->IsFree(); })) {
      TrySpawnVisitor(true);
    }
    return;
  }
  const Controller_Tutorial& tutorial = *Controller_Tutorial::Instance();
  // A step's counted customers come at once: the timer waits at zero until the lesson's arm has called them.
  const Processor_Kitchen_Tutorial* lesson = Processor_Kitchen_Tutorial::Instance();
  if (tutorial.IsTutorialActive() && tutorial.CurTutorialCountSpawnVisitors() >= 1 &&
      !(lesson && lesson->IsTutorialVisitorsSpawned)) {
    // Zero passes the test of the loop below, so a customer is tried in this same frame. The loop
    // then adds an interval, and the next frame sets zero again while the lesson still has
    // customers to call.
    _state.VisitorTimer = 0;
  } else {
    _state.VisitorTimer -= tutorial.CurTutorialSpeedUpSpawn() * KitchenFrameTime();
  }
  // The loop catches up after a long frame. With the timer at -0.5 and an interval of 0.2 it goes
  // to -0.3, -0.1 and 0.1, which makes three tries.
  for (int spawned = 0; _state.VisitorTimer <= 0 && spawned < MaxSpawnsInFrame; ++spawned) {
    // The count is read before the spawn raises it, so the interval belongs to the customer about
    // to come. The floor of 0.05 makes the timer rise even for a zero interval. It is charged even
    // if no place is free: a failed try waits for the next interval.
    _state.VisitorTimer += std::max(GetVisitorSpawn(_state.SpawnVisitorCount), 0.05f);
    TrySpawnVisitor(_state.UsedBonusVisitors < _state.BonusVisitorCount);
  }
}

void Starter_Kitchen::UpdateFreezeTimer() {
  // A timer at zero means no freeze is running, so the event and the waking below happen once, in
  // the frame where it runs out.
  if (_state.FreezeTimer <= 0) return;
  _state.FreezeTimer -= KitchenFrameTime();
  if (_state.FreezeTimer <= 0) {
    _state.FreezeTimer = 0;
    EventManager::Fire(Booster_StateChange{BoosterName::Freeze, false});
    WakeUpVisitors();
  }
}

void Starter_Kitchen::UpdateGrindTimers() {
  GrindTimer += DeltaTimeDecorator();
  // Zero stands for not yet looked up; the time found is kept for the rest of the level.
  if (_grindTime.IsZero()) _grindTime = Controller_Grind::Instance()->FindRegionLevelTime();
  if (GrindTimer >= _grindTime.Sec()) {
    ForceGrabTips();
    WinLevel();
  }
  const auto& rewards = Controller_Grind::Instance()->FindTimeRewards();
  // One flag per reward, made anew whenever the number of rewards differs from the flags held.
  if (_rewardPassed.size() != rewards.size()) _rewardPassed.assign(rewards.size(), false);
  for (size_t i = 0; i < rewards.size(); ++i) {
    // The comparison is strict: a reward set at 30 seconds is given in the first frame where the
    // timer is past 30. A long frame that passes two of them gives both.
    if (_rewardPassed[i] || rewards[i].Time.Sec() >= GrindTimer) continue;
    _rewardPassed[i] = true;
    GiveReward(rewards[i].Reward);
  }
}

void Starter_Kitchen::GiveReward(const RewardInfo& reward) {
  EventManager::Fire(Kitchen_TimeReward{&reward});
  // In combo mode only combos pay, the timeline's coins included.
  AddMoney(reward.Price.Gold);
}

void Starter_Kitchen::OnTimeEnded() {
  if (IsGrindLevel()) {
    OnGrindStepEnded();
  } else {
    LoseLevel();
  }
}

void Starter_Kitchen::OnGrindStepEnded() {
  // The step's earnings must be moved into the challenge totals before ResetState wipes them.
  // Steps of 120 and 80 coins leave GrindReward 200 higher.
  GrindReward += _state.MoneyCount();
  RewardBoostMoney += _state.BoostMoneyCount;
  RewardComboMoney += _state.ComboMoneyCount;
  RewardTipsMoney += _state.TipCount;
  ResetState();
  // The step is reported complete before new orders are generated for what follows.
  Controller_Grind::Instance()->OnStepComplete(CurLevelId());
  _generator.TryGenerate();
}

// Replaces everything in the state except Stats. The cached wait and spawn times are zeroed, which
// makes their getters look them up again for the next step. GrindTimer lies outside the state and
// runs on.
void Starter_Kitchen::ResetState() {
  State fresh;
  fresh.Stats = _state.Stats;
  _state = std::move(fresh);
  _waitTime = _spawnTime = {};
  InvalidatePriceCache();
}

// ---- customers ----

const std::vector<Ref<Place_Visitor>>& Starter_Kitchen::Place_Visitors() {
  // The scene is searched on the first call only. The order is from the highest Index down, so
  // FindPlaceForVisitor fills the highest free place first.
  if (!_placesFound) {
    _placesFound = true;
    Place_Visitor::ExtractInstancesToSortedList(
        _sortedPlaces, [](const Ref<Place_Visitor>& a, const Ref<Place_Visitor>& b) { return a->Index > b->Index; });
  }
  // Drops places that have gone since the last call, so callers can use the entries without a null
  // check.
  std::erase_if(_sortedPlaces, [](const Ref<Place_Visitor>& place) { return !place; });
  return _sortedPlaces;
}

float Starter_Kitchen::GetCurLevelWait() {
  // Zero means not yet looked up. Without an active level it stays zero, and so does the result.
  if (_waitTime.IsZero() && Level().IsLevelActive()) {
    _waitTime = Distributor_Auto_Balance_Data::GetWaitTime(Level().CurSubLevelId());
  }
  return _waitTime.Sec();
}

float Starter_Kitchen::GetCurLevelSpawn() {
  if (_spawnTime.IsZero() && Level().IsLevelActive()) {
    _spawnTime = Distributor_Auto_Balance_Data::GetSpawnTime(Level().CurSubLevelId());
  }
  return _spawnTime.Sec();
}

float Starter_Kitchen::GetVisitorSpawn(int index) {
  const Generator_Visitors_Wave* wave = _generator.VisitorsWave();
  // A wave with fixed spawning, or no wave at all, uses the level's one interval; otherwise the
  // wave gives an interval for each customer's number.
  if (!wave || wave->IsFixSpawn()) return GetCurLevelSpawn();
  return wave->GetSpawn(index);
}

const std::vector<OrderInfo>& Starter_Kitchen::CurOrders() const {
  const SubLevelBalanceInfo* balance = Level().CurSubLevelBalanceInfo();
  // The orders written in the balance serve only while the generator has nothing valid. If they
  // are empty as well, the generator's list is returned as it is.
  if (!_generator.IsValid() && balance && !balance->Orders.empty()) return balance->Orders;
  return _generator.Orders();
}

bool Starter_Kitchen::IsEmptyOrdersPool() {
  const int count = static_cast<int>(CurOrders().size());
  // On a timed level asking also changes the state: the list starts over. With 10 orders and index
  // 10 both counters return to 0 and the pool is not empty, so it reads as empty there only if
  // there are no orders at all.
  if (IsCurSubLevelWithTimer() && _state.CurOrderIndex >= count) _state.CurOrderIndex = _state.SpawnVisitorCount = 0;
  return _state.CurOrderIndex >= count;
}

bool Starter_Kitchen::IsClosed() const {
  if (IsCurSubLevelWithTimer()) {
    const float blocked = Controller_Defs::Instance()->AutoBalanceInfo().BlockedSpawnTime;
    // No new customers near the end: with a 120-second level and a blocked time of 10, the kitchen
    // closes once the timer is past 110.
    if (MaxLevelTimer() - _state.LevelTimer < blocked) return true;
    return _state.BonusVisitorCount > 0 && _state.UsedBonusVisitors >= _state.BonusVisitorCount;
  }
  return _state.SpawnVisitorCount >= static_cast<int>(CurOrders().size());
}

Ref<Place_Visitor> Starter_Kitchen::FindPlaceForVisitor(bool bonus) {
  const auto& places = Place_Visitors();
  if (bonus) {
    // A bonus customer prefers the place with Index 2 and takes the first free one if that is
    // busy. A kitchen without such a place gets no bonus customer.
    const auto wanted = std::ranges::find_if(places, [](const Ref<Place_Visitor>& p) { return p->Index == 2; });
    if (wanted == places.end()) return nullptr;
    if ((*wanted)->IsFree()) return *wanted;
  }
  const auto free = std::ranges::find_if(places, [](const Ref<Place_Visitor>& p) { return p->IsFree(); });
  return free == places.end() ? nullptr : *free;
}

std::optional<OrderInfo> Starter_Kitchen::TryGetBonusOrder() {
  const auto& orders = CurOrders();
  if (_state.UsedBonusVisitors >= _state.BonusVisitorCount || orders.empty()) return std::nullopt;
  if (_isSocialActive_Booster && Level().IsComboMode()) {
    // The booster is spent here even if no order of three foods exists; the choice then falls
    // through to any order.
    _isSocialActive_Booster = false;
    std::vector<const OrderInfo*> threes;
    for (const OrderInfo& order : orders) {
      if (order.Foods.size() == 3) threes.push_back(&order);
    }
    if (!threes.empty()) return *threes[RandUtils::GetRandomInt(0, static_cast<int>(threes.size()))];
  }
  return orders[RandUtils::GetRandomInt(0, static_cast<int>(orders.size()))];
}

void Starter_Kitchen::TrySpawnVisitor(bool bonus) {
  if (IsFreezed()) return;
  // The place is found before an order is drawn, so a full kitchen uses up neither a lesson's
  // order nor one from the list.
  const Ref<Place_Visitor> place = FindPlaceForVisitor(bonus);
  if (!place) return;
  std::optional<OrderInfo> order;
  bool tookIndex = false;
  // A running lesson orders what it teaches.
  if (Processor_Kitchen_Tutorial* tutorial = Processor_Kitchen_Tutorial::Instance()) {
    order = tutorial->TryPopTutorialVisitorOrder();
  }
  // A lesson's order stands as it is and leaves CurOrderIndex alone. The ordinary list comes next,
  // and a bonus order is drawn only when that list is used up.
  if (order) {
  } else if (IsEmptyOrdersPool()) {
    order = TryGetBonusOrder();
  } else if (_state.CurOrderIndex < static_cast<int>(CurOrders().size())) {
    order = CurOrders()[_state.CurOrderIndex++];
    tookIndex = true;
  }
  if (!order) return;
  Controller_Tutorial::Instance()->EmitEvent("new_visitor");
  if (place->SpawnVisitor(*order, bonus)) {
    ++_state.SpawnVisitorCount;
  } else if (tookIndex) {
    // The place refused the customer, so the order goes back: an index raised from 4 to 5 returns
    // to 4 and the next try serves the same order.
    --_state.CurOrderIndex;
  }
  if (bonus && !IsCurSubLevelWithTimer()) ++_state.UsedBonusVisitors, ++_state.TotalBonusSpawned;
}

int Starter_Kitchen::GetDishMaxIngrCount(const std::string& dishName) const {
  return _waiterBoostProcessor->GetDishMaxIngrCount(dishName);
}

// Moves both counters as TrySpawnVisitor does for an ordinary customer, so one order is passed
// over and the spawn count stays in step.
void Starter_Kitchen::AddSpawnVisitorCountByHappyChef() {
  ++_state.SpawnVisitorCount;
  ++_state.CurOrderIndex;
}

void Starter_Kitchen::SetVisitorsState(bool sleep) {
  for (const Ref<Place_Visitor>& place : Place_Visitors()) {
    if (!place->CurrentVisitor) continue;
    if (sleep) {
      place->CurrentVisitor->Freeze();
    } else {
      place->CurrentVisitor->WakeUp();
    }
  }
}

void Starter_Kitchen::WakeUpVisitors() { SetVisitorsState(false); }
void Starter_Kitchen::SleepVisitors() { SetVisitorsState(true); }

void Starter_Kitchen::FreeAllVisitors() {
  for (const Ref<Place_Visitor>& place : Place_Visitors()) place->FreeVisitor();
}

void Starter_Kitchen::ForceGrabTips() {
  // A tip still waiting to lie down was earned too: the last customer's would otherwise be lost.
  for (const Ref<Place_Visitor>& place : Place_Visitors()) {
    if (place->TipHolder) place->TipHolder->PutPendingTip();
  }
  while (!TipHolder::Instances().empty()) {
    // A copy of the reference, since grabbing the tip is expected to take the holder out of the
    // list.
    const Ref<TipHolder> holder = TipHolder::Instances().front();
    holder->GrabTip();
    // If the same holder is still in front, nothing was removed, and going on would loop forever.
    if (!TipHolder::Instances().empty() && TipHolder::Instances().front() == holder) break;
  }
}

// ---- views ----

bool Starter_Kitchen::IsCurSubLevelWithTimer() const { return _generator.CurSubLevelHasTimer(); }

float Starter_Kitchen::MaxLevelTimer() const { return _generator.CurSubLevelTime(); }

int Starter_Kitchen::RemainingTime() const {
  // Both times are rounded down before subtracting, so the figure changes when the level timer
  // passes a whole second: 90 with 12.7 gone gives 90 - 12 = 78.
  return std::max(0, Math::FloorToInt(MaxLevelTimer()) - Math::FloorToInt(_state.LevelTimer));
}

int Starter_Kitchen::MaxLevelVisitors() const {
  // A MaxVisitorCount above zero overrides the length of the order list.
  return _state.MaxVisitorCount > 0 ? _state.MaxVisitorCount : static_cast<int>(CurOrders().size());
}

int Starter_Kitchen::CountRemainingVisitors() const {
  // Customers who left unserved count as gone just like served ones, and the result does not fall
  // below zero.
  return std::max(0, MaxLevelVisitors() - _state.DoneVisitorCount - _state.AwayVisitorCount);
}

int Starter_Kitchen::CountBonusVisitors() const {
  // Tells whether a bonus customer is still around, as 0 or 1: with 3 used, 1 done and none away
  // the difference is 2, which is cut to 1.
  return std::min(std::max(_state.UsedBonusVisitors - _state.DoneBonusVisitors - _state.AwayBonusVisitors, 0), 1);
}

// ---- machines ----

void Starter_Kitchen::RegisterMachine(Machine_Food& machine) { Global<Machines>().All.push_back(&machine); }
void Starter_Kitchen::ClearAllMachines() { Global<Machines>().All.clear(); }
const std::vector<Ref<Machine_Food>>& Starter_Kitchen::GetAllMachines() { return Global<Machines>().All; }

// ---- handlers ----

void Starter_Kitchen::OnWindowHide(const Window_Hide& e) {
  const WindowType type = e.Window ? e.Window->Type : WindowType::None;
  // Closing either loss window frees the kitchen for input again; other windows, or an event
  // without one, leave the layer alone.
  if ((type == WindowType::LoseByTimeWindow || type == WindowType::LoseByVisitorsWindow) && BlockLayer) {
    BlockLayer->SetActive(false);
  }
}

// Returned by reference so that the handler and OnDestroy can write the flag through it.
bool& Starter_Kitchen::HaveExistedTutorial() { return Global<TutorialSeen>().Value; }

bool& Starter_Kitchen::IsStartedHappyChefCompute() { return Global<HappyChefStarted>().Value; }

void Starter_Kitchen::OnTutorialStart(const TutorialStart&) { HaveExistedTutorial() = true; }

void Starter_Kitchen::OnImmortalityChange(const Immortality_StatusChange& e) {
  // Matters when immortality ends during play: a level entered without staking a life has to stake
  // it now, once, and not after it is finished.
  if (e.IsImmortal || _lifeLost || Level().IsLevelFinished()) return;
  if (Level().IsLevelActive() && Level().CanLoseLive()) {
    Controller_Lives::Instance()->DropLive();
    _lifeLost = true;
  }
  // Reached at the first such ending whether or not a life was taken; later changes no longer
  // concern this kitchen.
  EventManager::Unsubscribe(this, &Starter_Kitchen::OnImmortalityChange);
}

void Starter_Kitchen::DebugForceApplyOrderToNeedy() {
  if (!Cheats::IsEnabled()) return;
  std::vector<Ref<Visitor>> waiting;
  for (const Ref<Place_Visitor>& place : Place_Visitor::Instances()) {
    const Ref<Visitor>& visitor = place->CurrentVisitor;
    if (visitor && visitor->IsInited() && visitor->IsWaited()) waiting.push_back(visitor);
  }
  // Largest WaitTimer first, with equal ones left in the order found. The loop below stops at the
  // first customer who accepts something.
  std::ranges::stable_sort(waiting, std::ranges::greater{}, &Visitor::WaitTimer);
  for (const Ref<Visitor>& visitor : waiting) {
    if (visitor && DebugForceApplyOrderToVisitor(*visitor)) return;
  }
}

bool Starter_Kitchen::DebugForceApplyOrder() {
  if (_levelFinished) return false;
  for (const Ref<Place_Visitor>& place : Place_Visitors()) {
    const Ref<Visitor> visitor = place->CurrentVisitor;
    if (place->IsBusy() && visitor && DebugForceApplyOrderToVisitor(*visitor)) return true;
  }
  return false;
}

bool Starter_Kitchen::DebugForceApplyOrderToVisitor(Visitor& visitor) {
  if (!visitor.Bubble || visitor.IsMoved() || visitor.IsAllOrdersComplete()) return false;
  const Controller_Cooking& cooking = *Controller_Cooking::Instance();
  // A fresh copy of what the bubble shows: the picture there is a pooled item too, and serving it would hand it back
  // to the pool while its slot still holds it, so that order would never clear.
  for (const std::string& order : visitor.Bubble->OpenOrders()) {
    // The order's name is tried as a dish first and as a plain food only if no dish can be made
    // from it.
    if (const Ref<Dish> dish = cooking.TryCreateDishByAlias(order)) {
      if (visitor.ApplyDish(dish)) return true;
      // A refused copy must go back to the pool here, since nobody else holds it; an accepted one
      // is left to the customer.
      Pool::Save(dish);
    } else if (const Ref<Food> food = cooking.TryCreateFoodByType(order)) {
      if (visitor.ApplyFood(food)) return true;
      Pool::Save(food);
    }
  }
  return false;
}
