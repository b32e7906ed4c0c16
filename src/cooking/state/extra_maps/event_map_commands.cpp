// Script commands that check the food truck's saved record.

#include "cooking/state/extra_maps/controller_diner.h"
#include "cooking/state/extra_maps/controller_extra_map.h"
#include "cooking/state/extra_maps/controller_food_court.h"
#include "cooking/state/extra_maps/controller_large_ft.h"
#include "engine/driver/script.h"

namespace {

/// `active` and `level-started` are 1 or 0; `level` is the current level's index; `start` the run's start in Unix
/// seconds; `lost:NAME` and `won:NAME` the start recorded for that run (-1 when it has none); `saved:NAME` its saved
/// level (-1 when none).
void ExpectFoodTruck(Script& script) {
  const ExtraMap::State& state = Controller_Extra_Map::Instance()->SavedState();
  const std::string what = script.Text(0);
  auto recorded = [](const auto& map, const std::string& name) -> int64_t {
    const auto* value = map.Find(name);
    return value ? static_cast<int64_t>(*value) : -1;
  };
  int64_t actual = 0;
  if (what == "active") {
    actual = state.Active ? 1 : 0;
  } else if (what == "level-started") {
    actual = state.LevelStarted ? 1 : 0;
  } else if (what == "level") {
    actual = state.CurLevelId.LevelIndex();
  } else if (what == "start") {
    actual = state.CurEventStart;
  } else if (what.starts_with("lost:")) {
    actual = recorded(state.LoseEvents, what.substr(5));
  } else if (what.starts_with("won:")) {
    actual = recorded(state.WinEvents, what.substr(4));
  } else if (what.starts_with("saved:")) {
    actual = recorded(state.SavedProgress, what.substr(6));
  } else {
    return script.Fail("no such value: " + what);
  }
  if (actual != static_cast<int64_t>(std::stod(script.Text(1)))) script.Fail(Format("{0} is {1}", what, actual));
}

const ScriptCommand ExpectFoodTruckCommand{
    "expect-food-truck", "active|level-started|level|start|lost:NAME|won:NAME|saved:NAME VALUE", ExpectFoodTruck};

/// For the other event maps (`large-ft`, `diner`, `food-court`): `active` is 1 or 0, `level` the road's levels won (the
/// court's total), `reward-level` the last step granted, `won:NAME` and `lost:NAME` 1 when that run is so recorded.
void ExpectEventMap(Script& script) {
  const std::string map = script.Text(0), what = script.Text(1);
  int64_t actual = 0;
  const auto stepped = [&](const auto& event) {
    if (what == "active") return int64_t{event.IsEventActive()};
    if (what == "level") return int64_t{event.CurProgressLevel()};
    if (what == "reward-level") return int64_t{event.GetLastRewardLevel()};
    if (what.starts_with("won:")) return int64_t{event.IsWinnedEvent(what.substr(4))};
    if (what.starts_with("lost:")) return int64_t{event.IsLosedEvent(what.substr(5))};
    return int64_t{-1};
  };
  if (map == "large-ft") {
    actual = stepped(*Controller_Large_FT::Instance());
  } else if (map == "diner") {
    actual = stepped(*Controller_Diner::Instance());
  } else if (map == "food-court") {
    const Controller_Food_Court& court = *Controller_Food_Court::Instance();
    actual = what == "active"         ? court.IsEventActive()
             : what == "level"        ? court.GetTotalProgress()
             : what == "reward-level" ? court.GetLastRewardLevel()
                                      : -1;
  } else {
    return script.Fail("no such event map: " + map);
  }
  if (actual != static_cast<int64_t>(std::stod(script.Text(2))))
    script.Fail(Format("{0} {1} is {2}", map, what, actual));
}

const ScriptCommand ExpectEventMapCommand{
    "expect-event-map", "large-ft|diner|food-court active|level|reward-level|won:NAME|lost:NAME VALUE", ExpectEventMap};

}  // namespace
