/*
 * Works out how far the player has come and what is open. The stored facts are the furthest level,
 * the sub-levels won per level, the rewards of regions and billboards, and a few flags; keys,
 * completed cities and open levels are computed from them when asked. UnlockedMaxLevel and the
 * last locker level are kept results, so a change to their inputs must be followed by
 * UpdateUnlockedMaxLevel or SetupLastLockerLevelId. PostLoad repairs older saves first, and only
 * then listens to the road lockers.
 */
#include "cooking/state/campaign/controller_progress.h"

#include <algorithm>

#include "base/format.h"
#include "base/strings.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_grind.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/ui/window_events/entry_windows.h"
#include "cooking/ui/window_events/event_city_postcard_window.h"
#include "cooking/ui/window_events/event_continue_window.h"
#include "cooking/ui/window_events/event_rating_window.h"
#include "cooking/ui/window_events/helper_window.h"
#include "cooking/ui/window_events/lobby_state.h"
#include "events/map_events.h"
#include "events/progress_events.h"
#include "events/social_events.h"
#include "framework/collections.h"
#include "framework/log/log.h"

namespace {

const Controller_City& Cities() { return *Controller_City::Instance(); }

bool CanHaveState(const LevelId& levelId) {
  return Cities().HasLevel(levelId) || Controller_Grind::Instance()->HasGrindLevel(levelId.RegionId());
}

/// The index, within its region, of the first level after the last billboard before this one; 0 without a billboard.
int FindSectionStart(const LevelId& levelId) {
  const RegionInfo* region = Cities().GetRegion(levelId.RegionId());
  if (!region || region->Levels.empty()) return 0;
  const int regionStart = region->Levels.front().Id.CityIndex(), position = levelId.CityIndex();
  int start = 0;
  for (const BillboardInfo& billboard : region->Billboards) {
    // A billboard on the level itself does not count, and the last match wins, so the list must
    // run in ascending order. In a region that starts at city index 20 with billboards at 24 and
    // 29, level 27 gives 24 - 20 + 1 = 5.
    if (billboard.CityLevelIdx < position) start = billboard.CityLevelIdx - regionStart + 1;
  }
  return std::max(start, 0);
}

std::string BillboardKey(std::string_view cityName, int index) { return Format("{0} {1}", cityName, index); }

// A billboard has one record, under its index in the city: the map's last grade seen, with this added once the
// lobby's star for it has paid. A grade is at most a few, so the two never mix.
constexpr int StarPaid = 100;

// The limit is one below StarPaid because a star can be paid before any grade is seen: -1 + 100 =
// 99, which GradeOf turns back into -1. A record of 102 is grade 2, paid.
bool IsStarPaid(int record) { return record >= StarPaid - 1; }
int GradeOf(int record) { return IsStarPaid(record) ? record - StarPaid : record; }

/// The billboard's index in its city, from the level where it stands; -1 when none stands there.
int BillboardIndexAt(std::string_view cityName, int cityLevelIdx) {
  const std::vector<BillboardInfo> billboards = Cities().GetAllCityBillboards(cityName);
  const auto at = std::ranges::find(billboards, cityLevelIdx, &BillboardInfo::CityLevelIdx);
  return at == billboards.end() ? -1 : static_cast<int>(at - billboards.begin());
}

void AddMapEntryWindows() {
  for (const EntryWindows::Make make : EntryWindows::Registered()) Helper_Window::AddWindowEvent(make());
  Helper_Window::AddWindowEvent(MakeRef<Event_Continue_Window>());
  Helper_Window::AddWindowEvent(MakeRef<Event_Rating_Window>());
  // A later town greets the player once, as its map first opens.
  Helper_Window::AddWindowEvent(MakeRef<Event_City_Postcard_Window>());
}

}  // namespace

REGISTER_STATE_CONTROLLER(Controller_Progress);

void Controller_Progress::PostLoad() {
  Listen(&Controller_Progress::OnLoggedInChange);
  // That is also the index of a level that does not exist.
  if (_state.UnlockedMaxLevel.GlobalIndex() == 0) UpdateUnlockedMaxLevel();
  CheckMaxLevel();
  CheckEndOfContentPlayer();
  MergeStarRecordsByLevel();
  Listen(&Controller_Progress::OnRoadLockerStateChange);
  AddMapEntryWindows();
}

void Controller_Progress::SetFirstCityCompleted(bool completed) {
  // IsCityOpened reads this flag, so the unlocked level is worked out again. Saving is left to the
  // caller.
  _state.FirstCityCompleted = completed;
  UpdateUnlockedMaxLevel();
}

void Controller_Progress::SetLastCityCompleted(bool completed) {
  _state.LastCityCompleted = completed;
  UpdateUnlockedMaxLevel();
}

void Controller_Progress::SetIsLoginAppear(bool appeared) {
  _state.LoginAppear = appeared;
  Owner->Save();
}

void Controller_Progress::AddRating(int num) {
  if (std::ranges::count(_state.Ratings, num) == 0) _state.Ratings.push_back(num);
  Owner->Save();
}

// Levels

Progress::LevelState* Controller_Progress::FindLevelState(const LevelId& levelId) {
  if (!CanHaveState(levelId)) return nullptr;
  _state.LevelStates.TryAdd(levelId, {levelId});
  return _state.LevelStates.Find(levelId);
}

// Reads without making a state. A saved state whose level has gone from the content counts as
// none, and the getters then report 0.
const Progress::LevelState* Controller_Progress::PeekLevelState(const LevelId& levelId) const {
  const Progress::LevelState* state = _state.LevelStates.Find(levelId);
  return state && CanHaveState(levelId) ? state : nullptr;
}

int Controller_Progress::GetLevelMaxScore(const LevelId& levelId) const {
  return MemberOrEmpty(PeekLevelState(levelId), &Progress::LevelState::MaxScore);
}

int Controller_Progress::GetLevelMaxSubLevel(const LevelId& levelId) const {
  // The value is the number of sub-levels won, and so the index of the next: 2 means that 0 and 1
  // are won.
  return MemberOrEmpty(PeekLevelState(levelId), &Progress::LevelState::MaxSubLevel);
}

int Controller_Progress::GetSubLevelIndexToPlay(const LevelInfo& level) const {
  // With three sub-levels all won this is min(2, 3) = 2, a replay of the last.
  return std::min(level.SubLevelsCount() - 1, GetLevelMaxSubLevel(level.Id));
}

void Controller_Progress::FillAllLevelsMaxScore(OrderedMap<LevelId, int>& result) const {
  for (const auto& [id, state] : _state.LevelStates) result.Set(id, state.MaxScore);
}

bool Controller_Progress::IsSubLevelCompleted(const SubLevelId& subLevelId) const {
  return subLevelId.IsExists() && subLevelId.SubLevelIndex() < GetLevelMaxSubLevel(subLevelId.LevelId());
}

bool Controller_Progress::IsLevelCompleted(const LevelId& levelId) const {
  return levelId.IsExists() && GetLevelMaxSubLevel(levelId) > 0;
}

LevelProgressState Controller_Progress::GetLevelProgressState(const LevelId& levelId) const {
  if (levelId == MaxLevelId()) return LevelProgressState::UnLocked;
  if (GetLevelMaxSubLevel(levelId) > 0) return LevelProgressState::Completed;
  return levelId.IsLess(MaxLevelId()) ? LevelProgressState::UnLocked : LevelProgressState::Locked;
}

bool Controller_Progress::HasStepProgressForLevel(const LevelId& levelId) const {
  return Cities().HasSubLevel({levelId, GetLevelMaxSubLevel(levelId)});
}

// Keys

const LevelId& Controller_Progress::GetLastLockerLevelId() const {
  // Empty means not worked out yet. Later calls reuse the result until SetupLastLockerLevelId runs
  // again, as it does in ResetProgressToStart.
  if (_lastLockerLevelId == LevelId::Empty()) SetupLastLockerLevelId();
  return _lastLockerLevelId;
}

void Controller_Progress::SetupLastLockerLevelId() const {
  // When the unlocked level lies in a city that is not valid, the last valid level stands in for
  // it; if there is none either, the unlocked level is used after all.
  const LevelInfo* lastValid = Cities().IsCityValid(UnlockedMaxCityName()) ? nullptr : Cities().GetLastValidLevel();
  const LevelId& reference = lastValid ? lastValid->Id : UnlockedMaxLevelId();
  _lastLockerLevelId = {reference.RegionId(), FindSectionStart(reference)};
}

bool Controller_Progress::HasRecommendationForLevel(const LevelId& levelId, bool force) const {
  // The locker is the campaign's: an event's town, whose first levels order before it, would count a fresh road's
  // levels as passed and pay the road as finished on opening.
  if (!Cities().IsExtraContentCity(levelId.RegionId().CityName()) && levelId.IsLess(GetLastLockerLevelId()))
    return true;
  // Past the locker the wins decide: a key in sub-level 1 is earned once MaxSubLevel is 2. A level
  // without a key gives -1 and so false, even with force.
  const int index = HasRecommendationInLevel(levelId);
  return index >= 0 && (force || index < GetLevelMaxSubLevel(levelId));
}

int Controller_Progress::HasRecommendationInLevel(const LevelId& levelId) const {
  const auto& subLevels = MemberOrEmpty(Cities().GetLevel(levelId), &LevelInfo::SubLevels);
  const auto found = std::ranges::find(subLevels, true, &SubLevelInfo::Recommendation);
  return found == subLevels.end() ? -1 : static_cast<int>(found - subLevels.begin());
}

int Controller_Progress::GetSubLevelIndexWithRecommendation(const LevelId& levelId) const {
  const int index = HasRecommendationInLevel(levelId);
  if (index < 0) {
    Log::TraceError(Tag_Cooking_Log::State,
                    "Controller_Progress.GetSubLevelIndexWithRecommendation: level without recommendation.");
  }
  return index;
}

int Controller_Progress::GetRecommendationCountForCity(std::string_view cityName) const {
  return static_cast<int>(std::ranges::count_if(Cities().GetCityLevelIds(cityName),
                                                [this](const LevelId& id) { return HasRecommendationForLevel(id); }));
}

// The count takes each level to hold one key: with regions of 10, 12 and 8 levels, the region with
// index 1 gives 22.
int Controller_Progress::GetMaxRecommendationCountForRegion(const RegionId& regionId) const {
  if (!regionId.IsExists()) return 0;
  size_t count = 0;
  for (const RegionInfo& region : Cities().GetCityRegions(regionId.CityName())) {
    if (region.Id.RegionIndex() <= regionId.RegionIndex()) count += region.Levels.size();
  }
  return static_cast<int>(count);
}

// Cities and regions

bool Controller_Progress::IsCityCompleted(std::string_view cityName) const {
  const auto hasKey = [this](const LevelInfo& level) { return HasRecommendationForLevel(level.Id); };
  const auto hasAllKeys = [&](const RegionInfo& region) { return std::ranges::all_of(region.Levels, hasKey); };
  // all_of is true for an empty list, so HasCity keeps a city that does not exist from passing as
  // completed.
  return Cities().HasCity(cityName) && std::ranges::all_of(Cities().GetCityRegions(cityName), hasAllKeys);
}

bool Controller_Progress::IsCityOpened(std::string_view cityName) const { return IsCityOpened(cityName, true); }

bool Controller_Progress::IsTargetCityOpened(std::string_view cityName) const { return IsCityOpened(cityName, false); }

bool Controller_Progress::IsCityOpened(std::string_view cityName, bool needsConfirmation) const {
  if (cityName.empty()) return false;
  // The city last completed stays open even when it is no longer valid, so this comes ahead of the
  // validity check.
  if (cityName == _state.CompletedCity) return true;
  if (!Cities().IsCityValid(cityName)) return false;
  const CityInfo* first = Cities().FirstCity();
  if (Cities().GetCityByName(cityName) == first || IsCityCompleted(cityName)) return true;
  if (cityName == GetLastUnlockedCityName()) return true;
  const CityInfo* previous = Cities().GetPrevCity(cityName);
  if (!previous || !IsCityCompleted(previous->Name)) return false;
  // The first city has a flag of its own; the later ones share LastCityCompleted, which
  // OnCityProgress clears as a new city begins.
  return !needsConfirmation || (previous == first ? FirstCityCompleted() : LastCityCompleted());
}

bool Controller_Progress::IsCityOpenedByMapName(std::string_view mapAreaName) const {
  return IsCityOpened(GetMapNameByAreaName(mapAreaName));
}

std::string Controller_Progress::GetMapNameByAreaName(std::string_view areaName) const {
  const auto city = LobbyState::Registered().CityOfArea;
  return city ? city(areaName) : std::string();
}

std::string Controller_Progress::GetLastCityName() const {
  const CityInfo* city = Cities().FirstCity();
  if (!city) return {};
  while (IsCityCompleted(city->Name)) {
    const CityInfo* next = Cities().GetNextCity(city->Name);
    // The walk does not enter a city that is missing or not valid, so the completed city before it
    // is the answer.
    if (!next || !Cities().IsCityValid(next->Name)) break;
    city = next;
  }
  return city->Name;
}

std::string Controller_Progress::GetLastUnlockedCityName() const {
  return Cities().IsCityValid(UnlockedMaxCityName()) ? UnlockedMaxCityName() : GetLastCityName();
}

int Controller_Progress::GetRewardStateForBillboard(std::string_view cityName, int billboardIndex) const {
  return GradeOf(_state.BillboardRewards.GetOr(BillboardKey(cityName, billboardIndex), -1));
}

void Controller_Progress::SetBillboardReward(std::string_view cityName, int billboardIndex, int rewardLevel) {
  const std::string key = BillboardKey(cityName, billboardIndex);
  // The paid mark must outlive a new grade, or the star would read as unpaid again: record 101
  // with new grade 2 becomes 102.
  const bool paid = IsStarPaid(_state.BillboardRewards.GetOr(key, -1));
  _state.BillboardRewards.Set(key, rewardLevel + (paid ? StarPaid : 0));
}

bool Controller_Progress::IsCookStarPaid(std::string_view cityName, int cityLevelIdx) const {
  const int index = BillboardIndexAt(cityName, cityLevelIdx);
  return index >= 0 && IsStarPaid(_state.BillboardRewards.GetOr(BillboardKey(cityName, index), -1));
}

void Controller_Progress::SetCookStarPaid(std::string_view cityName, int cityLevelIdx) {
  const int index = BillboardIndexAt(cityName, cityLevelIdx);
  if (index < 0) return;
  const std::string key = BillboardKey(cityName, index);
  const int record = _state.BillboardRewards.GetOr(key, -1);
  // Adding the mark twice would spoil the grade, so a paid record is left alone: -1 becomes 99, 2
  // becomes 102.
  if (!IsStarPaid(record)) _state.BillboardRewards.Set(key, record + StarPaid);
}

void Controller_Progress::MergeStarRecordsByLevel() {
  // Older saves kept the lobby's stars under the level where the billboard stands.
  std::vector<std::pair<std::string, int>> paid;
  for (const auto& [key, record] : _state.BillboardRewards) {
    const size_t space = key.rfind(' ');
    if (space == std::string::npos || record < 0) continue;
    const std::string city = key.substr(0, space);
    const std::optional<int> level = Strings::TryParseInt(key.substr(space + 1));
    const int count = static_cast<int>(Cities().GetAllCityBillboards(city).size());
    // A number below the billboard count is taken for an index and left alone. With 4 billboards,
    // 12 can only be a level, and is moved if a billboard stands there.
    if (level && *level >= count && BillboardIndexAt(city, *level) >= 0) paid.emplace_back(city, *level);
  }
  // Done after the scan, because removing and adding records would disturb the map being walked. A
  // moved key is gone, so a later load finds nothing more to move.
  for (const auto& [city, level] : paid) {
    _state.BillboardRewards.Remove(BillboardKey(city, level));
    SetCookStarPaid(city, level);
  }
}

bool Controller_Progress::IsRewardedForRegion(const RegionId& regionId) const {
  return _state.RewardStates.GetOr(regionId.ToString());
}

bool Controller_Progress::IsLastRegionRewarded(std::string_view cityName) const {
  const std::vector<RegionInfo>& regions = Cities().GetCityRegions(cityName);
  return !regions.empty() && IsRewardedForRegion(regions.back().Id);
}

// The furthest level

bool Controller_Progress::IsLevelUnlocked(const LevelId& levelId) const {
  if (!IsCityOpened(levelId.RegionId().CityName())) return false;
  // The first level of the city has no region before it; it goes to the other test, where its
  // section starts at 0 and nothing is left to ask.
  const bool beginsLaterRegion = levelId.LevelIndex() == 0 && levelId.RegionId().RegionIndex() > 0;
  return beginsLaterRegion ? IsFirstRegionLevelUnlocked(levelId) : IsRegionLevelUnlocked(levelId);
}

bool Controller_Progress::IsFirstRegionLevelUnlocked(const LevelId& levelId) const {
  const RegionId previous = levelId.RegionId() - 1;
  return GetRecommendationCountForCity(previous.CityName()) >= GetMaxRecommendationCountForRegion(previous) &&
         IsRewardedForRegion(previous);
}

bool Controller_Progress::IsRegionLevelUnlocked(const LevelId& levelId) const {
  // Asks for the keys of every level before the section, not for those inside it: a section that
  // starts at 5 checks levels 4 down to 0.
  for (int index = FindSectionStart(levelId) - 1; index >= 0; --index) {
    if (!HasRecommendationForLevel({levelId.RegionId(), index})) return false;
  }
  return true;
}

void Controller_Progress::UpdateUnlockedMaxLevel() {
  // The old value stays in place until the lambda returns, as IsLevelUnlocked can read it through
  // GetLastUnlockedCityName.
  _state.UnlockedMaxLevel = [this] {
    if (IsLevelUnlocked(MaxLevelId())) return MaxLevelId();
    // A closed furthest level puts the player one level back, and no further. The very first level
    // has none before it and stays.
    const LevelId previous = LevelId::FromGlobalIndex(MaxLevelGlobalIndex() - 1);
    return previous.IsExists() ? previous : MaxLevelId();
  }();
}

bool Controller_Progress::ProgressStep() {
  const LevelInfo* next = Cities().GetNextLevel(MaxLevelId(), true, true);
  if (!next) return false;
  // Sent before the step, so that it carries the index of the level being left.
  Controller_Statistics::Instance()->ProgressStepCustomEvent(MaxLevelGlobalIndex());
  // This is a copy, because MaxCityName returns a reference into the level that the next line
  // overwrites.
  std::string oldCity = MaxCityName();
  _state.MaxLevel = next->Id;
  if (MaxCityName() != oldCity) OnCityProgress(std::move(oldCity));
  // Needed even after OnCityProgress, whose own update runs before CompletedCity changes.
  UpdateUnlockedMaxLevel();
  EventManager::Fire(Progress_StepChanged{MaxLevelId()});
  return true;
}

void Controller_Progress::OnCityProgress(std::string oldCity) {
  SetLastCityCompleted(false);
  _state.CompletedCity = std::move(oldCity);
  _state.LastOpenedRoadLocker = -1;
  Owner->Save();
}

void Controller_Progress::RestoreRoadLockerStateHandler() {
  _isLockerHandlerSuppressed = false;
  // Events that came while the handler was suppressed were dropped, so one update makes up for
  // them.
  UpdateUnlockedMaxLevel();
}

void Controller_Progress::OnRoadLockerStateChange(const Map_RoadLockerStateChange&) {
  // The flag starts as true, so no event gets through until the first
  // RestoreRoadLockerStateHandler.
  if (!_isLockerHandlerSuppressed) UpdateUnlockedMaxLevel();
}

// Repairs on loading, such as when an update adds levels after the one that used to be the last

bool Controller_Progress::IsMaxLevelInvalid() const {
  // The furthest level is meant to be one without a win; a key or a won sub-level shows that
  // ProgressStep is due.
  return HasRecommendationForLevel(MaxLevelId()) || GetLevelMaxSubLevel(MaxLevelId()) > 0;
}

void Controller_Progress::CheckMaxLevel() {
  if (!Cities().IsCityValid(MaxCityName()) || !IsMaxLevelInvalid()) return;
  const LevelId old = MaxLevelId();
  // ProgressStep is false at the end of the content, which ends the loop even if the last level is
  // won.
  while (IsMaxLevelInvalid() && ProgressStep()) {
  }
  // Both fixes compare with the furthest level, so they come after the loop has settled it.
  TryFixLastOpenedRoadLocker();
  TryFixFirstCityCompleted();
  Owner->Save();
  Log::TraceErrorFormat(Tag_Cooking_Log::State,
                        "Controller_Progress.CheckMaxLevel: Incorrect maxLevelId = {0} (new = {1})", old, MaxLevelId());
}

void Controller_Progress::TryFixLastOpenedRoadLocker() {
  for (const BillboardInfo& billboard : Cities().GetAllCityBillboards(MaxCityName())) {
    if (billboard.CityLevelIdx < MaxLevelId().CityIndex()) SetLastOpenedRoadLocker(std::max(LastOpenedRoadLocker(), 1));
  }
}

void Controller_Progress::TryFixFirstCityCompleted() {
  if (FirstCityCompleted() || !Cities().FirstCity()) return;
  const LevelInfo* last = Cities().GetLastLevelInCity(Cities().FirstCity()->Name);
  const LevelInfo* next = last ? Cities().GetNextLevel(last->Id, true, true) : nullptr;
  // Standing on the level right after the first city is no proof, since ProgressStep goes there
  // without the flag; only a level beyond it is.
  if (next && next->Id.IsLess(MaxLevelId())) SetFirstCityCompleted(true);
}

void Controller_Progress::CheckEndOfContentPlayer() {
  const CityInfo* last = Cities().GetLastValidCity();
  _isEndOfContentPlayer = last && IsCityCompleted(last->Name);
}

void Controller_Progress::ResetProgressToStart(std::string cityName) {
  const LevelId start(cityName, 0, 0);
  if (!Cities().HasLevel(start)) return;
  for (const RegionInfo& region : Cities().GetCityRegions(cityName)) {
    // The wins go, but the best scores stay. The levels come from the city itself, so
    // FindLevelState has a state for each.
    for (const LevelInfo& level : region.Levels) FindLevelState(level.Id)->MaxSubLevel = 0;
    _state.RewardStates.Remove(region.Id.ToString());
  }
  const int billboards = static_cast<int>(Cities().GetAllCityBillboards(cityName).size());
  for (int index = 0; index < billboards; ++index) _state.BillboardRewards.Remove(BillboardKey(cityName, index));
  _state.MaxLevel = start;
  UpdateUnlockedMaxLevel();
  _state.LastOpenedRoadLocker = -1;
  if (_state.CompletedCity == cityName) {
    _state.CompletedCity = MemberOrEmpty(Cities().GetPrevCity(cityName), &CityInfo::Name);
  }
  // Has to follow the new unlocked level, which it reads. With the old locker, the levels before
  // it would still count as having their keys, and CheckEndOfContentPlayer below would go by them.
  SetupLastLockerLevelId();
  CheckEndOfContentPlayer();
  Owner->Save();
}
