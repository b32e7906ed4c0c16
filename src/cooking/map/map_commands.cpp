#include "base/format.h"
#include "cooking/map/level_locks.h"
#include "cooking/map/map_starter.h"
#include "cooking/map/world/billboard_extra_content.h"
#include "cooking/state/campaign/controller_progress.h"
#include "engine/driver/script.h"
#include "engine/scene/component_lookup.h"

namespace {

/// The state of a locker of the open map's road, by its place on the road, or the locker last opened of the
/// furthest town: `expect-locker 3 ReadyToOpen`, `expect-locker last-opened 2`. An event map's road, which has no
/// such lockers, is asked for the crates of its checkpoint of that number.
void ExpectLocker(Script& script) {
  const std::string what = script.Text(0);
  if (what == "last-opened") {
    const int last = Controller_Progress::Instance()->LastOpenedRoadLocker();
    if (last != static_cast<int>(script.Number(1))) script.Fail(Format("the last opened locker is {0}", last));
    return;
  }
  const Ref<MapStarter>& starter = MapStarter::Instance();
  if (!starter) script.Fail("no map is open");
  const auto& lockers = starter->LevelsLock().Lockers();
  const auto index = static_cast<size_t>(script.Number(0));
  if (lockers.empty()) {
    for (const Ref<Billboard_Extra_Content>& crates : FindComponents<Billboard_Extra_Content>(Inactive::Include)) {
      if (crates->Index != static_cast<int>(index)) continue;
      if (EnumName(crates->LockState()) != script.Text(1))
        script.Fail(Format("checkpoint {0} is {1}", index, EnumName(crates->LockState())));
      return;
    }
    script.Fail(Format("no crates stand at checkpoint {0}", index));
  }
  if (index >= lockers.size()) script.Fail(Format("the road has {0} lockers", lockers.size()));
  const RoadLockerState state = lockers[index]->LockState();
  if (EnumName(state) != script.Text(1)) script.Fail(Format("locker {0} is {1}", index, EnumName(state)));
}

const ScriptCommand ExpectLockerCommand{"expect-locker", "INDEX|last-opened STATE|INDEX", ExpectLocker};

}  // namespace
