// Boosters inside a running kitchen, the offer after a loss, and what the level generator learns of the machines.
#include <cmath>

#include "cooking/kitchen/customers/place_visitor.h"
#include "cooking/kitchen/customers/visitor.h"
#include "cooking/kitchen/effects/effects_kitchen_visual.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/food_placer.h"
#include "cooking/kitchen/food/place_cooking_dish.h"
#include "cooking/kitchen/food/place_fry.h"
#include "cooking/kitchen/machines/machine_food.h"
#include "cooking/kitchen/machines/timed_cookers.h"
#include "cooking/kitchen/placers/machine_placers.h"
#include "cooking/kitchen/processor_perfect_serve_limit.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/kitchen/ui/small_kitchen_windows.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/config/booster_info.h"
#include "cooking/state/config/defs_common_info.h"
#include "cooking/state/config/machine_info.h"
#include "cooking/state/config/region_info.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/social/controller_social_boost.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/scene/scene_object.h"
#include "events/booster_events.h"
#include "events/kitchen_food_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

namespace {

/// The dish place or group of places that holds this place.
template <class Holder>
Ref<Holder> FindPlace(const FoodPlace& place) {
  // A linear search over the holders of this type, where the first one that claims the place wins.
  // A place that belongs to no holder gives null, which callers use to try the next kind of
  // holder.
  for (const Ref<Holder>& holder : FindComponents<Holder>()) {
    if (holder->HasFoodPlace(place)) return holder;
  }
  return nullptr;
}

Controller_Level& Level() { return *Controller_Level::Instance(); }
Controller_Boosters& Boosters() { return *Controller_Boosters::Instance(); }

}  // namespace

// Freeze is the one booster that can be started during play; any other gives false before the
// stock is asked. A freeze that still runs blocks a second one, so `TryUseBooster` can set the
// timer outright without losing seconds that are left. A finished level is not checked here:
// `TryOpenWindow_Booster_Tutor` asks this question after a loss.
bool Starter_Kitchen::CanUseBooster(BoosterName booster) const {
  return booster == BoosterName::Freeze && Controller_Boosters::IsAvailableBooster(booster) &&
         Boosters().GetBoosterCount(booster) > 0 && !IsFreezed();
}

bool Starter_Kitchen::TryUseBooster(BoosterName booster) {
  // Nothing may change before this check, because a refusal must leave the stock, the counters and
  // the customers as they were.
  if (!CanUseBooster(booster) || _levelFinished) return false;
  SleepVisitors();
  _state.FreezeTimer = Controller_Defs::Instance()->Common().FreezeTime.Time.Sec();
  Controller_Tutorial::Instance()->EmitEvent("give_sugar");
  Boosters().SubBooster(booster, 1);
  Level().UseBoosterInGame(booster);
  Controller_Statistics::Instance()->UseBooster(booster);
  _state.Stats->ApplyBooster(booster);
  ++_state.UseBoosterCount;
  // A booster breaks its limit at no place: the loss's banner must not ring a dish that burnt earlier.
  if (Level().HasCurLimit(LevelLimit::Types::DontUseBoosters)) {
    _limitEventPosition.clear();
    _limitEventScaleCoeff.clear();
  }
  EventManager::Fire(Booster_StateChange{booster, true});
  return true;
}

// A booster counts once for a level: one that the level already holds is refused however many are
// in stock. As in `CanUseBooster`, a finished level is left to the caller.
bool Starter_Kitchen::CanApplyBooster(BoosterName booster) const {
  return Controller_Boosters::IsAvailableBooster(booster) && Boosters().GetBoosterCount(booster) > 0 &&
         !Level().HasCurBooster(booster);
}

bool Starter_Kitchen::TryApplyBooster(BoosterName booster, bool transient) {
  // The transient path skips the checks of stock, availability and finished level, and always
  // succeeds. Both paths then share the effects and the event below.
  if (transient) {
    Level().AddTransientBooster(booster);
  } else if (_levelFinished || !CanApplyBooster(booster) || !Level().TryAddCurBooster(booster)) {
    // A booster picked in the pause window that closes as the level is given up would be paid for at its end.
    return false;
  }
  if (booster == BoosterName::EcoFood) InvalidatePriceCache();
  // Without the visual part the effects are skipped, but the event still goes out, so listeners
  // learn of the booster either way.
  if (_visual) {
    if (booster == BoosterName::EcoFood) _visual->PlayEffect_Eco_Food();
    if (booster == BoosterName::ChefHelping) _visual->PlayChefHelpingEffect();
    _visual->PlayEffect_Appear();
  }
  EventManager::Fire(Booster_StateChange{booster, true});
  return true;
}

// The counterpart of a transient `TryApplyBooster`. The event carries false here, where the other
// carries true, and no stock is given back because that path never asked for any.
void Starter_Kitchen::RemoveTransientBooster(BoosterName booster) {
  Level().RemoveTransientBooster(booster);
  EventManager::Fire(Booster_StateChange{booster, false});
}

std::vector<BoosterName> Starter_Kitchen::CollectLoseBoosters() const {
  std::vector<BoosterName> boosters;
  // The kind of loss decides the offer: with a broken limit more time or customers would not help,
  // so `SecondChance` stands alone. After a missed target the booster that fits the level comes
  // first, and the friend follows only when one is available.
  if (_checkedLimit) {
    boosters.push_back(BoosterName::SecondChance);
  } else {
    boosters.push_back(IsCurSubLevelWithTimer() ? BoosterName::Overtime : BoosterName::AdvComp);
    if (Controller_Social_Boost::Instance()->IsAvailable()) boosters.push_back(BoosterName::Friend);
  }
  return boosters;
}

void Starter_Kitchen::UseBoosterOnLose(BoosterName booster) {
  const BoosterInfo* info = Controller_Boosters::FindBoosterInfo(booster);
  // An unknown booster or one that the player does not hold leaves the loss in place, as the level
  // is marked as running again only after this.
  if (!info || !Boosters().HasBooster(booster)) return;
  _levelFinished = false;
  if (booster == BoosterName::Friend) {
    // A friend is paid for by using up the selected friend, not by taking from the booster stock
    // as the other boosters do.
    Controller_Social_Boost::Instance()->UseSelectedInfo();
    Controller_Statistics::Instance()->UseFriendBooster(IsCurSubLevelWithTimer());
  } else {
    Boosters().SubBooster(booster, 1);
  }
  Level().UseBoosterOnLose(booster);
  if (BlockLayer) BlockLayer->SetActive(false);
  switch (booster) {
    case BoosterName::AdvComp: {
      // The value is rounded to the nearest whole customer. For example, with a value of 3, a
      // first offer, 20 customers spawned, order index 20 and no friend called, the index goes
      // back to 17, the maximum becomes 23 and the spawn count becomes 17.
      const int added = static_cast<int>(std::lround(info->Value));
      _state.TotalBonusSpawned += added;
      _state.CurOrderIndex = std::max(0, _state.CurOrderIndex - added);
      // Visits by friends come out of the count here, so this has to run before
      // `ClearBonusVisitors` sets their number to zero.
      _state.SpawnVisitorCount -= _state.BonusVisitorCount;
      _state.MaxVisitorCount = _state.SpawnVisitorCount + _state.TotalBonusSpawned;
      // Lowered only after the maximum was worked out from it; the other way round the maximum
      // would shrink by the same amount.
      _state.SpawnVisitorCount = std::max(0, _state.SpawnVisitorCount - added);
      ClearBonusVisitors();
      break;
    }
    case BoosterName::Overtime:
      // The timer holds the seconds already played, so lowering it gives time back. It stops at 0:
      // with a value of 30, 120 seconds played become 90, but 20 become 0, and the level never
      // gets more than its full length.
      _state.LevelTimer = std::max(0.0f, _state.LevelTimer - info->Value);
      _state.AwayVisitorCount = 0;
      _state.VisitorTimer = 0;
      ClearBonusVisitors();
      break;
    case BoosterName::Friend:
      // Unlike the cases above, this one must not clear the bonus counters, since the visit just
      // booked is kept in them.
      ApplySocialBooster();
      _state.VisitorTimer = 0;
      break;
    case BoosterName::SecondChance: UseSecondChanceBooster(); break;
    default:
      Log::TraceErrorFormat(Tag_Cooking_Log::Kitchen, "Use Booster On Lose: unknown booster = {0}", EnumName(booster));
  }
}

// Only books the visit. The extra seconds are not given here: on a timed level `BonusTimeCount`
// records that they are due, and `TryUseSocialBoosterWithTimer` pays them out when the time is up.
void Starter_Kitchen::ApplySocialBooster() {
  _isSocialActive_Booster = true;
  ++_state.BonusVisitorCount;
  if (IsCurSubLevelWithTimer()) ++_state.BonusTimeCount;
}

bool Starter_Kitchen::TryUseSocialBoosterWithTimer() {
  // Both pairs compare what was used with what was booked. With one friend booked and still to
  // come, the first call passes and raises `BonusTimeUsed` to 1; a second call then finds 1 of 1
  // used and returns false, so the seconds cannot be given twice.
  if (_state.UsedBonusVisitors >= _state.BonusVisitorCount || _state.BonusTimeUsed >= _state.BonusTimeCount) {
    return false;
  }
  FreeAllVisitors();
  _state.LevelTimer -= Controller_Defs::Instance()->SocialBoosterInfo().BonusTime;
  ++_state.BonusTimeUsed;
  return true;
}

// Forgets the booked friends and their seconds, used or not. `TotalBonusSpawned` is kept, so
// customers added by earlier offers still count in the next maximum.
void Starter_Kitchen::ClearBonusVisitors() {
  _state.BonusTimeCount = _state.BonusTimeUsed = _state.BonusVisitorCount = _state.UsedBonusVisitors = 0;
}

void Starter_Kitchen::UseSecondChanceBooster(bool announce) {
  // Copied before the reset, because the switch below still needs to know which limit was broken.
  // With no broken limit the call ends after clearing the effect positions.
  const std::optional<LevelLimit> failed = _checkedLimit;
  _checkedLimit.reset();
  _limitEventPosition.clear();
  _limitEventScaleCoeff.clear();
  if (!failed) return;
  switch (failed->Type) {
    case LevelLimit::Types::NotOvercook: {
      _state.OvercookCount = 0;
      // The burnt food goes, and with it whatever shares its dish place or its group of places.
      for (const Ref<FoodPlace>& place : std::vector(FoodPlace::Instances())) {
        // The loop walks a copy of the list, so freeing places cannot disturb it. The food is read
        // afresh at each step: a place already emptied together with its group is passed over.
        const Ref<Food> food = place ? place->Food() : nullptr;
        if (!food || food->Status != Food::Statuses::Overcook) continue;
        // The widest holder is tried first: a dish place is emptied whole, then a group, and only
        // a place that belongs to neither is freed alone.
        if (const Ref<Place_Cooking_Dish> dishPlace = FindPlace<Place_Cooking_Dish>(*place)) {
          dishPlace->FreeAllPlaces();
        } else if (const Ref<Group_Food_Place> group = FindPlace<Group_Food_Place>(*place)) {
          group->FreeAll();
        } else {
          place->FreePlace();
        }
      }
      if (announce) EventManager::Fire(Kitchen_SecondChanceOvercook{});
      break;
    }
    case LevelLimit::Types::DontUseTrash: _state.UseTrashCount = 0; break;
    case LevelLimit::Types::NotAwayVisitors:
      _awayVisitor = false;
      for (const Ref<Place_Visitor>& seat : Place_Visitors()) {
        // Waiting customers start their patience again; otherwise one who was about to leave could
        // break the same limit moments later.
        if (seat->CurrentVisitor && !seat->CurrentVisitor->IsMoved()) seat->CurrentVisitor->ResetWaitTimer();
      }
      break;
    case LevelLimit::Types::PerfectServing:
      _state.TapNotInOrderCount = 0;
      // The processor is reset along with the counter in the state, so that neither keeps a trace
      // of the forgiven taps.
      _perfectServeLimitProcessor->ResetLimit();
      break;
    case LevelLimit::Types::DontUseBoosters:
    case LevelLimit::Types::None: break;
  }
}

bool Starter_Kitchen::TryOpenWindow_Booster_Tutor(float delay) {
  // A broken limit takes precedence over the target. With neither, the list is empty and the
  // method returns false.
  const std::vector<BoosterName> candidates =
      _checkedLimit     ? Controller_Boosters::GetBoostersForWinLimit(_checkedLimit->Type)
      : CurrentTarget() ? Controller_Boosters::GetBoostersForWinTarget(CurrentTarget()->Type)
                        : std::vector<BoosterName>{};
  // The first candidate that passes both checks is shown, so the order of the list is its
  // priority.
  for (const BoosterName booster : candidates) {
    if (!Boosters().IsAllowedShowTutorialAtLose(booster)) continue;
    // The same split by type as in `UseBoosterInTutorWindow`; the two must agree, or the window
    // would offer a booster that is then refused.
    const bool usable = Controller_Boosters::GetBoosterType(booster) == BoosterType::BeforeLevel
                            ? CanApplyBooster(booster)
                            : CanUseBooster(booster);
    if (!usable) continue;
    // The booster and the delay are captured by value, since the callback may run after this
    // method has returned.
    Manager_Window::Instance().ShowWindow<Window_Booster_Tutor>(
        {this, [booster, delay](Window_Booster_Tutor& window) { window.Show(booster, delay); }});
    return true;
  }
  return false;
}

bool Starter_Kitchen::UseBoosterInTutorWindow(BoosterName booster) {
  // The loss is undone first: a booster that starts while the level counts as finished would be refused.
  _levelFinished = false;
  const bool used = Controller_Boosters::GetBoosterType(booster) == BoosterType::BeforeLevel
                        ? TryApplyBooster(booster, false)
                        : TryUseBooster(booster);
  // A refused booster puts the finished mark back, so the loss stands and the block layer stays as
  // it was.
  if (!used) {
    _levelFinished = true;
    return false;
  }
  if (BlockLayer) BlockLayer->SetActive(false);
  // `_checkedLimit` still holds the cause of the loss at this point and picks what is undone.
  // After a missed target the player gets time or customers on top of the booster itself.
  if (_checkedLimit) {
    ResetLimit();
  } else {
    ResetTarget();
  }
  return true;
}

// Works on the same counters as `Overtime` and `AdvComp` in `UseBoosterOnLose`, but with fixed
// amounts and nothing taken from the stock.
void Starter_Kitchen::ResetTarget() {
  if (IsLossOnTimer()) {
    _state.LevelTimer = std::max(0.0f, _state.LevelTimer - 30);
    _state.AwayVisitorCount = 0;
    _state.VisitorTimer = 0;
  } else {
    constexpr int Added = 3;
    _state.TotalBonusSpawned += Added;
    _state.CurOrderIndex = std::max(0, _state.CurOrderIndex - Added);
    // The order of these steps matters as it does for `AdvComp`. With 12 spawned, one friend
    // booked and no earlier bonus, the count drops to 11, the maximum becomes 14 and the count
    // ends at 8.
    _state.SpawnVisitorCount -= _state.BonusVisitorCount;
    _state.MaxVisitorCount = _state.SpawnVisitorCount + _state.TotalBonusSpawned;
    _state.SpawnVisitorCount = std::max(0, _state.SpawnVisitorCount - Added);
  }
  ClearBonusVisitors();
}

std::vector<Ref<Machine_Food>> Starter_Kitchen::GetMachinesRecommendedForLevel(const LevelId& levelId) const {
  std::vector<Ref<Machine_Food>> recommended;
  if (!RegionParent) return recommended;
  const Controller_Upgrades& upgrades = *Controller_Upgrades::Instance();
  for (const Ref<Machine_Food>& machine : RegionParent->GetComponentsInChildren<Machine_Food>(Inactive::Include)) {
    // Machines without a kit are left out as well as those whose kit is locked.
    if (machine->KitType.empty() || upgrades.IsKitLocked(levelId.RegionId(), machine->KitType)) continue;
    // Each step of the upgrade is due at a level of the region; the steps due by this level make its upgrade level.
    const std::vector<int> dueAt = upgrades.GetAllUpgradeRecommendedLevels(levelId.RegionId(), machine->Type);
    int upgradeLevel = 0;
    // Searched from the last step down, so the highest step already due wins. With steps due at
    // levels 3, 8 and 15, level index 10 gives upgrade level 2, and level index 2 finds none and
    // stays at 0.
    for (int step = static_cast<int>(dueAt.size()) - 1; step >= 0; --step) {
      if (dueAt[step] <= levelId.LevelIndex()) {
        upgradeLevel = step + 1;
        break;
      }
    }
    // Only an exact match is kept: variants below the recommended level are dropped just like
    // those above it.
    if (machine->UpgradeLevel == upgradeLevel) recommended.push_back(machine);
  }
  return recommended;
}

namespace {

/// What a machine's parts tell of what it makes, for a machine that does not list it.
void ReadMakings(const Machine_Food& machine, KitchenMachine& variant) {
  const SceneObject& object = machine.GetObject();
  const Ref<Placer_Cooking> cookingPlacer = object.GetComponentInChildren<Placer_Cooking>(Inactive::Include);
  const Ref<Dish_Cooking> dishPart = object.GetComponentInChildren<Dish_Cooking>(Inactive::Include);
  variant.HasCookingPart = cookingPlacer || dishPart;
  // A dish-cooking part's own placers feed it; other placers of the machine serve something else.
  const std::vector<Ref<FoodPlacer>> placers =
      (dishPart ? dishPart->GetObject() : object).GetComponentsInChildren<FoodPlacer>(Inactive::Include);
  // Foods are listed in the order of the placers, and a food that two placers share appears twice.
  for (const Ref<FoodPlacer>& placer : placers) variant.PlacerFoods.push_back(placer->FoodType);
  if (!placers.empty()) {
    const FoodPlacer& first = *placers.front();
    Ref<FoodPlace> place = first.Places.empty() ? nullptr : first.Places.front();
    // The first placer speaks for all of them. Its own first place is preferred, then the first
    // place of its first group; if neither exists, the machine does not count as frying.
    if (!place && !first.PlacesGroups.empty() && first.PlacesGroups.front() &&
        !first.PlacesGroups.front()->Places.empty()) {
      place = first.PlacesGroups.front()->Places.front();
    }
    variant.PlacersFry = place && place->GetComponent<PlaceFry>();
  }
  if (const auto dishPlace = object.GetComponentInChildren<Place_Cooking_Dish>(Inactive::Include)) {
    variant.CookingDishFood = dishPlace->FoodType;
  }
}

}  // namespace

std::vector<KitchenMachine> Starter_Kitchen::DescribeMachines() const {
  std::vector<KitchenMachine> variants;
  const RegionInfo* region =
      Level().IsLevelActive() ? Controller_City::Instance()->GetRegion(Level().CurRegionId()) : nullptr;
  // Without an active level or a known region the list is empty, so callers must be ready for
  // that.
  if (!region) return variants;
  // What a machine makes, when its scene object does not say: the cooked foods of its kit.
  const auto cookedFoodsOf = [region](const std::string& kit) {
    std::vector<std::string> foods;
    for (const auto& [foodName, food] : region->Foods) {
      // A food counts as cooked when it is made from other foods; a plain ingredient of the same
      // kit is left out.
      if (food.Kit == kit && !food.Foods.empty()) foods.push_back(foodName);
    }
    return foods;
  };
  const std::vector<Ref<Machine_Food>> machines =
      RegionParent ? RegionParent->GetComponentsInChildren<Machine_Food>(Inactive::Include)
                   : std::vector<Ref<Machine_Food>>{};
  for (const Ref<Machine_Food>& machine : machines) {
    const MachineInfo* info = region->Machines.Find(machine->Type);
    KitchenMachine variant{.Name = machine->GetObject().Name(),
                           .Type = machine->Type,
                           .KitType = machine->KitType,
                           .UpgradeLevel = machine->UpgradeLevel,
                           .ForAllUpgradeLevels = machine->ForAllUpgradeLevels,
                           .AutoBalanceIgnore = machine->AutoBalanceIgnore,
                           .Produces = machine->Produces};
    // A machine that the region does not know, or whose upgrade level lies past the configured
    // ones, keeps the default portions and the scene's own ignore flag. With three levels
    // configured, 0 to 2 are read.
    if (info && machine->UpgradeLevel < static_cast<int>(info->Levels.size())) {
      variant.Portions = std::max(1, info->Levels[machine->UpgradeLevel].Portions);
      // A level that takes no time is left out of the balancing; a flag already set in the scene
      // is never cleared.
      variant.AutoBalanceIgnore = variant.AutoBalanceIgnore || info->Levels[machine->UpgradeLevel].Time.IsZero();
    }
    // The parts are examined only when the machine does not list its products, so an explicit list
    // takes precedence.
    if (variant.Produces.empty()) {
      ReadMakings(*machine, variant);
      variant.KitFoods = cookedFoodsOf(machine->KitType);
    }
    variants.push_back(std::move(variant));
  }
  // The fallback below is for scenes in which no machine was found, including those without a
  // `RegionParent`.
  if (!variants.empty()) return variants;
  // A scene without machines of its own: each machine of the region, at each of its levels.
  for (const auto& [name, machine] : region->Machines) {
    KitchenMachine variant{.Name = name, .Type = name, .KitType = machine.Kit, .Produces = cookedFoodsOf(machine.Kit)};
    for (const SubMachineInfo& level : machine.Levels) {
      // One variant is reused for all levels of a machine and copied into the list each time. The
      // flag is therefore assigned afresh, so that a level without cooking time does not mark the
      // ones after it.
      variant.AutoBalanceIgnore = level.Time.IsZero();
      variant.Portions = level.Portions;
      variants.push_back(variant);
      // Raised after the copy was stored, so each entry carries the index of its own level. A
      // machine without levels adds no entry.
      ++variant.UpgradeLevel;
    }
  }
  return variants;
}
