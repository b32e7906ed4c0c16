/*
 * Picks an event from the config by server time on each update and starts, resets or ends it,
 * keeping what must survive a restart in one state record. Wins raise a count per region; the sum
 * of those counts is compared with the values of the prize steps, and RewardLevel marks the last
 * step paid. A step is granted when the map starts, or together with all others still owed just
 * before the progress is wiped. Ending a run must therefore grant first, then write the history,
 * then reset, because each of these reads what the reset clears.
 */
#include "cooking/state/extra_maps/controller_food_court.h"

#include <algorithm>

#include "cooking/delivery/net_utils.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_testing.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/core/state_exceptions.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/extra_maps/event_map_common.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/flow/controller_scenes.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/live_ops/controller_chef_card.h"
#include "cooking/state/live_ops/controller_chests.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/state/tutorial/tutorial_names.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "cooking/ui/window_events/event_map_windows.h"
#include "events/balance_events.h"
#include "events/battle_pass_events.h"
#include "events/chef_card_events.h"
#include "events/chests_events.h"
#include "events/extra_map_events.h"
#include "events/map_events.h"
#include "events/window_events.h"
#include "framework/config/configs_loader.h"
#include "framework/log/log.h"
#include "ids/notice_message_types.h"
#include "ids/reward_type.h"

REGISTER_STATE_CONTROLLER(Controller_Food_Court);

namespace {

constexpr const char* Name = "Controller_Food_Court";

int SumOf(const OrderedMap<std::string, int>& progress) {
  int total = 0;
  for (const auto& [region, count] : progress) total += count;
  return total;
}

}  // namespace

// The record

int FoodCourt::Node_Saved_Progress::Total() const { return SumOf(Progress); }

void FoodCourt::State::Load(XmlNode node) {
  Active = node.GetAttrValue("active", false);
  Timer.Load(node);
  CurEventName = node.GetAttrValue("cur_name", "");
  CurEventStart = node.GetAttrValue("cur_start", int64_t{0});
  Progress = node.LoadNodeDict("progress", 0);
  History = node.LoadNodeDict("history", int64_t{0});
  // The fallback here is the field's own value, so a record without the attribute leaves a new
  // state at -1, which means that no step is paid yet. A fallback of 0 would count the first step
  // as already granted.
  RewardLevel = node.GetAttrValue("reward_level", RewardLevel);
  Appeared = node.GetAttrValue("appeared", Appeared);
  NoticeShown = node.GetAttrValue("notice_shown", NoticeShown);
  MapVisited = node.GetAttrValue("map_visited", false);
  LastEventEnd = node.GetAttrValue("last_end", false);
  LastEventName = node.GetAttrValue("last_name", "");
  LevelStarted = node.GetAttrValue("level_started", false);
  AnyLevelStarted = node.GetAttrValue("any_level_started", false);
  // The children below are added one by one, so entries from an earlier load would stay without
  // this. Two children of the same name leave the later one's values.
  SavedProgress.Clear();
  for (const XmlNode saved : node.Children("saved_progress")) {
    Node_Saved_Progress& into = SavedProgress[saved.GetAttrValue("name", "")];
    into.Progress = saved.LoadNodeDict("progress", 0);
    into.RewardLevel = saved.GetAttrValue("reward_level", -1);
  }
  EverAppeared = node.GetAttrValue("ever_appeared", EverAppeared);
}

void FoodCourt::State::Save(XmlNode node) const {
  node.AddAttrValue("active", Active);
  Timer.Save(node);
  node.AddAttrValue("cur_name", CurEventName);
  node.AddAttrValue("cur_start", CurEventStart);
  node.SaveNodeDict("progress", Progress);
  node.SaveNodeDict("history", History);
  node.AddAttrValue("reward_level", RewardLevel);
  node.AddAttrValue("appeared", Appeared);
  node.AddAttrValue("notice_shown", NoticeShown);
  node.AddAttrValue("map_visited", MapVisited);
  node.AddAttrValue("last_end", LastEventEnd);
  node.AddAttrValue("last_name", LastEventName);
  node.AddAttrValue("level_started", LevelStarted);
  node.AddAttrValue("any_level_started", AnyLevelStarted);
  for (const auto& [name, saved] : SavedProgress) {
    XmlNode child = node.AddChild("saved_progress");
    child.AddAttrValue("name", name);
    child.AddAttrValue("reward_level", saved.RewardLevel);
    child.SaveNodeDict("progress", saved.Progress);
  }
  node.AddAttrValue("ever_appeared", EverAppeared);
}

// The registry's calls

void Controller_Food_Court::PostLoad() {
  _state.Timer.PostInit(_state.Timer.StartTime, _state.Timer.DeltaTime, false);
  ReloadCurrentConfig();
  // StartEvent sets both flags together, so this only matters for a record that has a running
  // event without the other flag. IsEventsUnlocked passes the flag on, and it must hold for anyone
  // who already has a run.
  if (_state.Active && !_state.EverAppeared) _state.EverAppeared = true;
  if (_state.Active) DownloadImages();
  // A level that the app stopped in is forgotten.
  ResetLevelState();
  Listen(&Controller_Food_Court::OnNoticeAction);
  Listen(&Controller_Food_Court::OnMapOpen);
}

void Controller_Food_Court::ReloadCurrentConfig() {
  _config = EventMaps::LoadConfig<FoodCourtConfig>(_isConfigOutdated, Tag_Cooking_Log::FoodCourt);
}

// Queries

bool Controller_Food_Court::IsEventAvailable() const { return _state.Active && EventMaps::IsTimeKnown(); }

void Controller_Food_Court::SetIsNoticeShown(bool isShown) {
  _state.NoticeShown = isShown;
  SaveAll();
}

// The notice is offered once a run: Appeared or NoticeShown closes it, and StartEvent clears both.
// The pictures need not be here yet, but their download must be going or done, so there is no
// notice before DownloadImages has made the loader.
bool Controller_Food_Court::CanShowNotice() const {
  return !_isConfigOutdated && _state.Active && !_state.Appeared && !_state.NoticeShown && _loader &&
         (_loader->IsImagesDownloading() || _loader->IsImagesDownloaded());
}

bool Controller_Food_Court::IsImagesDownloading() const { return _loader && _loader->IsImagesDownloading(); }

bool Controller_Food_Court::IsImagesDownloaded() const { return _loader && _loader->IsImagesDownloaded(); }

Sprite Controller_Food_Court::GetDownloadedImage(int regionIndex) const {
  return _loader && regionIndex >= 0 ? _loader->GetDownloadedImage(regionIndex) : nullptr;
}

void Controller_Food_Court::DownloadImages() {
  const FoodCourtEventInfo* event = GetEventInfo(_state.CurEventName);
  if (!event) return;
  std::vector<int> indexes(event->Regions.size());
  for (size_t i = 0; i < indexes.size(); ++i) indexes[i] = static_cast<int>(i);
  // Created with the first download, since the keys are the event's regions.
  _loader = MakeRef<Loader_Custom_Map_Image<int>>(Context_Cooking::Instance().CdnRequest, true, LevelType::FoodCourt,
                                                  std::move(indexes));
  // The callback holds its own copy of the regions, so it does not depend on the event pointer,
  // which points into a config that ReloadCurrentConfig may replace. The index it receives is one
  // of the keys built above, 0 to the region count less one.
  _loader->TryDownloadImages([regions = event->Regions](const int& index) {
    return NetUtils::GetContent_Food_CourtImageLink(regions[index]);
  });
}

// EndEvent leaves LastEventEnd false, and this stays true until ApplyEventEnd raises it. A new
// player's flag is false as well, so the history must hold at least one ended run before there is
// anything to hand over.
bool Controller_Food_Court::NeedToEndLastEvent() const {
  return !_isConfigOutdated && !_state.Active && !_state.History.empty() && !_state.LastEventEnd;
}

bool Controller_Food_Court::IsEventsUnlocked() const {
  return EventMaps::IsUnlocked(UnlockLevelId(), _state.EverAppeared);
}

std::string Controller_Food_Court::GetCurrentEventName(const std::string& defaultName) const {
  if (_state.Active) return _state.CurEventName;
  return _state.LastEventName.empty() ? defaultName : _state.LastEventName;
}

std::string Controller_Food_Court::GetCurrentOrAvailableEventName() const {
  return _state.CurEventName.empty() ? FindAvailableEventName() : _state.CurEventName;
}

TimeDelta Controller_Food_Court::EventTimer() const {
  return _state.Active ? EventMaps::TimeLeft(_state.Timer) : TimeDelta();
}

DateTime Controller_Food_Court::GetCurrentEventStartTime() const {
  return _state.Active ? DateTime::FromUnixSeconds(_state.CurEventStart) : DateTime::MinValue();
}

DateTime Controller_Food_Court::GetCurrentEventEndTime() const {
  const FoodCourtEventInfo* event = _state.Active ? GetEventInfo(_state.CurEventName) : nullptr;
  return event ? GetCurrentEventStartTime() + event->Duration.Span : DateTime::MinValue();
}

TimeSpan Controller_Food_Court::GetNearestStartTimeSpan() const {
  if (!EventMaps::IsTimeKnown()) return {};
  if (_state.Active) return GetCurrentEventStartTime() - EventMaps::ServerTime();
  const FoodCourtEventInfo* event = GetEventInfo(FindAvailableEventName());
  return event ? event->Start - EventMaps::ServerTime() : TimeSpan();
}

TimeDelta Controller_Food_Court::GetNearestDuration() const {
  if (!EventMaps::IsTimeKnown()) return {};
  const FoodCourtEventInfo* event = GetEventInfo(_state.Active ? _state.CurEventName : FindAvailableEventName());
  return event ? event->Duration : TimeDelta();
}

RegionId Controller_Food_Court::CurKitsRegionId() const {
  return _state.Active && !_state.CurEventName.empty() ? RegionId(_state.CurEventName, 0) : RegionId();
}

int Controller_Food_Court::GetTotalProgress() const { return SumOf(_state.Progress); }

// Sums the levels of the event's configured regions; a region without an entry among the cities
// adds nothing. Regions of 5, 5 and 6 levels give 16, so 4 wins make RelativeProgress 0.25.
// Without a running event the result is 0, which RelativeProgress checks before it divides.
int Controller_Food_Court::MaxProgress() const {
  const FoodCourtEventInfo* event = _state.Active ? GetEventInfo(_state.CurEventName) : nullptr;
  if (!event) return 0;
  int total = 0;
  for (const RegionId& region : event->Regions) {
    if (const EventRegionInfo* info = GetRegionInfo(region)) total += static_cast<int>(info->Levels.size());
  }
  return total;
}

float Controller_Food_Court::RelativeProgress() const {
  const int max = MaxProgress();
  return max > 0 ? static_cast<float>(Progress()) / static_cast<float>(max) : 0.f;
}

// Keeps two cases apart: -1 for a region the config lacks and 0 for one without a win yet.
// GetUnlockedMaxLevel relies on the sign, while GetProgressByRegion raises -1 to 0 for its
// callers.
int Controller_Food_Court::GetRegionProgress(const RegionId& regionId) const {
  if (!GetRegionInfo(regionId)) return -1;
  const int* count = _state.Progress.Find(regionId.ToString());
  return count ? *count : 0;
}

bool Controller_Food_Court::IsRegionCompleted(const RegionId& regionId) const {
  const EventRegionInfo* info = GetRegionInfo(regionId);
  return info && GetRegionProgress(regionId) >= static_cast<int>(info->Levels.size());
}

int Controller_Food_Court::GetProgressByRegion(int regionIndex) const {
  const RegionId region = _state.Active ? GetCurRegion(regionIndex) : RegionId();
  return region.IsEmpty() ? 0 : std::max(GetRegionProgress(region), 0);
}

int Controller_Food_Court::GetRegionIndex(const RegionId& regionId) const {
  const FoodCourtEventInfo* event = GetEventInfo(_state.CurEventName);
  if (!event) return -1;
  const auto found = std::ranges::find(event->Regions, regionId);
  return found == event->Regions.end() ? -1 : static_cast<int>(found - event->Regions.begin());
}

RegionId Controller_Food_Court::GetCurRegion(int regionIndex) const {
  const FoodCourtEventInfo* event = GetEventInfo(_state.CurEventName);
  if (!event || regionIndex < 0 || regionIndex >= static_cast<int>(event->Regions.size())) return {};
  return event->Regions[regionIndex];
}

// The number of wins is also the index of the open level, since indexes start at 0: after 3 wins
// the open level has index 3. In a completed region that index lies past the last level, so check
// IsRegionCompleted before using the result as a real level.
LevelId Controller_Food_Court::GetUnlockedMaxLevel(const RegionId& regionId) const {
  const int progress = GetRegionProgress(regionId);
  return progress < 0 ? LevelId() : LevelId(regionId, progress, LevelType::FoodCourt);
}

bool Controller_Food_Court::HasLevel(const LevelId& levelId) const { return GetLevelInfo(levelId); }

// The completed region is tested first because its open level would be past the end. In a region
// of 5 levels with 2 wins, indexes 0 and 1 are completed, 2 is unlocked, and 3 and 4 are locked.
// An unknown region has no open level, so its levels are locked.
LevelProgressState Controller_Food_Court::GetLevelProgressState(const LevelId& levelId) const {
  const RegionId& region = levelId.RegionId();
  if (IsRegionCompleted(region)) return LevelProgressState::Completed;
  const LevelId unlocked = GetUnlockedMaxLevel(region);
  if (unlocked == LevelId::Empty()) return LevelProgressState::Locked;
  if (levelId == unlocked) return LevelProgressState::UnLocked;
  return levelId.IsLess(unlocked) ? LevelProgressState::Completed : LevelProgressState::Locked;
}

// Stays in the region while it has a further level: from index 2 of 5 it gives index 3. After
// index 4 it compares the regions by wins, so counts of 5, 1 and 1 give the second region at index
// 1. The result is empty without a current event or when the chosen region has no level left.
LevelId Controller_Food_Court::GetNextLevelId(const LevelId& levelId) const {
  const FoodCourtEventInfo* event = GetEventInfo(_state.CurEventName);
  if (!event) return {};
  if (const EventRegionInfo* region = GetRegionInfo(levelId.RegionId())) {
    const int next = levelId.LevelIndex() + 1;
    if (next < static_cast<int>(region->Levels.size())) return {levelId.RegionId(), next, LevelType::FoodCourt};
  }
  // The region furthest behind, the first on ties.
  int chosen = -1, least = 0;
  for (int i = 0; i < static_cast<int>(event->Regions.size()); ++i) {
    const int progress = GetProgressByRegion(i);
    if (chosen < 0 || progress < least) chosen = i, least = progress;
  }
  if (chosen < 0) return {};
  const RegionId region = event->Regions[chosen];
  const EventRegionInfo* info = GetRegionInfo(region);
  if (!info) {
    Log::TraceErrorFormat(Tag_Cooking_Log::FoodCourt, "Unexpected null region at {0} in '{1}'", chosen, event->Name);
    return {};
  }
  // A region's last open level is offered too.
  return least < static_cast<int>(info->Levels.size()) ? LevelId(region, least, LevelType::FoodCourt) : LevelId();
}

// The pointer leads into the loaded config and is null when there is no config or no such event.
// Use it within the call and look it up again later, since a refresh replaces _config.
const FoodCourtEventInfo* Controller_Food_Court::GetEventInfo(const std::string& eventName) const {
  return _config ? EventMaps::FindEvent(_config->Events, eventName) : nullptr;
}

const EventRegionInfo* Controller_Food_Court::GetRegionInfo(const RegionId& regionId) const {
  return _config ? EventMaps::FindRegion(_config->Cities, regionId) : nullptr;
}

const EventLevelInfo* Controller_Food_Court::GetLevelInfo(const LevelId& levelId) const {
  return _config ? EventMaps::FindLevel(_config->Cities, levelId) : nullptr;
}

// Prizes

int Controller_Food_Court::CurEventRewardsCount() const {
  const FoodCourtEventInfo* event = GetEventInfo(_state.CurEventName);
  return event ? static_cast<int>(event->Rewards.size()) : 0;
}

int Controller_Food_Court::GetCurrentEventRewardStepLevel(int index) const {
  const FoodCourtEventInfo* event = GetEventInfo(_state.CurEventName);
  if (!event || index < 0 || index >= static_cast<int>(event->Rewards.size())) return 0;
  return event->Rewards[index].Value;
}

// Works on a copy of the configured step, because the chef card controller may change the reward
// and the shared config must stay as it was loaded. An index outside the ladder gives an empty
// result, which also covers GetCurMaxStepReward asking for -1 when the ladder has no steps.
std::optional<EventValueStepInfo> Controller_Food_Court::GetRewardStep(const std::string& eventName, int index) const {
  const FoodCourtEventInfo* event = GetEventInfo(eventName);
  if (!event || index < 0 || index >= static_cast<int>(event->Rewards.size())) return std::nullopt;
  EventValueStepInfo step = event->Rewards[index];
  if (const auto& chef = Controller_Chef_Card::Instance())
    chef->InitRewardForEvent(step.Reward, eventName, ChefCard::ScoringEventType::FoodCourt, index);
  return step;
}

RewardInfo Controller_Food_Court::GetRewardAtStep(const std::string& eventName, int index) const {
  const auto step = GetRewardStep(eventName, index);
  return step ? step->Reward : RewardInfo();
}

int Controller_Food_Court::GetImmortalityAtStep(const std::string& eventName, int index) const {
  const auto step = GetRewardStep(eventName, index);
  return step ? step->Immortality : 0;
}

std::optional<EventValueStepInfo> Controller_Food_Court::GetCurMaxStepReward() const {
  return GetRewardStep(_state.CurEventName, CurEventRewardsCount() - 1);
}

// RewardLevel is an index, so a ladder of 3 steps is used up at 2. An event that cannot be found
// counts as used up too.
bool Controller_Food_Court::IsLastReward() const {
  return !GetEventInfo(_state.CurEventName) || _state.RewardLevel >= CurEventRewardsCount() - 1;
}

bool Controller_Food_Court::HasUnrewardedSteps() const {
  const FoodCourtEventInfo* event = GetEventInfo(_state.LastEventName);
  if (!event) return false;
  const int total = GetTotalProgress();
  int reached = -1;
  for (int i = 0; i < static_cast<int>(event->Rewards.size()); ++i)
    if (total >= event->Rewards[i].Value) reached = i;
  return reached > _state.RewardLevel;
}

RewardInfo Controller_Food_Court::GetNextReward(const std::string&) const {
  const CityInfo* first = Controller_City::Instance()->FirstCity();
  return RewardInfo::FromPrice(first ? first->Name : std::string());
}

RewardInfo Controller_Food_Court::GetLastReward() const {
  return GetRewardAtStep(_state.LastEventName, _state.RewardLevel + 1);
}

int Controller_Food_Court::GetNextImmortality(const std::string&) const {
  return GetImmortalityAtStep(_state.CurEventName, _state.RewardLevel);
}

std::optional<EventValueStepInfo> Controller_Food_Court::TryAddReward(const std::string& eventName) {
  const FoodCourtEventInfo* event = GetEventInfo(eventName);
  if (!event) return std::nullopt;
  // The step's reward and the step reached reach the disk in one write.
  Group_Claim claim(Owner);
  const int total = GetTotalProgress();
  // Each call grants one step at most and moves RewardLevel up to it, so repeated calls climb the
  // ladder and come to an end. With steps at 5, 10 and 20, a total of 12 and RewardLevel -1, the
  // first call grants index 0, the second index 1, and the third returns empty.
  for (int i = _state.RewardLevel + 1; i < static_cast<int>(event->Rewards.size()); ++i) {
    if (total < event->Rewards[i].Value) continue;
    std::optional<EventValueStepInfo> step = GetRewardStep(eventName, i);
    Controller_Chests::Instance()->CombineWithDefaultTickets(step->Reward, Chests::ScoringEventType::FoodCourt, i,
                                                             false);
    Controller_Battle_Pass::Instance()->CombineWith(step->Reward, BattlePass::ScoringEventType::FoodCourt, i);
    // Makes IsBalanceUpdate false during a run, so the reward can be applied before the balance is
    // shown as changed. Callers must set the flag back to true once they have passed the reward
    // on, or it stays held.
    _updateBalance = false;
    Controller_Progress::Instance()->ApplyReward(step->Reward, step->Immortality, "FoodCourtEvent");
    // Raised before the events below are fired, so a listener that asks for the last step or for
    // IsLastReward already sees this one as paid.
    _state.RewardLevel = i;
    const bool last = i == static_cast<int>(event->Rewards.size()) - 1;
    EventManager::Fire(ExtraMap_EventComplete{LevelType::FoodCourt, eventName, last});
    EventManager::Fire(ChefCardEventStepCompleteReward{eventName, i, ChefCard::ScoringEventType::FoodCourt});
    EventManager::Fire(ChestsTicketEventCompleteReward{i, Chests::ScoringEventType::FoodCourt, step->Reward});
    EventManager::Fire(BattlePassEventCompleteReward{i, BattlePass::ScoringEventType::FoodCourt, step->Reward});
    return step;
  }
  return std::nullopt;
}

// The schedule

std::string Controller_Food_Court::FindAvailableEventName() const {
  if (!_config || !EventMaps::IsTimeKnown()) return {};
  const DateTime now = EventMaps::ServerTime();
  std::string found;
  for (const FoodCourtEventInfo& event : _config->Events) {
    if (!_state.History.Contains(event.Name) && event.IsActiveAt(now)) found = event.Name;
  }
  return found;
}

void Controller_Food_Court::UpdateEventStatus() {
  if (!PassesCommonChecks(_config && !_config->Events.empty())) return;
  // A current name takes precedence over the search, so another event opening in the meantime
  // cannot replace a run that is under way.
  const std::string name = _state.CurEventName.empty() ? FindAvailableEventName() : _state.CurEventName;
  const FoodCourtEventInfo* event = GetEventInfo(name);
  if (!event) {
    if (_state.Active) EndEvent();
    return;
  }
  const DateTime now = EventMaps::ServerTime();
  // A start at the Unix epoch counts as no start set. Such an event begins at the moment it is
  // first found available, and from then on the saved CurEventStart fixes its window; using the
  // present time again would push the end forward on each update.
  const bool configured = event->Start != DateTime::UnixEpoch();
  const DateTime start =
      configured ? event->Start : (_state.Active ? DateTime::FromUnixSeconds(_state.CurEventStart) : now);
  if (_state.Timer.StartTime != start) _state.Timer = OffTimer(start, event->Duration);
  const DateTime end = start + event->Duration.Span;
  if (_state.Active) {
    if (now >= start) return UpdateEventTimer();
    // The server time is before the start, for example because the configured start was moved
    // later. The run is stopped without a history entry and its progress goes to SavedProgress, so
    // StartEvent can bring both the wins and the paid steps back when the time comes.
    ResetEvent(true);
    if (!configured) {
      _state.CurEventName = name;
      _state.CurEventStart = now.ToUnixSeconds();
      _state.Timer = OffTimer(now, event->Duration);
    }
    return SaveAll();
  }
  if (!_state.History.Contains(name) && now >= start && now < end && IsEventsUnlocked())
    StartEvent(name, start, event->Duration);
}

void Controller_Food_Court::UpdateEventTimer() {
  // A level in play holds the end back: the timer is not even checked until LevelStarted is
  // cleared, so a win is counted before the run can end. ApplyFinishLevel clears the flag, and so
  // does PostLoad, or a level cut off by the app closing would hold the event open.
  if (!_state.LevelStarted && _state.Timer.CheckAndRewind() > 0) EndEvent();
  if (_state.Active) EventManager::Fire(ExtraMap_TimerChange{LevelType::FoodCourt, IsTimerAvailable(), EventTimer()});
}

void Controller_Food_Court::StartEvent(const std::string& name, DateTime start, TimeDelta duration) {
  const FoodCourtEventInfo* event = GetEventInfo(name);
  if (!event || event->Regions.empty()) return;
  // The reset must come before the new values, since it clears the name, the start, the progress
  // and the active flag. It also sets LastEventEnd, which is lowered again below so that the end
  // of this run can be handed over in its turn.
  ResetEvent(true);
  _state.CurEventName = name;
  _state.CurEventStart = start.ToUnixSeconds();
  _state.Active = _state.EverAppeared = true;
  EventManager::Fire(ExtraMap_EventActiveChange{LevelType::FoodCourt});
  _state.LastEventEnd = _state.Appeared = _state.MapVisited = _state.NoticeShown = false;
  _state.Timer = OffTimer(start, duration);
  // The wins and the last paid step come back together. Restoring the wins alone would leave
  // RewardLevel at -1 and pay the lower steps a second time.
  if (const FoodCourt::Node_Saved_Progress* saved = _state.SavedProgress.Find(name)) {
    _state.Progress = saved->Progress;
    _state.RewardLevel = saved->RewardLevel;
  }
  SaveAll();
  DownloadImages();
}

void Controller_Food_Court::SaveProgress() {
  // An empty progress is not stored, so the reset at the beginning of StartEvent cannot overwrite
  // the record that is about to be restored.
  if (_state.CurEventName.empty() || _state.Progress.empty()) return;
  const FoodCourt::Node_Saved_Progress fresh{_state.Progress, _state.RewardLevel};
  const FoodCourt::Node_Saved_Progress* stored = _state.SavedProgress.Find(_state.CurEventName);
  // The higher total is kept, and on a tie the fresh one, which may have a later RewardLevel. A
  // stored 7 stays when the fresh total is 5.
  if (!stored || stored->Total() <= fresh.Total()) _state.SavedProgress[_state.CurEventName] = fresh;
}

// Progress is saved first, while the name and the counts are still there. `force` becomes
// LastEventEnd: true means that nothing is left to hand over, false leaves the ended run for
// ApplyEventEnd. The history is not touched, so callers that end a run for good must write it
// themselves beforehand.
void Controller_Food_Court::ResetEvent(bool force) {
  SaveProgress();
  _state.CurEventName.clear();
  _state.CurEventStart = 0;
  _state.LastEventEnd = force;
  _state.AnyLevelStarted = false;
  _state.RewardLevel = -1;
  _state.Progress.Clear();
  _state.NoticeShown = false;
  _state.Active = false;
  EventManager::Fire(ExtraMap_EventActiveChange{LevelType::FoodCourt});
  _curReward.reset();
  _curImmortality = 0;
  SaveAll();
}

void Controller_Food_Court::EndEvent() {
  if (!_state.Active) return;
  // A copy, since ResetEvent clears the field and the name is still needed after it.
  const std::string name = _state.CurEventName;
  GrantOwedSteps(name);
  _state.History[name] = _state.CurEventStart;
  ResetEvent(false);
  // Must follow ResetEvent, which stores the progress under this name once more. Removed any
  // earlier, the record of an ended run would come back.
  _state.SavedProgress.Remove(name);
  _state.LastEventName = name;
  _state.Timer = OffTimer::Zero();
  SaveAll();
}

// Steps reached but not granted on a map start (levels played one after another) are the player's: they are granted
// before the progress goes.
void Controller_Food_Court::GrantOwedSteps(const std::string& eventName) {
  while (const std::optional<EventValueStepInfo> step = TryAddReward(eventName)) {
    Helper_Collect::Instance().AddExtraMapReward(step->Reward, step->Immortality);
    EventMaps::ReportPrize(eventName, step->Reward);
  }
  // Granted off the court's map: no map start will resume the bar, and the next run would hide all spending.
  _updateBalance = true;
}

// Closes the ended run: LastEventEnd makes NeedToEndLastEvent false, and with LastEventName empty
// GetCurrentEventName falls back to its default. It does nothing during a run, because the reset
// below would stop it.
void Controller_Food_Court::ApplyEventEnd() {
  if (_state.Active) return;
  if (HasUnrewardedSteps()) {
    if (const std::optional<EventValueStepInfo> step = TryAddReward(_state.LastEventName)) {
      Helper_Collect::Instance().AddExtraMapReward(step->Reward, step->Immortality);
      EventMaps::ReportPrize(_state.LastEventName, step->Reward);
    }
    _updateBalance = true;
  }
  ResetEvent(true);
  _state.LastEventEnd = true;
  _state.LastEventName.clear();
  SaveAll();
}

// No window closes a run that ran out of time with the player, and until it is closed no later run starts: the lobby
// or a map coming up hands it over.
void Controller_Food_Court::OnMapOpen(const Map_Open&) {
  if (NeedToEndLastEvent()) ApplyEventEnd();
}

void Controller_Food_Court::ApplyEventAppear() {
  if (!_state.Active) return;
  _state.Appeared = true;
  SaveAll();
}

// Levels

void Controller_Food_Court::GoToLevel(const LevelId& levelId, const std::vector<BoosterName>& boosters) {
  if (!_isMapActive) throw Exception(Format("{0}. GoToLevel. Map isn't started!", Name));
  if (!levelId.IsExists()) throw Exception_Incorrect_Level_Id(levelId);
  Controller_Tutorial::Instance()->EmitEvent(TutorialEvents::GoToLevel, levelId.ToString());
  _isMapActive = false;
  // LevelStarted is set and saved before the level begins, and it keeps UpdateEventTimer from
  // ending the run while the level is played. Both exceptions above are thrown before any state
  // changes, so a refused call leaves the map open.
  _state.LevelStarted = _state.AnyLevelStarted = true;
  _curLevelId = levelId;
  SaveAll();
  Controller_Level::Instance()->StartLevel(levelId, false, boosters);
}

void Controller_Food_Court::ApplyFinishLevel(const SubLevelId& subLevelId, std::span<const BoosterName> boosters,
                                             bool win, bool abandon) {
  ResetLevelState();
  const RegionId& region = subLevelId.LevelId().RegionId();
  // Wins are counted by region and not by level, and a completed region takes no more. The count
  // thus stops at the region's number of levels, and losses leave it as it was.
  if (win && GetRegionInfo(region) && !IsRegionCompleted(region)) ++_state.Progress[region.ToString()];
  Controller_Statistics::Instance()->SubLevelFinish(win, abandon, 0, subLevelId, 0, false);
  Controller_Boosters::Instance()->SubBoosters(boosters);
  SaveAll();
}

void Controller_Food_Court::ResetLevelState() {
  _state.AnyLevelStarted = true;
  _state.LevelStarted = false;
}

// The map

void Controller_Food_Court::StartMap(const std::string& fromCityName, bool forceSceneRestart) {
  if (_isMapActive) throw Exception(Format("{0}. StartMap. Map is already started!", Name));
  _lastCityName = fromCityName;
  _isMapActive = true;
  if (Owner) Owner->SaveAndUploadIfAllowedByTime();
  // Subscribed before the scene change is asked for, so that the callback is in place by the time
  // a scene starts.
  Controller_Scenes::Instance()->Subscribe(SceneTypes::Map, SceneEventTypes::PostStart,
                                           {this, &Controller_Food_Court::OnMapStarted});
  Controller_Scenes::Instance()->GoToScene(SceneTypes::ExtraMap_FoodCourt, LoadingTypes::ExtraMap_FoodCourt,
                                           forceSceneRestart);
}

void Controller_Food_Court::RestartMapScene() {
  // StartMap throws while the map is active, so the flag has to be lowered first. The city to
  // return to is kept and passed on again.
  _isMapActive = false;
  StartMap(_lastCityName, true);
}

void Controller_Food_Court::OnMapStarted() {
  if (!_isMapActive) return;
  if (!_state.MapVisited) {
    _state.MapVisited = true;
    EventMapWindows::ShowPrize(LevelType::FoodCourt);
  }
  if (_state.Active && !_state.Appeared) ApplyEventAppear();
  // At most one step is granted here, and further ones wait for later map starts or for
  // GrantOwedSteps. The result tells TryCompleteEvent whether a reward has just been shown that
  // the player may still have to collect.
  TryCompleteEvent(TryGiveUpcomingReward());
}

bool Controller_Food_Court::TryGiveUpcomingReward() {
  if (!_state.Active) return false;
  const std::optional<EventValueStepInfo> step = TryAddReward(_state.CurEventName);
  if (!step) return false;
  // IsLastReward is read after the grant, so it speaks of the step being shown: index 2 of a
  // ladder of 3 gives true.
  EventMapWindows::ShowEnd(LevelType::FoodCourt, step->Reward, step->Immortality, IsLastReward());
  _updateBalance = true;
  Helper_Collect::Instance().ScheduleOrAppendReward(step->Reward, RewardType::ExtraMap, step->Immortality);
  EventMaps::ReportPrize(_state.CurEventName, step->Reward);
  return true;
}

// Acts only when all levels are won. With a step just granted it keeps that reward and waits for
// its collection, and OnRewardCollected then calls again with false to finish the run. Without one
// it finishes at once.
void Controller_Food_Court::TryCompleteEvent(bool stepGranted) {
  while (_state.Active && Progress() >= MaxProgress()) {
    if (stepGranted) {
      const auto step = GetRewardStep(_state.CurEventName, _state.RewardLevel);
      if (!step) return;
      _curReward = step->Reward;
      _curImmortality = step->Immortality;
      // A step with neither a reward nor immortality gives the player nothing to collect, so
      // waiting could leave the run open. The loop goes round once more and takes the finishing
      // branch.
      if (!step->Reward.IsEmpty() || step->Immortality > 0) return WaitForCollect(true);
      stepGranted = false;
      continue;
    }
    const std::string name = _state.CurEventName;
    // The order is that of EndEvent, for the same reasons. The difference is ResetEvent(true): the
    // player finished the run, so there is no ended event to hand over at the next map opening.
    GrantOwedSteps(name);
    _state.History[name] = _state.CurEventStart;
    ResetEvent(true);
    _state.SavedProgress.Remove(name);
    WaitForCollect(false);
    SaveAll();
    // The run can also be finished after the map was left, for instance from a late collection,
    // and then there is no map to go back from.
    if (_isMapActive) GoBackToCity();
    return;
  }
}

void Controller_Food_Court::OnRewardCollected(const Reward_Collected& e) {
  if (e.Type == RewardType::ExtraMap) {
    _curReward.reset();
    _curImmortality = 0;
    WaitForCollect(false);
    TryCompleteEvent(false);
  } else if (e.Type == RewardType::Login && _curReward) {
    // The last step's reward is still waiting when a login reward is collected, so it is scheduled
    // again from the stored values. They are cleared only once the extra map reward itself is
    // collected or the event is reset.
    Helper_Collect::Instance().ScheduleExtraMapReward(*_curReward, _curImmortality);
  }
}

void Controller_Food_Court::OnNoticeAction(const Window_Notice_Action& e) {
  if (e.Type == NoticeMessageTypes::foodcourt_lose && _isMapActive) GoBackToCity();
}

void Controller_Food_Court::GoToCity(const std::string& cityName) {
  // A stored reward means that all levels are won and only the collection is outstanding, so
  // leaving finishes the run now. That already calls GoBackToCity while the map is active, hence
  // the return once the event is no longer active.
  if (_curReward) {
    TryCompleteEvent(false);
    if (!_state.Active) return;
  }
  if (cityName.empty()) return GoToStartUp();
  ResetMapState(true);
  Controller_Map::Instance()->StartMap(cityName);
}

void Controller_Food_Court::GoToWorldMap() {
  EventMaps::RequireOpenMap(_isMapActive, Name, "GoToWorldMap");
  if (_curReward) {
    TryCompleteEvent(false);
    if (!_state.Active) return;
  }
  ResetMapState(true);
  Controller_World_Map::Instance()->StartWorldMap(LoadingTypes::ExtraMap_FoodCourt);
}

void Controller_Food_Court::ResetMapState(bool full) {
  _isMapActive = false;
  // Without `full` the city name stays, so ResumeMap can open the map again with the same way
  // back.
  if (full) _lastCityName.clear();
}

void Controller_Food_Court::ResetEvents() {
  // EndEvent pays what is owed but leaves the run to be handed over, so the two lines after it
  // mark that as done. Clearing the history then lets events that have already ended start again
  // if their time is still open.
  if (_state.Active) {
    EndEvent();
    _state.LastEventEnd = true;
    _state.LastEventName.clear();
  }
  _state.History.Clear();
  SaveAll();
}
