/*
 * Splits a city's road into stretches, each held by a cafe or a billboard, and shows a stretch's
 * level nodes only while its holder is opened. Controller_Levels_Lock::Init gathers the nodes,
 * deals them to the lockers, sorts the lockers by road order and gives each a state that depends
 * on the one before it. SetLockState announces each state through Map_RoadLockerStateChange; road
 * pieces use that event to appear, and the controller uses it to save a newly opened road. A
 * locker's place in the sorted list is the number that the progress keeps.
 */
#include "cooking/map/level_locks.h"

#include <algorithm>
#include <climits>

#include "base/fields.h"
#include "cooking/map/cheats.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/level.h"
#include "cooking/map/world/billboard.h"
#include "cooking/map/world/cafe.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/game_state.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/ui/animation/helper_tween.h"
#include "cooking/ui/common_windows/small_windows.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_streams.h"
#include "events/map_events.h"
#include "events/progress_events.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(Road_Activateble_From_Level);
REGISTER_COMPONENT(Helper_Road_Locker);

namespace {

constexpr int CheatTaps = 5;

const std::string& CurCity() { return Controller_Map::Instance()->CurCityName(); }

/// Lockers without levels go last: they have no place on the road to be ordered by.
int FirstLevelIndex(const Locker_Levels_Road& locker) {
  int first = INT_MAX;
  for (const Ref<Level>& level : locker.Levels) {
    if (level) first = std::min(first, level->GetLevelId().GlobalIndex());
  }
  return first;
}

}  // namespace

void Locker_Levels_Road::Describe(Fields& f) { f("Levels", Levels); }

// Both state fields change and the nodes are switched before the event and the hook run, so a
// listener that calls LockState() already reads the new value. Setting Opened twice leaves
// PrevState() at Opened as well.
void Locker_Levels_Road::SetLockState(State state) {
  _prevState = std::exchange(_state, state);
  for (const Ref<Level>& level : Levels) {
    if (level) level->GetObject().SetActive(state == State::Opened);
  }
  EventManager::Fire(Map_RoadLockerStateChange{this, state});
  OnStateChanged();
}

// Sorts a copy, so the order of Level::Instances() stays untouched. Without a current city the ids
// are compared directly and CachedGlobalIndex is not written; with one, the index is stored first
// so that the sort only reads a field.
std::vector<Ref<Level>> Controller_Levels_Lock::GetLevels() {
  std::vector<Ref<Level>> levels = Level::Instances();
  if (CurCity().empty()) {
    std::ranges::stable_sort(levels, [](const Ref<Level>& a, const Ref<Level>& b) {
      return LevelId::Compare(a->GetLevelId(), b->GetLevelId()) < 0;
    });
    return levels;
  }
  for (const Ref<Level>& level : levels) level->CachedGlobalIndex = level->GetLevelId().GlobalIndex();
  std::ranges::stable_sort(levels, {}, [](const Ref<Level>& level) { return level->CachedGlobalIndex; });
  return levels;
}

std::vector<Ref<Billboard>> Controller_Levels_Lock::GetBillboards() {
  std::vector<Ref<Billboard>> billboards = Billboard::Instances();
  std::ranges::stable_sort(billboards, {}, [](const Ref<Billboard>& billboard) { return billboard->Index; });
  return billboards;
}

std::vector<Ref<Cafe>> Controller_Levels_Lock::GetCafes() {
  std::vector<Ref<Cafe>> cafes = Cafe::Instances();
  std::ranges::stable_sort(cafes, {}, [](const Ref<Cafe>& cafe) { return cafe->RegionIndex; });
  return cafes;
}

// Yields the empty id when the city has no record for this billboard's index.
LevelId Controller_Levels_Lock::GetBillboardLevel(const Billboard& billboard) {
  const Controller_City& cities = *Controller_City::Instance();
  const BillboardInfo* info = cities.GetBillboard(CurCity(), billboard.Index);
  if (!info) {
    Log::TraceErrorFormat(Tag_Cooking_Log::CityMap, "GetBillboardLevel: no billboard for ('{0}', {1})", CurCity(),
                          billboard.Index);
    return LevelId::Empty();
  }
  // CityLevelIdx counts from the city's first level: if that level has global index 40 and
  // CityLevelIdx is 7, the billboard stands at global index 47.
  return LevelId::FromGlobalIndex(LevelId(CurCity(), 0, 0).GlobalIndex() + info->CityLevelIdx);
}

// Needs levels and billboards in road order and each billboard's Level already set; a billboard
// without a Level takes part in no region and is dealt nothing. Nodes are appended to whatever a
// locker's Levels already holds.
void Controller_Levels_Lock::SetupLevelsLockers(const std::vector<Ref<Level>>& levels,
                                                const std::vector<Ref<Billboard>>& billboards,
                                                const std::vector<Ref<Cafe>>& cafes) {
  if (CurCity().empty()) return;
  const CityInfo* city = Controller_City::Instance()->GetCityByName(CurCity());
  if (!city)
    return Log::TraceErrorFormat(Tag_Cooking_Log::CityMap, "SetupLevelsLockers: invalid city: '{0}'", CurCity());
  for (const RegionInfo& region : city->Regions) {
    std::vector<Ref<Level>> regionLevels;
    std::ranges::copy_if(levels, std::back_inserter(regionLevels),
                         [&](const Ref<Level>& level) { return level->GetRegionId() == region.Id; });
    std::vector<Ref<Billboard>> regionBillboards;
    std::ranges::copy_if(billboards, std::back_inserter(regionBillboards), [&](const Ref<Billboard>& billboard) {
      return billboard->Level && billboard->Level->GetRegionId() == region.Id;
    });
    const auto cafe =
        std::ranges::find_if(cafes, [&](const Ref<Cafe>& c) { return c->RegionIndex == region.Id.RegionIndex(); });
    int counter = -1;
    // The counter is -1 while nodes go to the cafe, then the index of the billboard that receives
    // them. With levels 0 to 5 and billboards at 2 and 4, the cafe gets 0, 1, 2, the first
    // billboard 3, 4 and the second 5. In a region without a cafe, the nodes up to the first
    // billboard belong to no locker.
    for (const Ref<Level>& level : regionLevels) {
      if (counter < 0) {
        if (cafe != cafes.end()) (*cafe)->Levels.push_back(level);
      } else {
        regionBillboards[counter]->Levels.push_back(level);
      }
      // The test comes after the node is dealt, so a billboard's own level stays with the locker
      // before it. The size check also keeps the counter a valid index for the next round.
      const size_t next = counter + 1;
      if (next < regionBillboards.size() && regionBillboards[next]->Level == level) ++counter;
    }
  }
}

// Runs after the levels are dealt, because the sort key is each locker's lowest level index. The
// progress stores a position in this list, so another sort order would make a saved number point
// to a different road.
std::vector<Ref<Locker_Levels_Road>> Controller_Levels_Lock::MergeLockers(const std::vector<Ref<Billboard>>& billboards,
                                                                          const std::vector<Ref<Cafe>>& cafes) {
  std::vector<Ref<Locker_Levels_Road>> lockers;
  for (const Ref<Billboard>& billboard : billboards) lockers.emplace_back(billboard.Get());
  for (const Ref<Cafe>& cafe : cafes) lockers.emplace_back(cafe.Get());
  std::ranges::stable_sort(lockers, {}, [](const Ref<Locker_Levels_Road>& locker) { return FirstLevelIndex(*locker); });
  return lockers;
}

// Outside the city named by MaxCityName every locker counts as opened. Inside it the saved number
// is inclusive: 2 opens lockers 0, 1 and 2.
bool Controller_Levels_Lock::IsOpenedLocker(int lockerIndex) {
  const Controller_Progress& progress = *Controller_Progress::Instance();
  return CurCity() != progress.MaxCityName() || progress.LastOpenedRoadLocker() >= lockerIndex;
}

// One level without its recommendation is enough to hold the road. A locker with no levels is not
// locked.
bool Controller_Levels_Lock::IsLockedLocker(const Locker_Levels_Road& locker) {
  return std::ranges::any_of(locker.Levels, [](const Ref<Level>& level) {
    return level && !Controller_Progress::Instance()->HasRecommendationForLevel(level->GetLevelId());
  });
}

// The first locker is always open; each later one follows from its predecessor. With
// LastOpenedRoadLocker at 1 in the MaxCityName city, lockers 0 and 1 are Opened. If every level of
// locker 1 has its recommendation, 2 is ReadyToOpen, 3 Available and 4 Closed; otherwise 2 is
// Available and 3 Closed.
RoadLockerState Controller_Levels_Lock::GetNewState(int lockerIndex, const Locker_Levels_Road* prev) {
  if (!prev) return RoadLockerState::Opened;
  switch (prev->LockState()) {
    case RoadLockerState::Opened:
      if (IsOpenedLocker(lockerIndex)) return RoadLockerState::Opened;
      return IsLockedLocker(*prev) ? RoadLockerState::Available : RoadLockerState::ReadyToOpen;
    case RoadLockerState::ReadyToOpen: return RoadLockerState::Available;
    default: return RoadLockerState::Closed;
  }
}

Ref<Locker_Levels_Road> Controller_Levels_Lock::GetLevelLocker(const std::vector<Ref<Locker_Levels_Road>>& lockers,
                                                               const LevelId& level) {
  for (const Ref<Locker_Levels_Road>& locker : lockers) {
    if (std::ranges::any_of(locker->Levels,
                            [&](const Ref<Level>& node) { return node && node->GetLevelId() == level; }))
      return locker;
  }
  return {};
}

// The order of steps matters: dealing reads billboard->Level, merging sorts by the dealt levels,
// and the states and the animation work on the merged list.
void Controller_Levels_Lock::Init() {
  const std::vector<Ref<Level>> levels = GetLevels();
  const std::vector<Ref<Billboard>> billboards = GetBillboards();
  const std::vector<Ref<Cafe>> cafes = GetCafes();
  for (const Ref<Billboard>& billboard : billboards) {
    const LevelId id = GetBillboardLevel(*billboard);
    const auto node = std::ranges::find_if(levels, [&](const Ref<Level>& level) { return level->GetLevelId() == id; });
    billboard->Level = node != levels.end() ? *node : Ref<Level>();
  }
  SetupLevelsLockers(levels, billboards, cafes);
  _lockers = MergeLockers(billboards, cafes);
  SetRoadLockerStates();
  ShowRecommendationAnimation(levels);
}

// Goes front to back because GetNewState reads the state just given to the previous locker. At
// most one locker per pass can become ReadyToOpen, so a single subscription is enough to track it.
void Controller_Levels_Lock::SetRoadLockerStates() {
  for (size_t i = 0; i < _lockers.size(); ++i) {
    const RoadLockerState state = GetNewState(static_cast<int>(i), i > 0 ? _lockers[i - 1].Get() : nullptr);
    _lockers[i]->SetLockState(state);
    if (state == RoadLockerState::ReadyToOpen) TrackOpenedState(static_cast<int>(i), _lockers[i]);
  }
}

// Drops the earlier subscription first, so only one locker is watched at a time. The index and the
// locker are captured by value, as the handler runs later, when something sets that locker to
// Opened.
void Controller_Levels_Lock::TrackOpenedState(int lockerIndex, const Ref<Locker_Levels_Road>& locker) {
  DeInit();
  _lockHandler = EventManager::Subscribe<Map_RoadLockerStateChange>(
      this, [lockerIndex, locker](const Map_RoadLockerStateChange& e) {
        if (e.Locker != locker || e.State != RoadLockerState::Opened) return;
        Controller_Progress::Instance()->SetLastOpenedRoadLocker(lockerIndex);
        // An opened road is progress: kept at once, as a won level is.
        if (GameState::Instance()) GameState::Instance()->Save();
      });
}

void Controller_Levels_Lock::DeInit() {
  if (_lockHandler) EventManager::Unsubscribe<Map_RoadLockerStateChange>(*std::exchange(_lockHandler, std::nullopt));
}

// Available passes as well as Opened, while ReadyToOpen and Closed do not. A level that belongs to
// no locker gives false.
bool Controller_Levels_Lock::IsLevelBillboardOpened(const LevelId& level) const {
  const Ref<Locker_Levels_Road> locker = GetLevelLocker(_lockers, level);
  return locker &&
         (locker->LockState() == RoadLockerState::Opened || locker->LockState() == RoadLockerState::Available);
}

// Picks the first node in the given order that shows its card, and passes true for ignoreMaxLevel
// when that node lies in another locker than the player's furthest level. Nothing plays if that
// furthest level has no locker here.
void Controller_Levels_Lock::ShowRecommendationAnimation(const std::vector<Ref<Level>>& levels) {
  const Ref<Locker_Levels_Road> maxLocker = GetLevelLocker(_lockers, Controller_Progress::Instance()->MaxLevelId());
  const auto card = std::ranges::find_if(levels, [](const Ref<Level>& level) { return level->RecomCardShown(); });
  if (!maxLocker || card == levels.end()) return;
  (*card)->TryShowRecomAnimation(GetLevelLocker(_lockers, (*card)->GetLevelId()) != maxLocker);
}

void Road_Activateble_From_Level::Describe(Fields& f) {
  f("LockerShow", _lockerShow);
  f("ShowWaitTime", _showWaitTime);
}

void Road_Activateble_From_Level::OnStart() {
  if (!_lockerShow)
    return Log::TraceError(Tag_Cooking_Log::CityMap,
                           "Road_Activateble_From_Level. Wrong description! LockerShow is null.");
  _started = true;
  Apply(0);
  // The subscription lasts until OnDestroy rather than OnDisable, so a piece that Apply has hidden
  // still hears its locker open. _started keeps OnDestroy from unsubscribing when there was no
  // locker.
  EventManager::Subscribe(this, &Road_Activateble_From_Level::OnLockerChange);
}

void Road_Activateble_From_Level::OnDisable() { _seq = Helper_Tween::ResetSequence(_seq); }

void Road_Activateble_From_Level::OnDestroy() {
  if (_started) EventManager::Unsubscribe(this, &Road_Activateble_From_Level::OnLockerChange);
}

void Road_Activateble_From_Level::OnLockerChange(const Map_RoadLockerStateChange& e) {
  if (e.Locker == _lockerShow) Apply(_showWaitTime);
}

// Grows the piece only when it goes from hidden to shown; one that was already active keeps its
// scale. It starts at zero size, so with the default wait of 2 it stays invisible for two seconds
// and reaches full size at 2.5.
void Road_Activateble_From_Level::Apply(float wait) {
  const bool visible = _lockerShow->LockState() == RoadLockerState::Opened;
  const bool wasActive = GetObject().IsActiveSelf();
  GetObject().SetActive(visible);
  if (!visible || wasActive) return;
  GetTransform().SetLocalScale(Vector3{0, 0, 1});
  _seq = Helper_Tween::ReplaceSequence(this, _seq)
             .AppendInterval(wait)
             .Append(Tween::Scale(GetTransform(), 1.f, 0.5f).SetEase(Ease::InOutQuint));
}

void Helper_Road_Locker::OnWake() {
  // Players never meet it: without the gate the key takes no taps.
  if (!Cheats::IsEnabled()) return;
  Streams::PointerClicks(GetObject()).Subscribe(this, &Helper_Road_Locker::OnClick);
}

void Helper_Road_Locker::OnClick() {
  // The count restarts on the fifth tap before the other conditions are checked, so a refused
  // attempt takes five more taps. The map restarts last, after the progress has been moved.
  if (++_cheatCount < CheatTaps) return;
  _cheatCount = 0;
  IMapHandler* map = MapHandler::Active();
  const Ref<Window_Question> window = GetComponentInParent<Window_Question>();
  if (!Cheats::IsEnabled() || !map || map->IsCustomMap() || !window) return;
  Cheats::TryGoToBillboard(window->ShownLevel);
  EventManager::Fire(Cheats_ProgressCheat{});
  map->ForceRestartCurrentMap();
}
