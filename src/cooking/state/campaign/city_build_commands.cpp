// Script commands that check a renovating town's saved record.

#include <algorithm>

#include "base/format.h"
#include "cooking/map/building/build_slot.h"
#include "cooking/state/campaign/controller_map_build.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/economy/controller_balance.h"
#include "engine/driver/script.h"
#include "engine/scene/component_lookup.h"

namespace {

/// `points:CITY` the bricks in hand; `keys:CITY` its keys won; and in the town last entered, `slot:SLOT` the item
/// that a slot shows and `region:NAME` 1 while the map shows that build region open.
void ExpectCityBuild(Script& script) {
  Controller_Map_Build& build = *Controller_Map_Build::Instance();
  const std::string what = script.Text(0), expected = script.Text(1);
  std::string actual;
  if (what.starts_with("points:")) {
    actual = std::to_string(Controller_Balance::Instance()->GetBuildPoints(what.substr(7)));
  } else if (what.starts_with("keys:")) {
    actual = std::to_string(Controller_Progress::Instance()->GetRecommendationCountForCity(what.substr(5)));
  } else if (what.starts_with("slot:")) {
    Controller_Map_Build::MapState* state = build.GetCurCityMapState();
    if (!state) return script.Fail("the town on screen has no renovation");
    actual = state->Upgrades.GetOr(what.substr(5));
  } else if (what.starts_with("region:")) {
    // What the map's region shows, not the table: the table also keeps the marks of a town with few keys.
    const std::string name = what.substr(7);
    const auto regions = FindComponents<Region_Build>();
    const auto found = std::ranges::find(regions, name, [](const Ref<Region_Build>& region) { return region->Name; });
    if (found == regions.end()) return script.Fail("no build region on screen named " + name);
    actual = (*found)->IsUnlocked ? "1" : "0";
  } else {
    return script.Fail("no such value: " + what);
  }
  if (actual != expected) script.Fail(Format("{0} is {1}", what, actual));
}

const ScriptCommand ExpectCityBuildCommand{"expect-city-build", "points:CITY|keys:CITY|slot:SLOT|region:NAME VALUE",
                                           ExpectCityBuild};

}  // namespace
