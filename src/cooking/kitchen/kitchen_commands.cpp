// The script driver's kitchen commands: `level` starts a level as a player who got that far would have it, and
// `cook` plays the running level by taps alone, deciding from what the screen shows.
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/math.h"
#include "base/strings.h"
#include "cooking/kitchen/combo/combo_board.h"
#include "cooking/kitchen/cook_smokehouse.h"
#include "cooking/kitchen/cook_stations.h"
#include "cooking/kitchen/customers/bubble_visitor.h"
#include "cooking/kitchen/customers/place_visitor.h"
#include "cooking/kitchen/customers/tip_holder.h"
#include "cooking/kitchen/customers/visitor.h"
#include "cooking/kitchen/effects/deep_fryer_state.h"
#include "cooking/kitchen/effects/flowers.h"
#include "cooking/kitchen/effects/food_motion.h"
#include "cooking/kitchen/effects/pollution_jug.h"
#include "cooking/kitchen/effects/variants_food.h"
#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/food_placer.h"
#include "cooking/kitchen/food/place_cooking_dish.h"
#include "cooking/kitchen/food/place_fry.h"
#include "cooking/kitchen/food/place_kinds.h"
#include "cooking/kitchen/machines/grill.h"
#include "cooking/kitchen/machines/machine_food.h"
#include "cooking/kitchen/machines/placer_timer_cooking.h"
#include "cooking/kitchen/machines/small_machines.h"
#include "cooking/kitchen/machines/timed_cookers.h"
#include "cooking/kitchen/mechanics/cooking_auto.h"
#include "cooking/kitchen/placers/emitter_food.h"
#include "cooking/kitchen/placers/machine_placers.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/kitchen/taps/src_tap_selection.h"
#include "cooking/kitchen/ui/small_kitchen_windows.h"
#include "cooking/kitchen/ui/window_pause.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/campaign/progress_state.h"
#include "cooking/state/config/dish_info.h"
#include "cooking/state/config/food_info.h"
#include "cooking/state/config/region_info.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/game_state.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/rules/controller_cooking.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/state/tutorial/tutorial_names.h"
#include "cooking/tutorials/tutorial_display.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/driver/screen_survey.h"
#include "engine/driver/script.h"
#include "engine/render/display.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "framework/xml/xml_document.h"

namespace {

// ---- level ----

/// Everything before the level is won, and every upgrade that the levels before it recommend is bought. `tier` of
/// its sub-levels are won too, so that the next one is played.
void Reach(const LevelId& levelId, int tier) {
  // Saved once, whole: a game ended halfway would otherwise keep an upgrade's price granted and not spent.
  const Group_Unsave group = GameState::Instance()->BeginGroup_Unsave();
  Controller_Progress& progress = *Controller_Progress::Instance();
  if (progress.MaxLevelId().GlobalIndex() < levelId.GlobalIndex()) {
    progress.Load(XmlDocument::CreateFrom(Progress::State{levelId, {levelId, 0}}).Root());
    for (int i = 0; i < levelId.GlobalIndex(); ++i) {
      const LevelId earlier = LevelId::FromGlobalIndex(i);
      if (Progress::LevelState* state = progress.FindLevelState(earlier)) {
        state->MaxSubLevel = earlier.MaxSublevel() + 1;
      }
    }
  }
  if (Progress::LevelState* state = progress.FindLevelState(levelId)) state->MaxSubLevel = tier;
  // Winning the first tier went through the level's own lessons; begun again on a later tier, a lesson would order
  // what its script expects rather than what the tier asks for.
  if (tier > 0) {
    for (const auto& [name, lesson] : Controller_Defs::Instance()->Defs().Tutorials) {
      if (lesson.SkipBehavior.LevelId == levelId) Controller_Tutorial::Instance()->DebugForceCompleteTutorial(name);
    }
  }
  Controller_Upgrades& upgrades = *Controller_Upgrades::Instance();
  const RegionInfo* region = Controller_City::Instance()->GetRegion(levelId.RegionId());
  if (!region) return;
  for (const auto& [name, upgrade] : region->Upgrades) {
    const std::vector<int> recommended = upgrades.GetAllUpgradeRecommendedLevels(levelId.RegionId(), name);
    const int due =
        static_cast<int>(std::ranges::count_if(recommended, [&](int index) { return index <= levelId.LevelIndex(); }));
    if (upgrades.GetUpgradeLevel(levelId.RegionId(), name) >= due) continue;
    Controller_Balance::Instance()->AddBalance(upgrades.GetUpgradePrice(levelId.RegionId(), name), "");
    upgrades.DebugSetUpgrade(levelId.RegionId(), name, due);
  }
}

void StartLevel(Script& script) {
  if (!GameState::Instance()) script.Fail("the cooking state has not started yet");
  const std::string& city = script.Text(0);
  const auto region = Strings::TryParseInt(script.Text(1));
  const auto level = Strings::TryParseInt(script.Text(2));
  if (!region || !level) script.Fail("REGION and LEVEL are numbers, counted from 0");
  const LevelId levelId{city, *region, *level};
  if (!Controller_City::Instance()->HasLevel(levelId)) script.Fail(Format("there is no level {0}", levelId));
  const auto tier = script.Count() > 3 ? Strings::TryParseInt(script.Text(3)) : std::optional<int>(0);
  if (!tier || *tier < 0 || *tier > levelId.MaxSublevel()) {
    script.Fail(Format("TIER is a sub-level of {0}, from 0 to {1}", levelId, levelId.MaxSublevel()));
  }
  Reach(levelId, *tier);
  // A jump past the lobby counts its opening tale as told: told later, it would hold lessons and windows back.
  if (const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance()) {
    if (tutorial->CurTutorialName() == TutorialNames::Story) {
      tutorial->FinishTutorial(TutorialNames::Story, true);
    } else if (!tutorial->IsTutorialFinished(TutorialNames::Story)) {
      tutorial->DebugForceCompleteTutorial(TutorialNames::Story);
      tutorial->DebugForceSave();
    }
  }
  // A player who got this far has a life to stake.
  if (Controller_Lives::Instance()->Lives() < 1) Controller_Lives::Instance()->RestoreDroppedLive();
  Controller_Map::Instance()->SumulatorEnterMap(city);
  Controller_Map::Instance()->GoToLevel(levelId);
  const bool started = script.RunUntil(
      [] {
        const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
        return kitchen && kitchen->LevelStarted;
      },
      60);
  if (!started) script.Fail(Format("the kitchen of {0} did not open", levelId));
}

// ---- cook ----

/// A tap every quarter of a second at most, as a quick player manages.
constexpr float TapInterval = 0.25f;

/// What the cook sees of the kitchen.
struct Kitchen {
  struct Item {
    Ref<FoodPlace> Place;
    std::string Name;
    std::vector<std::string> Foods;
    bool Burnt = false;
    bool OnMachine = false;
    /// Cooks in a pot of a dish station, which ladles it into a bowl.
    bool InStation = false;
    /// A pan's slot, or that of an oven that draws its batch, is emptied by its machine, never by a tap; a strainer's
    /// is emptied onto its plates, where customers are served.
    bool Tappable = true;
  };

  std::vector<Item> Items;
  std::vector<Ref<FoodPlace>> FreeMachineSlots, FreeCounterPlaces;
  std::map<std::string, Ref<Component>> Emitters;
  /// Open orders, the least patient customer's first.
  std::vector<std::string> Wanted;
  std::vector<Ref<TipHolder>> Tips;
  float LeastPatience = 1;
  /// Bowls and the like, which take a dish as it is.
  int FreeDishPlaces = 0;
};

bool Shown(const Component& component) { return component.GetObject().IsActiveInHierarchy(); }

/// Where a dish station shows its dish, and the hidden stores of sources: the player never taps them.
bool IsBehindTheScenes(const Ref<FoodPlace>& place) {
  // The food behind a shown one goes out through a tap on the shown one.
  for (const Ref<Variants_Food>& shown : FindComponents<Variants_Food>()) {
    for (const Ref<Src_Tap_Selection>& source : shown->VariantFood) {
      if (source && source->GetComponent<FoodPlace>() == place) return true;
    }
  }
  for (const Ref<Place_Cooking_Dish>& station : FindComponents<Place_Cooking_Dish>()) {
    if (station->DishPlace == place) return true;
  }
  return std::ranges::any_of(FindComponents<Places_Emitter_From>(), [&](const Ref<Places_Emitter_From>& store) {
    return !store->GetComponent<FoodPlace>() && std::ranges::find(store->Places, place) != store->Places.end();
  });
}

/// Sources that nobody taps: a brewer taps them when its round is done.
bool IsBrewerSpout(const Ref<Src_Tap_Selection>& source) {
  return std::ranges::any_of(FindComponents<Emitt_Fry_Food_And>(),
                             [&](const Ref<Emitt_Fry_Food_And>& brewer) { return brewer->TapSrc == source; });
}

/// A pan's slots and board, a flower bed's cups and the slots of an oven that draws its own batch take nothing by a
/// tap, and give nothing either: their machine fills and empties them.
bool FilledByItsMachine(const FoodPlace& place) {
  if (place.GetComponentInParent<Placer_Timer_Cooking>() || place.GetComponentInParent<Placer_Random_Cooking>()) {
    return true;
  }
  const Ref<Machine_Food> machine = place.GetComponentInParent<Machine_Food>();
  return machine && machine->GetComponentInChildren<Processor_Flowers_Tap>();
}

bool AnyFree(const std::vector<Ref<FoodPlace>>& places) {
  return std::ranges::any_of(places,
                             [](const Ref<FoodPlace>& place) { return place && Shown(*place) && place->IsFree(); });
}

Kitchen Look() {
  Kitchen seen;
  for (const Ref<FoodPlace>& place : FoodPlace::Instances()) {
    if (!place || !Shown(*place) || place->IsHide() || CookSmokehouse::OwnsPlace(*place) || IsBehindTheScenes(place)) {
      continue;
    }
    const bool machine = place->GetComponent<PlaceFry>() || place->GetComponentInParent<Grill>() ||
                         place->GetComponentInParent<Placer_Timer_Cooking>();
    if (place->IsFree()) {
      (machine ? seen.FreeMachineSlots : seen.FreeCounterPlaces).push_back(place);
      if (place->GetComponent<Place_Dish_Dst>()) ++seen.FreeDishPlaces;
      continue;
    }
    Kitchen::Item item{
        .Place = place,
        .OnMachine = machine,
        .InStation = static_cast<bool>(place->GetComponentInParent<Place_Cooking_Dish>()),
        .Tappable = place->SrcTap() || !(place->GetComponentInParent<Placer_Timer_Cooking>() ||
                                         place->GetComponentInParent<Placer_Random_Cooking>() ||
                                         place->GetComponentInParent<Placer_Place_Food_From_Group_To>())};
    if (const Ref<Food>& food = place->Food()) {
      item.Name = food->Type;
      item.Foods = {food->Type};
      item.Burnt = food->Status == Food::Statuses::Overcook;
    } else if (const Ref<Dish>& dish = place->Dish()) {
      item.Name = dish->Alias();
      item.Foods = dish->Foods();
    }
    seen.Items.push_back(std::move(item));
  }
  for (const Ref<Src_Tap_Selection>& source : Src_Tap_Selection::Instances()) {
    const Ref<Emitter_Food> emitter = source ? source->GetComponent<Emitter_Food>() : nullptr;
    if (emitter && Shown(*emitter) && emitter->EmitEnabled() && !IsBrewerSpout(source)) {
      seen.Emitters.emplace(emitter->FoodType, emitter);
    }
    // A source that hands out a dish of one raw food, as a jug of stock for a pot, stands for that food.
    const Ref<Places_Emitter_From> store = source ? source->GetComponent<Places_Emitter_From>() : nullptr;
    if (store && Shown(*store) && !source->GetComponent<FoodPlace>()) {
      for (const Ref<Dish>& dish : store->EmittedDishes()) {
        if (dish->Foods().size() == 1) seen.Emitters.emplace(dish->Foods().front(), source);
      }
    }
  }
  // A brewer makes its drink at a tap, while it stands idle and a cup waits for it.
  for (const Ref<Emitt_Fry_Food_And>& brewer : FindComponents<Emitt_Fry_Food_And>()) {
    const Ref<Emitter_Food> spout = brewer->TapSrc ? brewer->TapSrc->GetComponent<Emitter_Food>() : nullptr;
    if (spout && !brewer->IsCooking() && AnyFree(brewer->TapSrc->CustomPlaces)) {
      seen.Emitters.emplace(spout->FoodType, brewer);
    }
  }
  // An oven takes a batch at a tap, once the last is out and there is room for what it bakes.
  for (const Ref<Food_Cooking_And_Place>& oven : FindComponents<Food_Cooking_And_Place>()) {
    const bool baking =
        std::ranges::any_of(oven->Places, [](const Ref<FoodPlace>& slot) { return slot && slot->IsBusy(); });
    if (!oven->Placer || baking || !AnyFree(oven->DscPlaces)) continue;
    const std::string baked = Controller_Cooking::Instance()->FindFoodFryResult(oven->Placer->FoodType);
    if (!baked.empty()) seen.Emitters.emplace(baked, oven);
  }
  // A brick oven lays a batch of its dough at a tap, only while it stands empty.
  for (const Ref<SimpleOven>& oven : FindComponents<SimpleOven>()) {
    if (Shown(*oven) && oven->Placer && oven->PlaceGroup && oven->PlaceGroup->IsAllFree()) {
      seen.Emitters.emplace(oven->Placer->FoodType, oven);
    }
  }
  // An oven fed all at once lays its batch at a tap on its trigger, while it stands empty and there is room for
  // what it bakes.
  for (const Ref<Placer_Multiple_Cooking>& oven : FindComponents<Placer_Multiple_Cooking>()) {
    if (!Shown(*oven) || !oven->Trigger || oven->InputPlacers.empty() || !oven->InputPlacers.front()) continue;
    const bool baking = std::ranges::any_of(
        oven->FryPlaces, [](const Ref<PlaceFry>& slot) { return slot && slot->Place() && slot->Place()->IsBusy(); });
    const bool room =
        std::ranges::any_of(oven->EndPlacers, [](const Ref<FoodPlacer>& out) { return out && AnyFree(out->Places); });
    if (!baking && room) seen.Emitters.emplace(oven->InputPlacers.front()->FoodType, oven->Trigger);
  }
  // A deep fryer takes its food from its own placers, while its oil is clean and its baskets free.
  for (const Ref<Controller_Deep_Fryer_State>& fryer : Controller_Deep_Fryer_State::Instances()) {
    for (const Ref<FoodPlacer>& placer : fryer->ReadyPlacers()) seen.Emitters.emplace(placer->FoodType, placer);
  }
  // A juicer's jug makes its portions while it is clean.
  for (const Ref<Pollution_Jug>& jug : Pollution_Jug::Instances()) {
    if (const Ref<Component> press = jug->PlacingTap(); press && jug->Placer)
      seen.Emitters.emplace(jug->Placer->FoodType, press);
  }
  // A spit that a tap starts hands its slices out one by one, and roasts again only once they are all gone.
  for (const Ref<Placer_Cooking>& spit : FindComponents<Placer_Cooking>()) {
    const Ref<FoodPlacer> placer = spit ? spit->GetComponent<FoodPlacer>() : nullptr;
    if (!placer || !Shown(*spit) || spit->IsCooking() || !spit->GetComponent<Button>()) continue;
    const auto slice = std::ranges::find_if(placer->Places, [&](const Ref<FoodPlace>& place) {
      return place && place->Food() && place->Food()->Type == placer->FoodType && place->SrcTap();
    });
    if (slice != placer->Places.end()) {
      seen.Emitters.emplace(placer->FoodType, *slice);
    } else if (std::ranges::all_of(placer->Places,
                                   [](const Ref<FoodPlace>& place) { return place && place->IsFree(); })) {
      seen.Emitters.emplace(placer->FoodType, spit);
    }
  }
  std::vector<std::pair<float, std::string>> orders;
  for (const Ref<Place_Visitor>& seat : Place_Visitor::Instances()) {
    const Ref<Visitor> visitor = seat ? seat->CurrentVisitor : nullptr;
    if (!visitor || !visitor->Bubble || !visitor->IsWaited()) continue;
    for (const std::string& order : visitor->Bubble->OpenOrders()) orders.emplace_back(visitor->TipCoef(), order);
  }
  std::ranges::stable_sort(orders, {}, &std::pair<float, std::string>::first);
  if (!orders.empty()) seen.LeastPatience = orders.front().first;
  for (auto& entry : orders) seen.Wanted.push_back(entry.second);
  for (const Ref<TipHolder>& tip : TipHolder::Instances()) {
    if (tip && tip->IsBusy()) seen.Tips.push_back(tip);
  }
  return seen;
}

/// Removes one of each of `part` from `whole`; false when `part` is not inside it.
bool TakeOut(std::vector<std::string>& whole, const std::vector<std::string>& part) {
  for (const std::string& name : part) {
    const auto found = std::ranges::find(whole, name);
    if (found == whole.end()) return false;
    whole.erase(found);
  }
  return true;
}

class Cook {
 public:
  /// What to tap next, if anything.
  Ref<Component> Decide() {
    _seen = Look();
    _counter.clear();
    for (const Kitchen::Item& item : _seen.Items) {
      if (item.Place && !item.OnMachine && !item.Burnt && item.Place->Combine_Place()) _counter.push_back(item);
    }
    const Controller_Cooking& cooking = *Controller_Cooking::Instance();
    // What each boxed raw food becomes on a machine.
    for (const auto& [type, emitter] : _seen.Emitters) {
      const std::string cooked = cooking.FindFoodFryResult(type);
      if (!cooked.empty()) _rawOf[cooked] = type;
    }
    for (const Ref<Controller_Deep_Fryer_State>& fryer : Controller_Deep_Fryer_State::Instances()) {
      if (const Ref<Component> wipe = fryer->CleaningTap()) return wipe;
    }
    for (const Ref<Pollution_Jug>& jug : Pollution_Jug::Instances()) {
      if (const Ref<Component> wash = jug->CleaningTap()) return wash;
    }
    if (const Ref<Component> heat = MindPans()) return heat;
    if (const Ref<Component> serve = Serve()) return serve;
    _trashing = false;
    if (const Ref<Component> station = CookSmokehouse::Step(_seen.Wanted, _trashing)) return station;
    if (const Ref<Component> water = Water()) return water;
    if (const Ref<Component> burnt = ThrowBurnt()) return burnt;
    if (const Ref<Component> unwanted = ThrowUnwanted()) return unwanted;
    if (const Ref<Component> blocked = ThrowBlockingTrayCake()) return blocked;
    CookStations::Claims claims;
    for (const std::string& order : _seen.Wanted) {
      if (const auto station = CookStations::Prepare(order, claims)) {
        if (*station) return *station;
        continue;
      }
      if (const Ref<Component> step = Prepare(order)) return step;
    }
    return _seen.Tips.empty() ? nullptr : Ref<Component>(_seen.Tips.front());
  }

  /// A burnt food, or a dish nobody wants, goes to the bin with a second tap straight after the first.
  bool WantsSecondTap() const { return _trashing; }

 private:
  /// A pan bakes while its heat stays in the green band: turn it up when it cools towards the edge, down once it is
  /// too hot, and scrape it when it burnt.
  static Ref<Component> MindPans() {
    constexpr float margin = 1.5f;
    for (const Ref<Placer_Timer_Cooking>& pan : Placer_Timer_Cooking::Instances()) {
      if (!pan || !Shown(*pan)) continue;
      if (pan->HasBurntFood()) return pan;
      const bool cold = pan->Temperature() < pan->MinGreen() + margin;
      if (!pan->IsCooking()) {
        if (cold) return Button(pan->PlusButton);
        if (pan->IsHeating()) return Button(pan->MinusButton);
        return pan;
      }
      if (!pan->IsHeating() && cold) return Button(pan->PlusButton);
      if (pan->IsHeating() && (pan->Zone() == ZoneCooking::Red || pan->Temperature() > pan->MaxGreen())) {
        return Button(pan->MinusButton);
      }
    }
    return nullptr;
  }
  static Ref<Component> Button(const Ref<Animation_Button_Punch>& control) { return control; }

  /// A dry flower bed is watered once someone wants what it grows.
  Ref<Component> Water() const {
    const Controller_Cooking& cooking = *Controller_Cooking::Instance();
    for (const Ref<Processor_Flowers_Tap>& bed : Processor_Flowers_Tap::Instances()) {
      if (!bed || !Shown(*bed) || !bed->WaterIndicator || !bed->WaterIndicator->IsActiveSelf() || !bed->WaterPlacer) {
        continue;
      }
      const std::string grown = cooking.FindFoodFryResult(bed->WaterPlacer->FoodType);
      if (std::ranges::find(_seen.Wanted, grown) != _seen.Wanted.end()) return bed;
    }
    return nullptr;
  }

  Ref<Component> Serve() {
    std::vector<Ref<FoodPlace>> ready;
    std::vector<std::string> wanted = _seen.Wanted;
    bool burning = false;
    for (const Kitchen::Item& item : _seen.Items) {
      const auto order = std::ranges::find(wanted, item.Name);
      if (!item.Place || item.Burnt || !item.Tappable || order == wanted.end()) continue;
      wanted.erase(order);
      ready.push_back(item.Place);
      burning |= item.OnMachine;
    }
    if (ready.empty()) return nullptr;
    // Where combos count, servings are saved up and handed out one straight after another, unless a customer is
    // about to give up, or one of them would burn on its machine meanwhile.
    const size_t chain = std::min<size_t>(3, std::max<size_t>(2, _seen.Wanted.size()));
    if (Controller_Level::Instance()->IsComboMode() && ready.size() < chain && !ComboRunning() && !SomeoneLeaving() &&
        !burning) {
      return nullptr;
    }
    return ready.front();
  }

  static bool ComboRunning() {
    const Ref<ComboBoard> board = FindComponent<ComboBoard>();
    return board && board->CurCombo() > 0 && board->ComboTimer() > 0.5f;
  }

  bool SomeoneLeaving() const { return _seen.LeastPatience < 0.35f; }

  Ref<Component> ThrowBurnt() {
    _trashing = false;
    if (Controller_Level::Instance()->HasCurLimit(LevelLimit::Types::DontUseTrash)) return nullptr;
    for (const Kitchen::Item& item : _seen.Items) {
      if (item.Burnt) return _trashing = true, item.Place;
    }
    return nullptr;
  }

  /// Whether `foods` are on the way to an open order: all of them go into it.
  bool Useful(const std::vector<std::string>& foods) const {
    return std::ranges::any_of(_seen.Wanted, [&](const std::string& order) { return IsPartOf(foods, order); });
  }

  static bool IsPartOf(const std::vector<std::string>& foods, const std::string& order) {
    const AliasInfo* alias = Controller_Level::Instance()->FindCurAliasInfo(order);
    std::vector<std::string> whole = alias ? alias->Foods : std::vector<std::string>{order};
    return TakeOut(whole, foods);
  }

  /// Whether the order is built on a place of this kind: its base goes there, or its dish does.
  static bool BuiltOn(const FoodPlace& place, const std::string& order) {
    const AliasInfo* alias = Controller_Level::Instance()->FindCurAliasInfo(order);
    if (!alias) return false;
    const DishInfo* dish = Controller_Cooking::Instance()->DetectDish(alias->Foods);
    if (dish && (place.DishFilter == dish->Name || std::ranges::count(place.DishFilters, dish->Name) > 0)) return true;
    if (const Ref<Place_Dish_Dst> dst = place.GetComponent<Place_Dish_Dst>(); dst && dish) {
      if (std::ranges::count(dst->DishNames, dish->Name) > 0) return true;
    }
    const Ref<Place_Food_Dst> dst = place.GetComponent<Place_Food_Dst>();
    return dst && std::ranges::any_of(alias->Foods, [&](const std::string& food) {
             return std::ranges::count(dst->FoodType, food) > 0;
           });
  }

  /// When every place that an open order is built on is taken, one of them holding what nobody wants goes to the
  /// bin: otherwise the counter stays full and what cooks for the order burns on its machine.
  Ref<Component> ThrowUnwanted() {
    _trashing = false;
    if (Controller_Level::Instance()->HasCurLimit(LevelLimit::Types::DontUseTrash)) return nullptr;
    for (const std::string& order : _seen.Wanted) {
      const bool room = std::ranges::any_of(_seen.FreeCounterPlaces, [&](const Ref<FoodPlace>& place) {
        return place && place->Combine_Place() && BuiltOn(*place, order);
      });
      if (room) continue;
      for (const Kitchen::Item& item : _counter) {
        if (!item.Tappable || !BuiltOn(*item.Place, order) || Useful(item.Foods)) continue;
        const Ref<Dish>& dish = item.Place->Dish();
        const Ref<Food>& food = item.Place->Food();
        if ((dish && dish->IsAllowTrashGood()) || (food && food->IsAllowTrashGood())) {
          return _trashing = true, item.Place;
        }
      }
    }
    return nullptr;
  }

  Ref<Component> ThrowBlockingTrayCake() {
    _trashing = false;
    if (Controller_Level::Instance()->HasCurLimit(LevelLimit::Types::DontUseTrash)) return nullptr;
    const Ref<Component> cake = CookStations::ClearBlockedTray(_seen.Wanted);
    _trashing = static_cast<bool>(cake);
    return cake;
  }

  /// Where a topping tapped at `source` lands: the first place that it is offered to whose item takes it, as far as
  /// the recipes tell.
  Ref<FoodPlace> Receiver(const Component& source, const std::string& topping) const {
    const Ref<Src_Tap_Selection> tap = source.GetComponent<Src_Tap_Selection>();
    const bool listed = tap && !tap->CustomPlaces.empty();
    std::vector<const Kitchen::Item*> order;
    for (const Kitchen::Item& item : _counter) {
      if (!listed || std::ranges::count(tap->CustomPlaces, item.Place) > 0) order.push_back(&item);
    }
    // A source's own list of places goes in its order; otherwise the places of highest priority come first.
    const auto rank = [&](const Kitchen::Item* item) {
      if (!listed) return -static_cast<float>(item->Place->PlacePriority);
      return static_cast<float>(std::ranges::find(tap->CustomPlaces, item->Place) - tap->CustomPlaces.begin());
    };
    std::ranges::stable_sort(order, {}, rank);
    const std::vector<std::string> names = Cooking_Auto::GetAvailableAliasesAndFoods();
    for (const Kitchen::Item* item : order) {
      if (std::ranges::count(item->Foods, topping) > 0) continue;
      std::vector<std::string> foods = item->Foods;
      foods.push_back(topping);
      if (std::ranges::any_of(names, [&](const std::string& name) { return IsPartOf(foods, name); })) {
        return item->Place;
      }
    }
    return nullptr;
  }

  /// The next step towards one order, counting what is already on the way to it.
  Ref<Component> Prepare(const std::string& order) {
    const AliasInfo* alias = Controller_Level::Instance()->FindCurAliasInfo(order);
    if (!alias || alias->Foods.empty()) return PrepareFood(order);
    // A dish is built on a plate, on its base that cooks, with the toppings from their boxes.
    std::string base = alias->Foods.front();
    for (const std::string& food : alias->Foods) {
      if (_rawOf.contains(food)) base = food;
    }
    for (Kitchen::Item& item : _seen.Items) {
      if (!item.Place || item.OnMachine || item.Burnt) continue;
      std::vector<std::string> missing = alias->Foods;
      if (!TakeOut(missing, item.Foods) || std::ranges::find(item.Foods, base) == item.Foods.end()) continue;
      const Ref<FoodPlace> plate = item.Place;
      item.Place = nullptr;  // This plate is spoken for.
      for (const std::string& topping : missing) {
        const auto emitter = _seen.Emitters.find(topping);
        if (emitter == _seen.Emitters.end()) continue;
        // A topping goes to the best place that takes it, which may not be this plate: landing on another, it
        // must still make something that is ordered, or it spoils a dish for nothing.
        const Ref<FoodPlace> receiver = Receiver(*emitter->second, topping);
        if (receiver && receiver != plate) {
          const auto other = std::ranges::find(_counter, receiver, &Kitchen::Item::Place);
          std::vector<std::string> foods = other->Foods;
          foods.push_back(topping);
          if (!Useful(foods)) continue;
        }
        return emitter->second;
      }
      return nullptr;
    }
    return PrepareFood(base, !_seen.FreeCounterPlaces.empty());
  }

  /// A food that cooks from a raw one, or comes out of a box. `toCounter` moves a cooked one to a plate.
  Ref<Component> PrepareFood(const std::string& food, bool toCounter = false) {
    const auto raw = _rawOf.find(food);
    for (Kitchen::Item& item : _seen.Items) {
      if (!item.Place || item.Burnt) continue;
      if (item.Name == food && item.OnMachine && item.Tappable) {
        const Ref<FoodPlace> place = item.Place;
        item.Place = nullptr;
        // A pot is ladled only into a bowl; it keeps its soup until one is free.
        const bool room = item.InStation ? _seen.FreeDishPlaces > 0 : toCounter;
        return room ? Ref<Component>(place) : nullptr;
      }
      if (raw != _rawOf.end() && item.Name == raw->second) {
        item.Place = nullptr;
        return nullptr;  // Still cooking.
      }
    }
    const std::string& boxed = raw != _rawOf.end() ? raw->second : food;
    const auto emitter = _seen.Emitters.find(boxed);
    if (emitter == _seen.Emitters.end() || (raw != _rawOf.end() && !TakeFreeSlotFor(boxed))) return nullptr;
    return emitter->second;
  }

  bool TakeFreeSlotFor(const std::string& raw) {
    for (auto slot = _seen.FreeMachineSlots.begin(); slot != _seen.FreeMachineSlots.end(); ++slot) {
      const Ref<Place_Food_Dst> dst = (*slot)->GetComponent<Place_Food_Dst>();
      if (!dst && FilledByItsMachine(**slot)) continue;
      if (dst && !dst->FoodType.empty() && std::ranges::find(dst->FoodType, raw) == dst->FoodType.end()) continue;
      _seen.FreeMachineSlots.erase(slot);
      return true;
    }
    return false;
  }

  Kitchen _seen;
  /// The items on places that take toppings, as seen before any is spoken for.
  std::vector<Kitchen::Item> _counter;
  std::map<std::string, std::string> _rawOf;
  bool _trashing = false;
};

std::optional<Vector2> PixelOf(const Component& target) {
  const ScreenSurvey survey;
  for (const ScreenSurvey::Entry& entry : survey.Entries()) {
    if (entry.Target != &target.GetObject()) continue;
    if (const auto point = ScreenSurvey::ReachablePoint(entry)) return Display::ScreenToPixel(*point);
  }
  return std::nullopt;
}

void TapOn(Script& script, const Component& target) {
  if (const auto pixel = PixelOf(target)) {
    script.Run(Format("tap {0},{1}", Math::RoundToInt(pixel->x), Math::RoundToInt(pixel->y)));
  }
}

bool IsPlaying() {
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  return kitchen && !kitchen->IsLevelFinished();
}

/// A window that a lesson opened and that holds the level: the button that goes on, or nothing.
Ref<Transform> LessonWindowButton() {
  const Ref<Controller_Window> window = Manager_Window::Instance().CurrentWindow();
  if (!window) return {};
  if (window->GetComponent<Window_Like_Tutorial>()) return window->GetTransform().Find("Page/Panel/Body/Ok");
  // The boosters' lesson ends on the pause button; the cook goes on without one.
  if (window->GetComponent<Window_Pause>()) return window->GetTransform().Find("Page/Panel/Body/Resume");
  return {};
}

void CookLevel(Script& script) {
  if (!Starter_Kitchen::Instance()) script.Fail("no kitchen is open");
  Cook cook;
  // The longest level lasts a few minutes; a cook that gets nowhere gives up. A limit stops it in mid-play.
  const float limit = script.Number(0, 900);
  for (float played = 0; IsPlaying() && played < limit; played += TapInterval) {
    const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
    if (kitchen->LevelStarted && !kitchen->IsLevelBlocked() && !Manager_Window::Instance().HasAnyActiveWindows()) {
      // A tutorial's finger goes first, as it would for a new player.
      if (const Ref<Component> guided = Tutorial::GuidedTap()) {
        TapOn(script, *guided);
      } else if (const Ref<Component> target = cook.Decide()) {
        const bool twice = cook.WantsSecondTap();
        TapOn(script, *target);
        if (twice) script.RunFor(TapInterval);
        if (twice && target) TapOn(script, *target);
      }
    } else if (const Ref<Transform> ok = LessonWindowButton()) {
      TapOn(script, *ok);
    }
    script.RunFor(TapInterval);
  }
  if (IsPlaying()) return;
  // Play is over: the end window comes after a moment.
  script.RunUntil([] { return !IsPlaying() && Manager_Window::Instance().HasAnyActiveWindows(); }, 10);
}

const ScriptCommand Commands[] = {
    {"level", "CITY REGION LEVEL [TIER]", StartLevel},
    {"cook", "[SECONDS]", CookLevel},
};

}  // namespace
