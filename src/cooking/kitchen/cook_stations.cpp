#include "cooking/kitchen/cook_stations.h"

#include <algorithm>

#include "cooking/kitchen/food/combine_place.h"
#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/food_placer.h"
#include "cooking/kitchen/food/place_fry.h"
#include "cooking/kitchen/food/place_kinds.h"
#include "cooking/kitchen/machines/machine_food.h"
#include "cooking/kitchen/machines/timed_cookers.h"
#include "cooking/kitchen/machines/wok_cooking.h"
#include "cooking/kitchen/placers/emitter_food.h"
#include "cooking/kitchen/placers/machine_placers.h"
#include "cooking/kitchen/placers/place_movers.h"
#include "cooking/kitchen/placers/placer_heated.h"
#include "cooking/kitchen/scene/scene_utilities.h"
#include "cooking/kitchen/taps/combiner_taps.h"
#include "cooking/kitchen/taps/src_tap_selection.h"
#include "cooking/state/config/food_info.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/rules/controller_cooking.h"
#include "engine/scene/component_lookup.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"

namespace CookStations {
namespace {

using Names = std::vector<std::string>;

bool Claimed(const Claims& claims, const Component& station) {
  return std::ranges::find(claims.Taken, &station) != claims.Taken.end();
}

/// Takes one of each of `part` out of `whole`; false when `part` is not inside it.
bool TakeOut(Names& whole, const Names& part) {
  for (const std::string& name : part) {
    const auto found = std::ranges::find(whole, name);
    if (found == whole.end()) return false;
    whole.erase(found);
  }
  return true;
}

Ref<Component> EmitterOf(const std::string& food) {
  for (const Ref<Src_Tap_Selection>& source : Src_Tap_Selection::Instances()) {
    const Ref<Emitter_Food> emitter = source ? source->GetComponent<Emitter_Food>() : nullptr;
    if (emitter && emitter->IsActiveInHierarchy() && emitter->EmitEnabled() && emitter->FoodType == food) {
      return emitter;
    }
  }
  return nullptr;
}

/// The raw food that this wok fries into one of `foods`, if any.
std::string RawFor(const WokCooking& wok, const Names& foods) {
  const Ref<Place_Food_Dst> dst = wok.FryPlace() ? wok.FryPlace()->GetComponent<Place_Food_Dst>() : nullptr;
  if (!dst) return {};
  for (const std::string& raw : dst->FoodType) {
    if (std::ranges::find(foods, Controller_Cooking::Instance()->FindFoodFryResult(raw)) != foods.end()) return raw;
  }
  return {};
}

bool HasFreeResultPlace(const WokCooking& wok) {
  return std::ranges::any_of(wok.ResultPlaces, [](const Ref<FoodPlace>& place) {
    return place && place->IsActiveInHierarchy() && place->IsFree();
  });
}

std::optional<Ref<Component>> AtWok(const Names& foods, Claims& claims) {
  const std::vector<Ref<WokCooking>> woks = FindComponents<WokCooking>();
  bool canMake = false;
  // A wok that is already on its way to this dish goes first.
  for (const Ref<WokCooking>& wok : woks) {
    const std::string raw = RawFor(*wok, foods);
    if (raw.empty()) continue;
    canMake = true;
    const Ref<Food> fry = wok->FryPlace()->Food();
    if (!fry || fry->Status == Food::Statuses::Overcook || Claimed(claims, *wok)) continue;
    Names missing = foods;
    Names inWok = wok->GetFoods();
    std::ranges::replace(inWok, fry->Type, Controller_Cooking::Instance()->FindFoodFryResult(raw));
    if (!TakeOut(missing, inWok)) continue;
    claims.Taken.push_back(wok.Get());
    if (fry->Status == Food::Statuses::Raw) return Ref<Component>();
    if (missing.empty()) return HasFreeResultPlace(*wok) ? Ref<Component>(wok->FryPlace()) : Ref<Component>();
    for (const Ref<FoodPlacer>& bowl : wok->IngredientsPlacers) {
      if (bowl && bowl->IsActiveInHierarchy() && bowl->FoodType == missing.front()) return Ref<Component>(bowl);
    }
    return Ref<Component>();
  }
  if (!canMake) return std::nullopt;
  for (const Ref<WokCooking>& wok : woks) {
    const std::string raw = RawFor(*wok, foods);
    if (raw.empty() || Claimed(claims, *wok) || wok->FryPlace()->IsBusy()) continue;
    claims.Taken.push_back(wok.Get());
    return EmitterOf(raw);
  }
  return Ref<Component>();
}

std::optional<Ref<Component>> AtUrn(const std::string& food) {
  for (const Ref<Placer_Heated>& urn : FindComponents<Placer_Heated>()) {
    if (urn->FoodType != food) continue;
    switch (urn->State()) {
      case Placer_Heated::PlacerState::Cold: return Ref<Component>(urn);
      case Placer_Heated::PlacerState::Heating: return Ref<Component>();
      // Ready, it is a box like any other.
      case Placer_Heated::PlacerState::Ready: return std::nullopt;
    }
  }
  return std::nullopt;
}

/// Whether a plate already holds the start of this order on its base: then the plate's toppings come next.
bool BaseOnAPlate(const Names& foods, const std::string& base) {
  for (const Ref<FoodPlace>& place : FoodPlace::Instances()) {
    if (!place || !place->IsActiveInHierarchy() || !place->Combine_Place() || place->GetComponent<PlaceFry>()) continue;
    Names held;
    if (const Ref<Dish>& dish = place->Dish()) held = dish->Foods();
    if (const Ref<Food>& food = place->Food()) held = {food->Type};
    Names rest = foods;
    if (std::ranges::count(held, base) > 0 && TakeOut(rest, held)) return true;
  }
  return false;
}

/// A pot that must be heated before it gives the base of a dish is heated when an order wants that dish and no plate
/// holds its start yet; while it heats, the order waits for it. Ready, it is a box like any other.
std::optional<Ref<Component>> AtHeatedBase(const Names& foods) {
  for (const Ref<Placer_Heated>& pot : FindComponents<Placer_Heated>()) {
    if (!pot || !pot->IsActiveInHierarchy() || std::ranges::count(foods, pot->FoodType) == 0) continue;
    if (pot->State() == Placer_Heated::PlacerState::Ready || BaseOnAPlate(foods, pot->FoodType)) return std::nullopt;
    return pot->State() == Placer_Heated::PlacerState::Cold ? Ref<Component>(pot) : Ref<Component>();
  }
  return std::nullopt;
}

/// A juicer that presses its fruits into its glasses in turn is pressed for a juice while one of that juice's glasses
/// stands free and no fruit is being pressed; the turn may fill another glass first, which a later order takes.
std::optional<Ref<Component>> AtJuicer(const std::string& juice) {
  const Controller_Cooking& cooking = *Controller_Cooking::Instance();
  for (const Ref<Placer_Round_Robin_Cooking>& juicer : FindComponents<Placer_Round_Robin_Cooking>()) {
    if (!juicer || !juicer->IsActiveInHierarchy()) continue;
    bool makes = false, room = false, pressing = false;
    for (size_t i = 0; i < juicer->InputPlacers.size() && i < juicer->FryPlaces.size(); ++i) {
      const Ref<FoodPlacer>& input = juicer->InputPlacers[i];
      const Ref<FoodPlace> glass = juicer->FryPlaces[i] ? juicer->FryPlaces[i]->Place() : nullptr;
      if (!input || !glass) continue;
      const bool mine = cooking.FindFoodFryResult(input->FoodType) == juice;
      makes |= mine;
      room |= mine && glass->IsFree();
      pressing |= glass->Food() && glass->Food()->Status == Food::Statuses::Raw;
    }
    if (!makes) continue;
    const Ref<Button> press = juicer->GetComponentInChildren<Button>();
    return !pressing && room && press ? Ref<Component>(press) : Ref<Component>();
  }
  return std::nullopt;
}

std::optional<Ref<Component>> AtBoard(const std::string& food, Claims& claims) {
  const Controller_Cooking& cooking = *Controller_Cooking::Instance();
  for (const Ref<Sequence_Tap>& board : FindComponents<Sequence_Tap>()) {
    if (!board->CheckGroup) continue;
    std::string raw;
    for (const Ref<FoodPlacer>& placer : FindComponents<FoodPlacer>()) {
      const bool fills = std::ranges::any_of(
          placer->AllPlaces(), [&](const Ref<FoodPlace>& place) { return board->CheckGroup->HasFoodPlace(*place); });
      if (fills && (placer->FoodType == food || cooking.FindFoodFryResult(placer->FoodType) == food)) {
        raw = placer->FoodType;
      }
    }
    if (raw.empty()) continue;
    // A dumpling that steams already is on its way to one order.
    std::vector<Ref<FoodPlace>> freeSteamers;
    for (const Ref<FoodPlace>& place : FoodPlace::Instances()) {
      const Ref<Place_Food_Dst> dst = place->GetComponent<Place_Food_Dst>();
      if (!dst || std::ranges::find(dst->FoodType, raw) == dst->FoodType.end()) continue;
      if (place->IsFree()) {
        freeSteamers.push_back(place);
      } else if (place->Food() && place->Food()->Type == raw && !Claimed(claims, *place)) {
        claims.Taken.push_back(place.Get());
        return Ref<Component>();
      }
    }
    if (board->IsReady()) {
      for (const Ref<FoodPlace>& made : board->CheckGroup->Places) {
        if (made && made->IsBusy() && !freeSteamers.empty()) return Ref<Component>(made);
      }
      return Ref<Component>();
    }
    if (board->IsLocked() || !board->CheckGroup->IsAllFree() || freeSteamers.empty()) return Ref<Component>();
    const int next = board->TapCount();
    if (next >= static_cast<int>(board->StageButtons.size())) return Ref<Component>();
    const Ref<Button>& button = board->StageButtons[next];
    return button && button->Interactable() ? Ref<Component>(button) : Ref<Component>();
  }
  return std::nullopt;
}

/// A prep board lays its base at a tap on its box; a plain one slides to a free plate at a tap on the board, a topped
/// one goes there at a tap on its tool. Customers are served from the plates.
std::optional<Ref<Component>> AtPrepBoard(const Names& foods, Claims& claims) {
  for (const Ref<MoveDishTo>& slide : FindComponents<MoveDishTo>()) {
    const Ref<FoodPlace> board = slide->From;
    if (!board || !board->IsActiveInHierarchy()) continue;
    Ref<CreateDish> box;
    for (const Ref<CreateDish>& maker : FindComponents<CreateDish>()) {
      if (std::ranges::count(maker->Places, board) > 0) box = maker;
    }
    Ref<Place_Combine_And> tool;
    for (const Ref<Place_Combine_And>& combiner : FindComponents<Place_Combine_And>()) {
      if (combiner->Place == board && combiner->Placer) tool = combiner;
    }
    Names missing = foods;
    if (!box || !TakeOut(missing, box->Foods)) continue;
    const bool plain = missing.empty();
    if (!plain && !(tool && missing == Names{tool->Placer->FoodType})) continue;
    // A plate that holds this order already is on its way to it.
    bool plateFree = false;
    for (const Ref<FoodPlace>& plate : slide->To) {
      if (!plate || !plate->IsActiveInHierarchy()) continue;
      plateFree |= plate->IsFree();
      const Ref<Dish>& dish = plate->Dish();
      Names held = dish ? dish->Foods() : Names{};
      Names wanted = foods;
      if (dish && !Claimed(claims, *plate) && held.size() == wanted.size() && TakeOut(wanted, held)) {
        claims.Taken.push_back(plate.Get());
        return Ref<Component>();
      }
    }
    if (!plateFree || Claimed(claims, *board)) return Ref<Component>();
    claims.Taken.push_back(board.Get());
    if (board->IsFree()) return Ref<Component>(box);
    const Ref<Dish>& laid = board->Dish();
    Names base = box->Foods;
    if (!laid || laid->Foods().size() != base.size() || !TakeOut(base, laid->Foods())) return Ref<Component>();
    return plain ? Ref<Component>(slide) : Ref<Component>(tool);
  }
  return std::nullopt;
}

/// Whether a pourer can move what its place holds now: into the group that holds that food, or an empty one.
bool CanPour(const Emmiter_Food_Place_To_Group_Type& pourer) {
  const Ref<Food>& food = pourer.Place ? pourer.Place->Food() : nullptr;
  if (!food) return false;
  for (const auto& entry : pourer.CheckGroups) {
    if (entry.Group && entry.Group->IsActiveInHierarchy() && entry.Group->HasFood(food->Type)) {
      return entry.Group->IsAnyFree();
    }
  }
  return std::ranges::any_of(pourer.CheckGroups, [](const auto& entry) {
    return entry.Group && entry.Group->IsActiveInHierarchy() && entry.Group->IsAllFree();
  });
}

/// An oven that draws which kind it bakes is tapped while it stands empty and has room for its batch, and again when
/// a done batch that found no tray can go out now. The trays are served from as any place is.
std::optional<Ref<Component>> AtDrawingOven(const std::string& food) {
  for (const Ref<Placer_Random_Cooking>& oven : FindComponents<Placer_Random_Cooking>()) {
    if (!oven || !oven->Trigger || !oven->IsActiveInHierarchy()) continue;
    if (std::ranges::none_of(oven->EndPlacers,
                             [&](const Ref<FoodPlacer>& end) { return end && end->FoodType == food; })) {
      continue;
    }
    bool empty = true;
    bool stuck = false;
    for (const Ref<PlaceFry>& slot : oven->FryPlaces) {
      const Ref<FoodPlace>& place = slot ? slot->Place() : Ref<FoodPlace>();
      const Ref<Food>& held = place ? place->Food() : Ref<Food>();
      if (!held) continue;
      empty = false;
      if (held->Status != Food::Statuses::Raw) stuck = true;
    }
    if (empty) {
      const bool room = std::ranges::any_of(oven->EndPlacers,
                                            [](const Ref<FoodPlacer>& end) { return end && end->HasAnyFreePlaces(); });
      return room ? Ref<Component>(oven->Trigger) : Ref<Component>();
    }
    if (stuck) {
      for (const Ref<Emmiter_Food_Place_To_Group_Type>& pourer : FindComponents<Emmiter_Food_Place_To_Group_Type>()) {
        const bool ours = std::ranges::any_of(
            oven->FryPlaces, [&](const Ref<PlaceFry>& slot) { return slot && pourer->Place == slot->Place(); });
        if (ours && CanPour(*pourer)) return Ref<Component>(oven->Trigger);
      }
    }
    return Ref<Component>();
  }
  return std::nullopt;
}

/// A strainer that tips what it holds onto plates is tapped for its food while it holds some and a plate is free; with
/// the plates full the order waits for a customer to take one. An empty strainer leaves the order to its pot.
std::optional<Ref<Component>> AtStrainer(const std::string& food) {
  for (const Ref<Placer_Place_Food_From_Group_To>& strainer : FindComponents<Placer_Place_Food_From_Group_To>()) {
    if (!strainer || !strainer->IsActiveInHierarchy() || !strainer->InGroup || !strainer->OutPlacer) continue;
    if (strainer->OutPlacer->FoodType != food || strainer->InGroup->IsAllFree()) continue;
    return strainer->OutPlacer->HasAnyFreePlaces() ? Ref<Component>(strainer) : Ref<Component>();
  }
  return std::nullopt;
}

/// What a place holds, as a list of foods.
Names Held(const FoodPlace& place) {
  if (place.Food()) return {place.Food()->Type};
  return place.Dish() ? place.Dish()->Foods() : Names{};
}

/// A skillet spoons what it cooked onto the first plate that takes it, so it is fed at its crate only once a plate
/// holds the rest of the order, and only while it stands buttered and idle; while it cooks, the order waits for it.
/// With no such plate the order goes the usual way, which lays its base.
std::optional<Ref<Component>> AtSkillet(const Names& foods, Claims& claims) {
  for (const Ref<Dish_Cooking>& skillet : FindComponents<Dish_Cooking>()) {
    if (!skillet || !skillet->IsActiveInHierarchy()) continue;
    const Ref<FoodPlacer> spoon = skillet->GetComponent<FoodPlacer>();
    Names rest = foods;
    if (!spoon || !TakeOut(rest, {spoon->FoodType})) continue;
    const bool plated = std::ranges::any_of(spoon->Places, [&](const Ref<FoodPlace>& plate) {
      if (!plate || !plate->IsActiveInHierarchy() || Claimed(claims, *plate)) return false;
      Names wanted = rest;
      const Names held = Held(*plate);
      if (held.empty() || held.size() != wanted.size() || !TakeOut(wanted, held)) return false;
      claims.Taken.push_back(plate.Get());
      return true;
    });
    if (!plated) return std::nullopt;
    if (Claimed(claims, *skillet)) return Ref<Component>();
    claims.Taken.push_back(skillet.Get());
    const Ref<FoodPlace> pan = skillet->GetComponent<FoodPlace>();
    if (skillet->IsCooking() || !pan || !pan->Food()) return Ref<Component>();
    for (const Ref<Src_Tap_Selection>& crate : Src_Tap_Selection::Instances()) {
      if (crate && crate->IsActiveInHierarchy() && std::ranges::count(crate->CustomPlaces, pan) > 0) {
        return Ref<Component>(crate);
      }
    }
    return Ref<Component>();
  }
  return std::nullopt;
}

/// A placer that a scene event switches to fill by itself (a coffee pot that pours while fresh) is waited for while it
/// pours. Otherwise the machine that makes its food is tapped once its places stand empty, and waited for while it
/// works; a spoilt batch on it goes to the bin first, as all burnt food.
std::optional<Ref<Component>> AtSelfFilling(const std::string& food) {
  for (const Ref<Helper_Food_Placer>& helper : FindComponents<Helper_Food_Placer>()) {
    if (!helper || !helper->IsActiveInHierarchy() || !helper->FoodPlacer || helper->FoodPlacer->FoodType != food)
      continue;
    if (helper->FoodPlacer->AutoPlace) return Ref<Component>();
    for (const Ref<Machine_Food>& machine : FindComponents<Machine_Food>()) {
      if (!machine || !machine->IsActiveInHierarchy() || std::ranges::count(machine->Produces, food) == 0) continue;
      const auto places = machine->GetComponentsInChildren<FoodPlace>();
      const bool idle = std::ranges::all_of(places, [](const Ref<FoodPlace>& place) { return place->IsFree(); });
      const Ref<Button> start = machine->GetComponent<Button>();
      return idle && start ? Ref<Component>(start) : Ref<Component>();
    }
    return Ref<Component>();
  }
  return std::nullopt;
}

}  // namespace

Ref<Component> ClearBlockedTray(const std::vector<std::string>& wanted) {
  for (const Ref<Emmiter_Food_Place_To_Group_Type>& pourer : FindComponents<Emmiter_Food_Place_To_Group_Type>()) {
    if (!pourer || !pourer->IsActiveInHierarchy() || !pourer->Place) continue;
    if (!pourer->Place->GetComponentInParent<Placer_Random_Cooking>()) continue;
    const Ref<Food>& held = pourer->Place->Food();
    if (!held || held->Status == Food::Statuses::Raw || CanPour(*pourer)) continue;
    if (std::ranges::count(wanted, held->Type) > 0) continue;
    for (const auto& entry : pourer->CheckGroups) {
      if (!entry.Group || !entry.Group->IsActiveInHierarchy() || !entry.Group->HasFood(held->Type)) continue;
      for (const Ref<FoodPlace>& place : entry.Group->Places) {
        if (place && place->Food() && place->Food()->Type == held->Type) return Ref<Component>(place);
      }
    }
  }
  return Ref<Component>();
}

std::optional<Ref<Component>> Prepare(const std::string& order, Claims& claims) {
  const AliasInfo* alias = Controller_Level::Instance()->FindCurAliasInfo(order);
  if (alias && !alias->Foods.empty()) {
    if (auto wok = AtWok(alias->Foods, claims)) return wok;
    if (auto skillet = AtSkillet(alias->Foods, claims)) return skillet;
    if (auto pot = AtHeatedBase(alias->Foods)) return pot;
    return AtPrepBoard(alias->Foods, claims);
  }
  if (auto strainer = AtStrainer(order)) return strainer;
  if (auto pot = AtSelfFilling(order)) return pot;
  if (auto oven = AtDrawingOven(order)) return oven;
  if (auto urn = AtUrn(order)) return urn;
  if (auto juicer = AtJuicer(order)) return juicer;
  return AtBoard(order, claims);
}

}  // namespace CookStations
