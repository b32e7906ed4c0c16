#include "debug/cheats.h"

#include "base/singleton.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/config/level_info.h"
#include "cooking/state/core/configs.h"
#include "cooking/tutorials/tutorial_skipper.h"

namespace Cheats {

bool IsEnabled() { return Configs::Current().EnableDebugGUI; }

void TryCompleteLevel(const LevelId& level) {
  if (!IsEnabled()) return;
  const LevelInfo* info = Controller_City::Instance()->GetLevel(level);
  if (!info) return;
  Controller_Progress& progress = *Controller_Progress::Instance();
  for (size_t tier = progress.GetLevelMaxSubLevel(level); tier < info->SubLevels.size(); ++tier)
    progress.ApplyFinishLevel(level, {}, true, false, 0, 0, false);
}

void TryGoToBillboard(const LevelId& level) {
  if (!IsEnabled()) return;
  const Controller_City& cities = *Controller_City::Instance();
  for (const LevelInfo* info = cities.FirstLevel(); info && info->Id.IsLessOrEquals(level);
       info = cities.GetNextLevel(info->Id, true, true))
    TryCompleteLevel(info->Id);
  if (SkipTutorialsOnLevelCheat()) Skiper::SkipTutorialsToLevel(level);
}

bool& SkipTutorialsOnLevelCheat() {
  struct Switch {
    bool IsOn = false;
  };
  return Global<Switch>().IsOn;
}

}  // namespace Cheats
