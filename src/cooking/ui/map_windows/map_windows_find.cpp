#include "base/unbuilt.h"
#include "cooking/ui/map_windows/map_windows.h"

namespace Map_Windows {

std::vector<LevelId> BillboardLevels(int) {
  UNBUILT("cooking map scenes: the levels behind a billboard");
  return {};
}

void FindBillboardLevels(int, int) { UNBUILT("cooking map scenes: centre on a billboard's levels"); }

void FindLevelAfter(const LevelId&) { UNBUILT("cooking map scenes: the level nodes and their lockers"); }

RegionId ReadyToCongratsRegion() {
  UNBUILT("cooking map scenes: a restaurant whose keys are all won");
  return {};
}

}  // namespace Map_Windows
