/*
 * Finds levels on the loaded map for the map's windows and moves the camera to them. Lookups go
 * through MapStarter and may find nothing, in which case the list is empty or the camera stays
 * put.
 */
#include <algorithm>

#include "cooking/map/level.h"
#include "cooking/map/map_centering.h"
#include "cooking/map/map_starter.h"
#include "cooking/map/world/billboard.h"
#include "cooking/map/world/cafe.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/ui/map_windows/map_windows.h"
#include "engine/scene/scene_object.h"

namespace Map_Windows {

namespace {

using Reasons = Map_Centering::Reasons;

// Distance is measured from the position of `from`; if no nearest level is found, the camera does
// not move.
void CenterOnNearest(const Level& from, const std::vector<Ref<Level>>& levels) {
  if (const Ref<Level> nearest = Level::GetNearestLevel(from.GetTransform().Position(), levels))
    Map_Centering::CenterToLevel(nearest->GetLevelId(), Reasons::Replay, false);
}

}  // namespace

std::vector<LevelId> BillboardLevels(int billboardIndex) {
  std::vector<LevelId> levels;
  if (const Ref<Billboard> billboard = MapStarter::FindBillboardByIndex(billboardIndex)) {
    for (const Ref<Level>& level : billboard->Levels) {
      if (level) levels.push_back(level->GetLevelId());
    }
  }
  return levels;
}

void FindBillboardLevels(int billboardIndex, int subLevel) {
  const Ref<Billboard> billboard = MapStarter::FindBillboardByIndex(billboardIndex);
  if (!billboard) return;
  // The test also protects the index: on an empty list the unsigned size() - 1 would wrap around.
  // Four levels give index 1, five give index 2.
  if (!billboard->Levels.empty()) {
    // Of an even number, the first of the middle two.
    const Ref<Level>& middle = billboard->Levels[(billboard->Levels.size() - 1) / 2];
    if (middle) Map_Centering::CenterToLevel(middle->GetLevelId(), Reasons::Replay, false);
  }
  billboard->TryShowJumpAnimForLevels(subLevel);
}

// Tries four goals in order and stops at the first that applies: the nearest replayable level, the
// furthest level behind an opened locker, the nearest available level, then a locker ready to
// open. If `finished` is not on the map, the two nearest-level steps are skipped.
void FindLevelAfter(const LevelId& finished) {
  std::vector<Ref<Level>> available, replayable;
  Level::FindAccessibleLevels(available, replayable);
  const Ref<Level> node = MapStarter::FindLevelById(finished);
  if (node && !replayable.empty()) return CenterOnNearest(*node, replayable);
  // A furthest level that has neither a billboard nor a cafe on this map is behind no locker: neither open nor
  // waiting to be opened.
  const LevelId& furthest = Controller_Progress::Instance()->MaxLevelId();
  Ref<Locker_Levels_Road> locker;
  // A locker is looked up only when the furthest level is in the finished level's city; a
  // billboard takes precedence over a cafe.
  if (furthest.RegionId().CityName() == finished.RegionId().CityName()) {
    if (const Ref<Billboard> billboard = MapStarter::FindBillboardForLevel(furthest)) {
      locker = billboard.Get();
    } else if (const Ref<Cafe> cafe = MapStarter::FindCafeForLevel(furthest)) {
      locker = cafe.Get();
    }
  }
  if (locker && locker->LockState() == RoadLockerState::Opened)
    return Map_Centering::CenterToLevel(furthest, Reasons::LastLevel, false);
  if (node && !available.empty()) return CenterOnNearest(*node, available);
  // The goal here is the locker itself rather than a level, so the camera is given its x position.
  if (locker && locker->LockState() == RoadLockerState::ReadyToOpen)
    Map_Centering::CenterToTrans(locker->GetTransform().Position().x, Reasons::Billboard, false);
}

RegionId ReadyToCongratsRegion() { return Cafe::FindReadyToCongratsCafe(); }

}  // namespace Map_Windows
