/*
 * Keeps, for each region, a list of finished levels that are offered for replay. Lists are filled
 * after loading and on progress steps, but only where a region's list is empty, so a choice stands
 * until its levels are won. ApplyFinishLevel takes a won level off, and an emptied region gets new
 * picks at the next refill.
 */
#include "cooking/state/campaign/controller_replay.h"

#include <algorithm>

#include "base/strings.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/campaign/region_elements.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "events/level_events.h"
#include "events/progress_events.h"
#include "framework/text/parsing.h"
#include "utils/cooking/rand_utils.h"

namespace {

bool IsAllSubLevelsPassed(const LevelId& levelId) {
  const LevelInfo* level = Controller_City::Instance()->GetLevel(levelId);
  return level && Controller_Progress::Instance()->GetLevelMaxSubLevel(levelId) >= level->SubLevelsCount();
}

}  // namespace

REGISTER_STATE_CONTROLLER(Controller_Replay);

void Controller_Replay::PostInit() { Listen(&Controller_Replay::OnProgressStepChanged); }

void Controller_Replay::Load(XmlNode node) {
  for (const auto& [region, text] : RegionElements::Load(node, "levels")) {
    OrderedSet<LevelId>& levels = _levels.Add(region, {});
    for (const std::string_view piece : Strings::SplitViews(text, ',')) {
      // The text 3,7, gives levels 3 and 7; a piece that is no number is skipped.
      if (const std::optional<int> index = TrySafeParseToInt(piece)) levels.Add({region, *index});
    }
  }
}

void Controller_Replay::Save(XmlNode node) {
  OrderedMap<RegionId, std::string> texts;
  for (const auto& [region, levels] : _levels) {
    // A region whose list is empty adds no text, so it comes back without picks and can be filled
    // again after loading.
    for (const LevelId& level : levels) texts[region] += std::to_string(level.LevelIndex()) + ",";
  }
  RegionElements::Save(node, "levels", texts);
}

void Controller_Replay::TryGenerateLevels() {
  for (const CityInfo* city : Controller_City::Instance()->GetPlayableCities()) {
    const bool isOpened = Controller_Progress::Instance()->IsCityOpened(city->Name);
    for (const RegionInfo& region : city->Regions) {
      if (_levels[region.Id].empty() && isOpened) GenerateLevels(region);
    }
  }
}

void Controller_Replay::GenerateLevels(const RegionInfo& region) {
  // A region that no longer reaches the threshold keeps no old choice.
  _levels[region.Id].Clear();
  std::vector<LevelId> finished;
  for (const LevelInfo& level : region.Levels) {
    if (IsAllSubLevelsPassed(level.Id)) finished.push_back(level.Id);
  }
  const ReplayInfo& rules = Controller_Defs::Instance()->ReplayInfo();
  if (rules.EveryCompleteLevels <= 0) return;
  // One replay for each full EveryCompleteLevels: 17 finished at 5 each make 3, cut to 2 if
  // MaxRandLevels is 2, while 4 finished make none.
  const int count = std::min(static_cast<int>(finished.size()) / rules.EveryCompleteLevels, rules.MaxRandLevels);
  if (count < 1) return;
  RandUtils::ShuffleList(finished);
  // Taking the front of the shuffled list gives random picks with no level twice.
  for (int i = 0; i < count; ++i) _levels[region.Id].Add(finished[i]);
  Owner->Save();
  EventManager::Fire(Replay_StateChanged{region.Id, true});
}

bool Controller_Replay::IsReplayableLevel(const LevelId& levelId) const {
  if (levelId.IsBranchLevel() || levelId.IsDinerLevel()) return false;
  // Asked first: the renovation's regions share their ids with the town's, whose lists would hide the shift.
  if (levelId.IsExtraContentLevel()) return levelId == Controller_Extra_Content_Event::Instance()->ExtraShiftLevel();
  const OrderedSet<LevelId>* levels = _levels.Find(levelId.RegionId());
  return levels && levels->Contains(levelId);
}

bool Controller_Replay::IsUnreadyLevel(const LevelId& levelId) const {
  return levelId.IsNormalLevel() && IsAllSubLevelsPassed(levelId) && !IsReplayableLevel(levelId);
}

void Controller_Replay::ApplyFinishLevel(const LevelId& levelId, bool win) {
  if (!win || !IsReplayableLevel(levelId) || !IsAllSubLevelsPassed(levelId)) return;
  OrderedSet<LevelId>* levels = _levels.Find(levelId.RegionId());
  // The event goes out only if the level was really on the list.
  if (levels && levels->Remove(levelId)) EventManager::Fire(Replay_StateChanged{levelId.RegionId(), false});
}

// Leaves the city's lists empty but in place, so the next TryGenerateLevels can pick anew.
void Controller_Replay::ClearLevels(const std::string& cityName) {
  for (auto& [region, levels] : _levels) {
    if (region.CityName() == cityName) levels.Clear();
  }
  Owner->Save();
}

void Controller_Replay::OnProgressStepChanged(const Progress_StepChanged&) {
  // In cheat mode a progress step refills nothing, so lists emptied by ClearLevels stay empty for
  // the time being.
  if (Owner && !Owner->IsCheatMode()) TryGenerateLevels();
}
