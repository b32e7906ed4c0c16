// Testers' script commands for what the region list hears while it shows or hides: a booster that turns endless, and
// a list put away as it is, without the rebuild that each of the popup's own tabs does. Both act only behind the
// debug gate.

#include "base/format.h"
#include "cooking/map/cheats.h"
#include "cooking/state/economy/controller_boosters.h"
#include "engine/driver/script.h"
#include "engine/scene/component_lookup.h"
#include "engine/scene/scene_object.h"
#include "lobby/ui/level/regional_level.h"

namespace {

void RequireGate(Script& script) {
  if (!Cheats::IsEnabled()) script.Fail("the debug gate is closed");
}

/// `endless-booster ChefHelping 30`: that many minutes of endless use, as a reward would grant them.
void EndlessBooster(Script& script) {
  RequireGate(script);
  const auto booster = ParseEnum<BoosterName>(script.Text(0));
  if (!booster) script.Fail(Format("no booster is called '{0}'", script.Text(0)));
  const Ref<Controller_Boosters>& boosters = Controller_Boosters::Instance();
  if (!boosters) script.Fail("the boosters are not loaded");
  if (!Controller_Boosters::CanUseEndless(*booster)) script.Fail(Format("{0} cannot be endless", script.Text(0)));
  boosters->ApplyEndless(*booster, static_cast<int>(script.Number(1)));
  if (!boosters->IsBoosterEndless(*booster)) script.Fail(Format("{0} did not turn endless", script.Text(0)));
}

/// `region-list hide`, `region-list show`: switches the levels tab off and on again and leaves all it shows alone.
void RegionList(Script& script) {
  RequireGate(script);
  const std::string& what = script.Text(0);
  if (what != "hide" && what != "show") script.Fail("hide or show");
  const std::vector<Ref<RegionalLevel>> lists = FindComponents<RegionalLevel>(Inactive::Include);
  if (lists.empty()) script.Fail("no region list is open");
  lists.front()->GetObject().SetActive(what == "show");
}

const ScriptCommand EndlessBoosterCommand{"endless-booster", "NAME MINUTES", EndlessBooster};
const ScriptCommand RegionListCommand{"region-list", "hide|show", RegionList};

}  // namespace
