// Script commands that check the renovation's saved record.

#include "base/format.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "engine/driver/script.h"

namespace {

/// `active` is 1 or 0; `points` the bricks in hand; `progress` the bricks laid; `reward-level` the last step granted;
/// `slot:NAME` the item that a slot shows; `branch-waits:NAME` 1 while a finished side road's prize is unpaid;
/// `branch-progress:NAME` the levels of a side road won.
void ExpectRenovation(Script& script) {
  Controller_Extra_Content_Event& event = *Controller_Extra_Content_Event::Instance();
  const std::string what = script.Text(0), expected = script.Text(1);
  std::string actual;
  if (what == "active") {
    actual = event.IsEventActive() ? "1" : "0";
  } else if (what == "points") {
    actual = std::to_string(Controller_Balance::Instance()->ExtraLevelPoints());
  } else if (what == "progress") {
    actual = std::to_string(event.MapMeta().Progress);
  } else if (what == "reward-level") {
    actual = std::to_string(event.GetLastRewardLevel());
  } else if (what.starts_with("slot:")) {
    actual = event.MapMeta().Upgrades.GetOr(what.substr(5));
  } else if (what.starts_with("branch-waits:") || what.starts_with("branch-progress:")) {
    const std::string name = what.substr(what.find(':') + 1);
    const RoadBranch* branch = event.GetRoadBranch(name);
    if (!branch) return script.Fail("no such side road: " + name);
    actual = what.starts_with("branch-waits:") ? (branch->RewardWaitForCollect() ? "1" : "0")
                                               : std::to_string(branch->CurrentLevelIndex());
  } else {
    return script.Fail("no such value: " + what);
  }
  if (actual != expected) script.Fail(Format("{0} is {1}", what, actual));
}

const ScriptCommand ExpectRenovationCommand{
    "expect-renovation", "active|points|progress|reward-level|slot:NAME|branch-waits:NAME|branch-progress:NAME VALUE",
    ExpectRenovation};

}  // namespace
