/*
 * Runs the timed renovation event: picks a run from the config's schedule, moves the player along
 * its levels and side roads, and hands over what is owed when the run ends. State changes go into
 * one saved record, and the queries combine that record with the current config. Update drives the
 * schedule from UpdateEventStatus to StartEvent, UpdateEventTimer or EndEvent. An ended run stays
 * pending until ApplyEventEnd closes it, and until then no new one starts. On the map, control
 * goes from StartMap through GoToLevel to ApplyFinishLevel, which moves progress and pays points.
 */
#include "cooking/state/extra_maps/controller_extra_content_event.h"

#include <algorithm>

#include "base/strings.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_replay.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/state_exceptions.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/extra_maps/event_map_common.h"
#include "cooking/state/extra_maps/helper_extra_content_download.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/flow/controller_scenes.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/state/tutorial/tutorial_names.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "cooking/ui/window_events/event_map_windows.h"
#include "events/balance_events.h"
#include "events/extra_map_events.h"
#include "events/map_events.h"
#include "events/window_events.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/log/log.h"
#include "ids/notice_message_types.h"
#include "ids/reward_type.h"
#include "utils/cooking/rand_utils.h"

REGISTER_STATE_CONTROLLER(Controller_Extra_Content_Event);

namespace {

constexpr const char* Name = "Controller_Extra_Content_Event";
constexpr int Tag = Tag_Cooking_Log::ExtraContentEvent;

}  // namespace

using namespace ExtraContentEvent;

// The record

void State_Road_Branch::Load(XmlNode node) {
  RewardWaitForCollect = node.GetAttrValue("reward_wait_for_collect", false);
  IsOpen = node.GetAttrValue("is_open", false);
  OpeningShown = node.GetAttrValue("opening_shown", false);
  MaxProgress = node.GetAttrValue("max_progress", 0);
  Progress = node.GetAttrValue("progress", 0);
}

// The attribute names have to match those in Load. A name changed on one side makes Load fall back
// to its default, so a side road would come back closed and at progress 0.
void State_Road_Branch::Save(XmlNode node) const {
  node.AddAttrValue("progress", Progress);
  node.AddAttrValue("is_open", IsOpen);
  node.AddAttrValue("opening_shown", OpeningShown);
  node.AddAttrValue("reward_wait_for_collect", RewardWaitForCollect);
  node.AddAttrValue("max_progress", MaxProgress);
}

// EarnedPoints is stored under the name "points". The last argument of each dictionary or list
// call is the fallback value, text for the upgrades and a flag for those that have appeared.
void State_Map_Meta::Load(XmlNode node) {
  EarnedPoints = node.GetAttrValue("points", 0);
  Progress = node.GetAttrValue("progress", 0);
  Upgrades = node.LoadNodeDict("upgrades", "");
  UpgradesAppeared = node.LoadNodeDict("upgrades_appeared", false);
  BoughtPremiumUpgrades = node.LoadNodeList("bought_premium", "upgrade", "");
}

void State_Map_Meta::Save(XmlNode node) const {
  node.AddAttrValue("points", EarnedPoints);
  node.AddAttrValue("progress", Progress);
  node.SaveNodeDict("upgrades", Upgrades);
  node.SaveNodeDict("upgrades_appeared", UpgradesAppeared);
  node.SaveNodeList("bought_premium", "upgrade", BoughtPremiumUpgrades);
}

void ExtraContentEvent::State::Load(XmlNode node) {
  Active = node.GetAttrValue("active", false);
  Timer.Load(node);
  CurLevelId = {};
  CurLevelId.TryLoad(node, "cur_");
  ExtraShift = {};
  ExtraShift.TryLoad(node, "extra_shift_");
  // This field and several below pass their present value as the fallback, so an attribute absent
  // from the save leaves the field as it was. Others, such as the map visit, fall back to a fixed
  // value.
  CurEventName = node.GetAttrValue("cur_name", CurEventName);
  CurEventStart = node.GetAttrValue("cur_start", CurEventStart);
  Appeared = node.GetAttrValue("appeared", Appeared);
  EverAppeared = node.GetAttrValue("ever_appeared", EverAppeared);
  NoticeShown = node.GetAttrValue("notice_shown", NoticeShown);
  LastEventEnd = node.GetAttrValue("last_end", LastEventEnd);
  LastEventName = node.GetAttrValue("last_name", LastEventName);
  MapVisited = node.GetAttrValue("map_visited", false);
  // The fallback is spelled as a 64-bit zero because the dictionaries map a run's name to its
  // start in Unix seconds.
  LoseEvents = node.LoadNodeDict("lose", int64_t{0});
  WinEvents = node.LoadNodeDict("win", int64_t{0});
  LevelStarted = node.GetAttrValue("level_started", false);
  AnyLevelStarted = node.GetAttrValue("any_level_started", false);
  RewardLevel = node.GetAttrValue("reward_level", RewardLevel);
  StartedMaxLevel = node.GetAttrValue("started_max_level", StartedMaxLevel);
  SavedProgress.Clear();
  for (const XmlNode saved : node.Children("saved_progress")) {
    Node_Saved_Progress& into = SavedProgress[saved.GetAttrValue("name", "")];
    into.Progress = saved.GetAttrValue("progress", 0);
    // The fallback of -1 is the same value that ResetEvent gives RewardLevel, so a node without
    // the attribute reads like a run that has been reset.
    into.RewardLevel = saved.GetAttrValue("reward_level", -1);
    into.StartedMaxLevel = saved.GetAttrValue("started_max_level", -1);
    into.MapProgress = saved.GetAttrValue("map_progress", 0);
    into.RoadBranchProgress = saved.LoadNodeDict<State_Road_Branch>("road_branches_progress");
  }
  BranchStarted = node.GetAttrValue("branch_started", "");
  RoadBranchesProgress = node.LoadNodeDict<State_Road_Branch>("road_branches_progress");
  // An unreadable mode is an ordinary road, with nothing to say about it.
  const std::string mode = node.GetAttrValue("mode", "");
  Mode = EnumFactory<ExtraContentEventMode>::TryParse(mode, true).value_or(ExtraContentEventMode::LinearProgress);
  // Cleared first, so that a record in another mode carries no upgrades over. The mode must be
  // read before this point, since it decides whether the node is looked for; Save writes the node
  // under the same condition.
  MapMeta = {};
  if (Mode == ExtraContentEventMode::MapUpgrade) {
    if (const XmlNode meta = node.SelectFirstNode("map_meta")) MapMeta.Load(meta);
  }
}

void ExtraContentEvent::State::Save(XmlNode node) const {
  node.AddAttrValue("active", Active);
  Timer.Save(node);
  CurLevelId.Save(node, "cur_");
  ExtraShift.Save(node, "extra_shift_");
  node.AddAttrValue("cur_name", CurEventName);
  node.AddAttrValue("cur_start", CurEventStart);
  node.AddAttrValue("appeared", Appeared);
  node.AddAttrValue("ever_appeared", EverAppeared);
  node.AddAttrValue("notice_shown", NoticeShown);
  node.AddAttrValue("last_end", LastEventEnd);
  node.AddAttrValue("last_name", LastEventName);
  node.AddAttrValue("map_visited", MapVisited);
  node.SaveNodeDict("lose", LoseEvents);
  node.SaveNodeDict("win", WinEvents);
  node.AddAttrValue("level_started", LevelStarted);
  node.AddAttrValue("any_level_started", AnyLevelStarted);
  node.AddAttrValue("reward_level", RewardLevel);
  node.AddAttrValue("started_max_level", StartedMaxLevel);
  for (const auto& [name, saved] : SavedProgress) {
    XmlNode child = node.AddChild("saved_progress");
    child.AddAttrValue("name", name);
    child.AddAttrValue("progress", saved.Progress);
    child.AddAttrValue("reward_level", saved.RewardLevel);
    child.AddAttrValue("started_max_level", saved.StartedMaxLevel);
    child.AddAttrValue("map_progress", saved.MapProgress);
    child.SaveNodeDict("road_branches_progress", saved.RoadBranchProgress);
  }
  node.AddAttrValue("branch_started", BranchStarted);
  node.SaveNodeDict("road_branches_progress", RoadBranchesProgress);
  node.AddAttrValue("mode", EnumName(Mode));
  if (Mode == ExtraContentEventMode::MapUpgrade) MapMeta.Save(node.AddChild("map_meta"));
}

// The registry's calls

void Controller_Extra_Content_Event::PostLoad() {
  // The order matters here: the side roads are built on the config, and CheckProgress looks a side
  // road up by name, so it has to come after both. An active run also counts as having appeared
  // once, whatever the saved flag says.
  _state.Timer.PostInit(_state.Timer.StartTime, _state.Timer.DeltaTime, false);
  ReloadCurrentConfig();
  _state.EverAppeared = _state.EverAppeared || _state.Active;
  InitRoadBranches();
  CheckProgress();
  Listen(&Controller_Extra_Content_Event::OnNoticeAction);
  Listen(&Controller_Extra_Content_Event::OnMapOpen);
  Listen(&Controller_Extra_Content_Event::OnGoBack);
}

// Drops the step subscription if there is one, then lets the base drop the wait for a collected
// prize. The flag is tested first so that the unsubscribe matches an earlier subscribe.
void Controller_Extra_Content_Event::Reset() {
  if (_waitsForStepCollect) EventManager::Unsubscribe(this, &Controller_Extra_Content_Event::OnRewardCollectedForStep);
  _waitsForStepCollect = false;
  Controller_Event_Map::Reset();
}

// The schedule stands still until CheckPrevCompletedEvents has run for the first time, which
// OnMapOpen sees to. Runs that are over are therefore in the history before a new one is looked
// for.
void Controller_Extra_Content_Event::Update() {
  if (_checkPrevCompletedEvents) UpdateEventStatus();
}

void Controller_Extra_Content_Event::ReloadCurrentConfig() {
  std::shared_ptr<const ExtraContentEventConfig> config =
      EventMaps::LoadConfig<ExtraContentEventConfig>(_isConfigOutdated, Tag);
  if (config == _config) return;
  // The side roads point into the config being given back: they are built again on the new one.
  const bool hadBranches = !_roadBranches.empty();
  _roadBranches.Clear();
  _config = std::move(config);
  if (hadBranches) InitRoadBranches();
}

// Queries of the event

bool Controller_Extra_Content_Event::IsEventAvailable() const { return _state.Active && EventMaps::IsTimeKnown(); }

void Controller_Extra_Content_Event::ApplyEventAppear() {
  if (!_state.Active) return;
  _state.Appeared = true;
  SaveAll();
}

// The notice is for a run that is active but not yet seen. Either ApplyEventAppear or
// SetIsNoticeShown(true) silences it, and StartEvent clears both flags for the next run.
bool Controller_Extra_Content_Event::CanShowNotice() const {
  return !_isConfigOutdated && _state.Active && !_state.Appeared && !_state.NoticeShown;
}

void Controller_Extra_Content_Event::SetIsNoticeShown(bool isShown) {
  _state.NoticeShown = isShown;
  SaveAll();
}

// True between EndEvent, which leaves LastEventEnd false, and ApplyEventEnd, which sets it.
// PassesCommonChecks holds the schedule back for as long as this is true. Empty histories mean
// that no run has ended, so nothing is owed.
bool Controller_Extra_Content_Event::NeedToEndLastEvent() const {
  return !_isConfigOutdated && !_state.Active && (!_state.LoseEvents.empty() || !_state.WinEvents.empty()) &&
         !_state.LastEventEnd;
}

// Null without a config, for an empty name or for a name that the config does not have. A saved
// run can outlive its entry in the config, so callers have to check the result.
const ExtraContentEventConfig::EventInfo* Controller_Extra_Content_Event::GetEventInfo(const std::string& name) const {
  return _config && !name.empty() ? EventMaps::FindEvent(_config->Events, name) : nullptr;
}

const ExtraContentEventConfig::EventInfo* Controller_Extra_Content_Event::CurEventInfo() const {
  return _state.Active ? GetEventInfo(_state.CurEventName) : nullptr;
}

ExtraContentEventMode Controller_Extra_Content_Event::CurrEventMode() const {
  const EventInfo* event = CurEventInfo();
  return event ? event->Mode : ExtraContentEventMode::Default;
}

bool Controller_Extra_Content_Event::IsEventRequireLives() const {
  const EventInfo* event = CurEventInfo();
  return !event || event->RequireLives;
}

LevelId Controller_Extra_Content_Event::UnlockLevelId() const {
  return _config ? _config->Common.UnlockLevel : LevelId();
}

bool Controller_Extra_Content_Event::IsEventsUnlocked() const { return EventMaps::IsUnlocked(UnlockLevelId(), false); }

TimeDelta Controller_Extra_Content_Event::EventTimer() const {
  return _state.Active ? EventMaps::TimeLeft(_state.Timer) : TimeDelta();
}

bool Controller_Extra_Content_Event::IsTimerAvailable() const { return _state.Active && OffTimer::IsAvailable(); }

DateTime Controller_Extra_Content_Event::GetCurrentEventStartTime() const {
  return _state.Active ? DateTime::FromUnixSeconds(_state.CurEventStart) : DateTime::MinValue();
}

// Computed from the saved start and the duration in the present config, so a reload with another
// duration moves this end. The saved timer keeps the duration it was given when it was set.
DateTime Controller_Extra_Content_Event::GetCurrentEventEndTime() const {
  const EventInfo* event = CurEventInfo();
  return event ? GetCurrentEventStartTime() + event->Duration.Span : DateTime::MinValue();
}

std::string Controller_Extra_Content_Event::GetCurrentOrAvailableEventName() const {
  return _state.CurEventName.empty() ? FindAvailableEventName() : _state.CurEventName;
}

std::string Controller_Extra_Content_Event::GetNearestEventCityName() const {
  const EventInfo* event = GetEventInfo(GetCurrentOrAvailableEventName());
  return event ? event->Region.CityName() : std::string();
}

TimeSpan Controller_Extra_Content_Event::GetNearestStartTimeSpan() const {
  if (!EventMaps::IsTimeKnown()) return {};
  const DateTime now = EventMaps::ServerTime();
  if (_state.Active) return GetCurrentEventStartTime() - now;
  const EventInfo* event = GetEventInfo(FindAvailableEventName());
  return event ? event->Start - now : TimeSpan();
}

// The Unix epoch stands for "no time": it is returned when there is no run, when the run has no
// notification times, and for a type not listed in the switch. GetNearestEventTimeSpan turns it
// into a zero span. A time already past gives a negative span there.
DateTime Controller_Extra_Content_Event::GetNearestEventNotificationTime(
    NotificationsImpl::NotificationType type) const {
  using NotificationsImpl::NotificationType;
  const EventInfo* event = GetEventInfo(GetCurrentOrAvailableEventName());
  if (!event || !event->NotificationTime) return DateTime::UnixEpoch();
  const ExtraContentEventConfig::NotificationInfo& times = *event->NotificationTime;
  DateTime time;
  switch (type) {
    case NotificationType::ExtraContentPreMiddle: time = times.PreMiddle; break;
    case NotificationType::ExtraContentMiddle: time = times.Middle; break;
    case NotificationType::ExtraContentAfterMiddle: time = times.PostMiddle; break;
    case NotificationType::ExtraContentEnd: time = times.End; break;
    default: break;
  }
  // A time the config leaves out is no time, as the origin is.
  return time == DateTime() ? DateTime::UnixEpoch() : time;
}

TimeSpan Controller_Extra_Content_Event::GetNearestEventTimeSpan(NotificationsImpl::NotificationType type) const {
  const DateTime time = GetNearestEventNotificationTime(type);
  return time == DateTime::UnixEpoch() ? TimeSpan() : time - EventMaps::ServerTime();
}

// Returns a reference, so the case without a config needs an object that outlives the call. The
// static empty map serves for that.
const OrderedMap<std::string, ::CityBalanceInfo>& Controller_Extra_Content_Event::CityBalanceInfo() const {
  static const OrderedMap<std::string, ::CityBalanceInfo> none;
  return _config ? _config->CityBalance() : none;
}

const ::CityBalanceInfo* Controller_Extra_Content_Event::FindCityBalanceInfo(std::string_view city) const {
  return _config ? _config->CityBalance().Find(city) : nullptr;
}

// The schedule

void Controller_Extra_Content_Event::CheckPrevCompletedEvents() {
  if (_config && EventMaps::IsTimeKnown()) {
    const DateTime now = EventMaps::ServerTime();
    for (const EventInfo& configured : _config->Events) {
      const EventInfo* event = GetEventInfo(configured.Name);
      const DateTime start = FindStartTime(now, *event);
      if (now >= start + event->Duration.Span && !IsEndedEvent(event->Name))
        AddEventToHistory(event->Name, start.ToUnixSeconds(), false);
    }
  }
  _checkPrevCompletedEvents = true;
}

// Nothing else closes an ended run with the player, and until it is closed no later run starts: the lobby or a map
// coming up hands it over, paying any step that it still owes.
void Controller_Extra_Content_Event::OnMapOpen(const Map_Open&) {
  CheckPrevCompletedEvents();
  if (NeedToEndLastEvent()) ApplyEventEnd();
}

// A run counts while the present lies strictly between its start and its end, and it must not have
// ended for this player. When several overlap, the last one in the config's order is taken,
// because the loop goes on after a match.
std::string Controller_Extra_Content_Event::FindAvailableEventName() const {
  if (!_config || !EventMaps::IsTimeKnown()) return {};
  const DateTime now = EventMaps::ServerTime();
  std::string found;
  for (const EventInfo& event : _config->Events) {
    if (!IsEndedEvent(event.Name) && event.Start < now && event.Start + event.Duration.Span > now) found = event.Name;
  }
  return found;
}

// A start at the Unix epoch means that the config sets no date. Such a run begins when it is first
// taken up: an active one uses its saved start, and otherwise the present moment is the start.
DateTime Controller_Extra_Content_Event::FindStartTime(DateTime now, const EventInfo& event) const {
  if (event.Start != DateTime::UnixEpoch()) return event.Start;
  return _state.Active ? DateTime::FromUnixSeconds(_state.CurEventStart) : now;
}

void Controller_Extra_Content_Event::UpdateEventStatus() {
  if (!PassesCommonChecks(_config && !_config->Events.empty())) return;
  const std::string name = GetCurrentOrAvailableEventName();
  const EventInfo* event = GetEventInfo(name);
  // GetCurrentOrAvailableEventName prefers the saved name, so an active run that the config no
  // longer lists ends up here and is ended rather than left without data.
  if (!event) {
    if (_state.Active) EndEvent();
    return;
  }
  const DateTime now = EventMaps::ServerTime();
  const DateTime start = FindStartTime(now, *event);
  const DateTime end = start + event->Duration.Span;
  if (_state.Active) {
    if (now >= start) return UpdateEventTimer();
    // The present is before the start of an active run. With a dated run the config's start now
    // lies ahead, and the run is dropped without entering the history. An undated run has a saved
    // start later than the clock, so it starts over from now with its full duration and keeps its
    // progress.
    if (event->Start != DateTime::UnixEpoch()) return ResetEvent(true);
    _state.CurEventStart = now.ToUnixSeconds();
    _state.Timer = OffTimer(now, event->Duration);
    return SaveAll();
  }
  if (!IsEndedEvent(name) && start <= now && now < end && IsEventsUnlocked()) StartEvent(name, start, event->Duration);
}

void Controller_Extra_Content_Event::UpdateEventTimer() {
  // A run does not end while a level is being played, even when its time is up. Once the level
  // flag is cleared, the next update ends it. EndEvent clears Active, so the check below keeps the
  // timer event from firing for a run that has just ended.
  if (!_state.LevelStarted && _state.Timer.CheckAndRewind() > 0) EndEvent();
  if (_state.Active)
    EventManager::Fire(ExtraMap_TimerChange{LevelType::ExtraContent, IsTimerAvailable(), EventTimer()});
}

// Does nothing when the region does not exist. The level must be set before TrySetupSavedProgress,
// which takes region and type from it and changes the index. The side roads are cleared and
// rebuilt because they belong to the run before.
void Controller_Extra_Content_Event::StartEvent(const std::string& name, DateTime start, TimeDelta duration) {
  const EventInfo* event = GetEventInfo(name);
  if (!event || !event->Region.IsExists()) return;
  _state.CurEventName = name;
  _state.CurEventStart = start.ToUnixSeconds();
  _state.Active = _state.EverAppeared = true;
  _state.Appeared = _state.MapVisited = _state.LastEventEnd = _state.AnyLevelStarted = _state.NoticeShown = false;
  _state.LastEventName.clear();
  _state.StartedMaxLevel = 0;
  // Copied into the record, so CanLoseProgress and ApplyFinishLevel keep to the mode that the run
  // began with. CurrEventMode reads the config instead.
  _state.Mode = event->Mode;
  _state.MapMeta = {};
  SetCurLevelId({event->Region, 0, LevelType::ExtraContent});
  Controller_Balance::Instance()->RemoveExtraLevelPoints(event->Region.CityName(), "ExtraContentStart");
  TrySetupSavedProgress(name);
  _state.Timer = OffTimer(start, duration);
  TryDownloadStartWindowBundle();
  DownloadWindowsBundle();
  _roadBranches.Clear();
  InitRoadBranches();
  SaveAll();
  EventManager::Fire(ExtraMap_EventActiveChange{LevelType::ExtraContent});
}

// Lets a run that comes back under the same name go on where it stopped: with a saved progress of
// 9 the current level becomes index 9 of the region set just before. Without a saved entry the run
// begins at index 0.
void Controller_Extra_Content_Event::TrySetupSavedProgress(const std::string& name) {
  const Node_Saved_Progress* saved = _state.SavedProgress.Find(name);
  if (!saved) return;
  SetCurLevelId({_state.CurLevelId.RegionId(), saved->Progress, _state.CurLevelId.LevelType()});
  _state.RewardLevel = saved->RewardLevel;
  _state.StartedMaxLevel = saved->StartedMaxLevel;
}

// Every change of the current level goes through here in order to fire the event. Listeners get it
// on each change, and also while StartEvent and ResetEvent are still at work, so they should not
// read it as a change of Active alone.
void Controller_Extra_Content_Event::SetCurLevelId(const LevelId& levelId) {
  _state.CurLevelId = levelId;
  EventManager::Fire(ExtraMap_EventActiveChange{LevelType::ExtraContent});
}

// The history, the progress and the name have to be taken before ResetEvent wipes them, and
// LastEventName set after it, because ResetEvent clears that too. Passing false leaves the run
// waiting for ApplyEventEnd. A second call does nothing, since the run is no longer active.
void Controller_Extra_Content_Event::EndEvent() {
  if (!_state.Active) return;
  const std::string name = _state.CurEventName;
  const bool completed = IsAllLevelsCompleted();
  // The last argument chooses the history. A run in which a level was started goes to the wins
  // even if it was not finished; one that was not played goes to the losses.
  AddEventToHistory(name, _state.CurEventStart, completed || _state.AnyLevelStarted);
  // Kept until the hand-over even when completed: a step reached but not yet granted is measured against it.
  SaveProgress(name, _state.CurLevelId.LevelIndex(), _state.RewardLevel, _state.StartedMaxLevel,
               IsMapUpgradeMode() ? _state.MapMeta.Progress : 0);
  ResetEvent(false);
  _state.LastEventName = name;
  _state.Timer = OffTimer::Zero();
  SaveAll();
  EventManager::Fire(ExtraMap_EventComplete{LevelType::ExtraContent, name, false});
  EventManager::Fire(ExtraMap_EventActiveChange{LevelType::ExtraContent});
}

// Clears the run but leaves the histories and the saved progress alone. With force the run counts
// as closed at once, so NeedToEndLastEvent is false; without it the hand-over is still due.
void Controller_Extra_Content_Event::ResetEvent(bool force) {
  _state.CurEventName.clear();
  _state.CurEventStart = 0;
  _state.Active = false;
  _state.LastEventEnd = force;
  _state.LastEventName.clear();
  _state.AnyLevelStarted = false;
  _state.RewardLevel = -1;
  _state.NoticeShown = false;
  _state.ExtraShift = {};
  SetCurLevelId({});
  _state.MapMeta = {};
  _state.RoadBranchesProgress.Clear();
  _roadBranches.Clear();
  SaveAll();
}

// Keeps a name in one of the two histories: it is removed from the other before it is added. A run
// first recorded as lost thus moves to the wins when it is recorded as won. An empty name is
// ignored.
void Controller_Extra_Content_Event::AddEventToHistory(const std::string& name, int64_t start, bool win) {
  if (name.empty()) return;
  (win ? _state.LoseEvents : _state.WinEvents).Remove(name);
  (win ? _state.WinEvents : _state.LoseEvents).TryAdd(name, start);
}

// A stored result is replaced by an equal or better one. With 9 stored, ending at 7 keeps the 9,
// while ending at 9 again writes the new entry with its newer reward level.
void Controller_Extra_Content_Event::SaveProgress(const std::string& name, int progress, int rewardLevel,
                                                  int startedMaxLevel, int mapProgress) {
  if (name.empty()) return;
  const Node_Saved_Progress fresh{progress, rewardLevel, startedMaxLevel, mapProgress, {}};
  const Node_Saved_Progress* stored = _state.SavedProgress.Find(name);
  if (!stored || stored->Progress <= progress) _state.SavedProgress.Set(name, fresh);
}

// Closes an ended run and does nothing while one is active. The name is copied first because
// ResetEvent clears it, and the saved progress is dropped after the steps are paid, since they are
// measured against it.
void Controller_Extra_Content_Event::ApplyEventEnd() {
  if (_state.Active) return;
  const std::string name = _state.LastEventName;
  // Every step that the run reached and did not grant is the player's.
  while (ExpectedRewardOnStepReceived()) {
    const std::optional<StepInfo> step = TryAddReward(name);
    // Stops when no step could be granted. Otherwise the loop would go round again on the same
    // condition with nothing having changed.
    if (!step) break;
    Helper_Collect::Instance().AddExtraMapReward(step->Reward, step->Immortality);
    LogReward(step->Reward);
  }
  // A run played to its end has nothing to come back to.
  const Node_Saved_Progress* saved = _state.SavedProgress.Find(name);
  const EventInfo* event = GetEventInfo(name);
  const EventRegionInfo* region = event ? GetExtraRegionInfo(event->Region) : nullptr;
  // With 12 levels, a saved progress of 12 is removed, and a run of that name would begin anew. A
  // saved 9 stays for TrySetupSavedProgress to pick up.
  if (saved && region && saved->Progress >= static_cast<int>(region->Levels.size())) _state.SavedProgress.Remove(name);
  ResetEvent(true);
  _state.LastEventEnd = true;
  _state.LastEventName.clear();
  SaveAll();
}

// An active run is ended first, because EndEvent itself writes to the history and the saved
// progress. Clearing them before that call would leave that run's entries behind.
void Controller_Extra_Content_Event::ResetEvents() {
  if (_state.Active) EndEvent();
  _state.LastEventEnd = true;
  _state.LastEventName.clear();
  _state.LoseEvents.Clear();
  _state.WinEvents.Clear();
  _state.SavedProgress.Clear();
  ResetEvent(true);
}

// The map

void Controller_Extra_Content_Event::StartMap(const std::string& fromCityName, bool forceSceneRestart) {
  if (_isMapActive) throw Exception(Format("{0}. StartMap. Map is already started!", Name));
  if (!CurRegionId().IsExists()) throw IncorrectRegionIdException(CurRegionId());
  _lastCityName = fromCityName;
  _isMapActive = true;
  if (_state.Active) {
    const EventRegionInfo* region = FindCurExtraRegionInfo();
    // The index of the region's last level: 12 levels give 11. A missing region gives -1.
    // FindLevelForEarnExtraLevelPoints compares the current level with it to tell whether the road
    // is done.
    _maxProgressLevel = region ? static_cast<int>(region->Levels.size()) - 1 : -1;
    if (!region) Log::TraceErrorFormat(Tag, "Active event without region info at {0}!", CurRegionId().ToString());
  }
  if (Owner) Owner->SaveAndUploadIfAllowedByTime();
  DownloadWindowsBundle();
  TryDownloadMapContentBundle();
  Controller_Scenes::Instance()->Subscribe(SceneTypes::Map, SceneEventTypes::PostStart,
                                           {this, &Controller_Extra_Content_Event::OnMapStarted});
  _isMapLoading = true;
  Controller_Scenes::Instance()->GoToScene(GetCurEventMap(), LoadingType(), forceSceneRestart);
}

// The windows of the event's levels and map dress in the town's own bundle, which must be there before they ask.
void Controller_Extra_Content_Event::DownloadWindowsBundle() {
  const std::string city = CurCityName();
  if (city.empty() || !Controller_City::Instance()->IsExtraContentCity(city)) return;
  Context_Cooking::Instance().BundleLoader().DownloadBundle("windows_" + Strings::ToLower(city));
}

// The start, step and side-road windows dress from the town's start bundle, fetched ahead of each where the
// catalogue has one; asking again before each window brings it in after an earlier fetch failed.
void Controller_Extra_Content_Event::TryDownloadStartWindowBundle() {
  const std::string city = CurCityName();
  if (city.empty() ||
      !Controller_Defs::Instance()->HasBundle(Helper_Extra_Content_Download::GetStarWindowBundleName(city)))
    return;
  Helper_Extra_Content_Download::TryDownloadBundleWindow(city);
}

// Clears just the open flag, since StartMap throws while it is set. The town to go back to is kept
// and passed on.
void Controller_Extra_Content_Event::RestartMapScene() {
  _isMapActive = false;
  StartMap(_lastCityName, true);
}

// Entered from the lobby, the map has no town to go back to: the lobby it is.
void Controller_Extra_Content_Event::GoToCity(const std::string& cityName) {
  ResetMapState(true);
  if (!EventMaps::IsCityValid(cityName)) return Controller_Scenes::Instance()->GoToDorrluneGameScene();
  Controller_Map::Instance()->StartMap(cityName);
}

void Controller_Extra_Content_Event::GoToWorldMap() {
  EventMaps::RequireOpenMap(_isMapActive, Name, "GoToWorldMap");
  ResetMapState(true);
  Controller_World_Map::Instance()->StartWorldMap(LoadingType());
}

void Controller_Extra_Content_Event::ResetMapState(bool full) {
  _isMapActive = false;
  if (full) _lastCityName.clear();
}

// The scene's name comes from the config as text. Without an active run, or with a name that is no
// scene, the start scene is returned, and the second case is logged.
SceneTypes Controller_Extra_Content_Event::GetCurEventMap() const {
  if (!_state.Active || !_config || _config->Events.empty()) return SceneTypes::Start;
  const EventInfo* event = CurEventInfo();
  const std::optional<SceneTypes> scene =
      event ? EnumFactory<SceneTypes>::TryParse(event->MapSceneName, true) : std::optional<SceneTypes>();
  if (scene) return *scene;
  Log::TraceError(Tag, "Cannot get current event map name");
  return SceneTypes::Start;
}

LoadingTypes Controller_Extra_Content_Event::LoadingType() const {
  const EventInfo* event = CurEventInfo();
  const std::optional<LoadingTypes> type =
      event ? EnumFactory<LoadingTypes>::TryParse("ExtraMap_" + event->Region.CityName(), true) : std::nullopt;
  return type.value_or(Controller_Scenes::DefaultLoadingTypes);
}

// The scene's name is put together from the city and the region's index: city Rome and region 1
// look up Kitchen_Rome_1. A new region therefore needs a scene value of that form, or the start
// scene is returned.
SceneTypes Controller_Extra_Content_Event::GetCurEventKitchenScene() const {
  const EventInfo* event = CurEventInfo();
  const std::optional<SceneTypes> scene =
      event ? EnumFactory<SceneTypes>::TryParse(
                  Format("Kitchen_{0}_{1}", event->Region.CityName(), event->Region.RegionIndex()), true)
            : std::nullopt;
  if (scene) return *scene;
  Log::TraceError(Tag, "Cannot get event kitchen name");
  return SceneTypes::Start;
}

// The first visit is told by MapVisited, which StartEvent clears, so the prize window is shown
// once in a run. The extra shift is made here if the road is done and none exists yet, and an
// existing one is kept.
void Controller_Extra_Content_Event::OnMapStarted() {
  if (_isMapLoading && _state.Active && !_state.MapVisited) {
    _state.MapVisited = true;
    ApplyEventAppear();
    EventManager::Fire(ExtraMap_MapFirstOpen{});
    EventMapWindows::ShowPrize(LevelType::ExtraContent);
  }
  TryCollectReward();
  ShowFinishedBranchWindow();
  _isMapLoading = false;
  if (CurProgress() >= 1 && !_state.ExtraShift.IsExists()) GenerateExtraShift();
  SaveAll();
}

void Controller_Extra_Content_Event::OnNoticeAction(const Window_Notice_Action& e) {
  if (e.Type == NoticeMessageTypes::extra_content_lose && _isMapActive) GoToCity(_lastCityName);
}

// In the map-upgrade mode, leaving a finished map whose last reward has been received ends the run
// at once instead of waiting for its timer.
void Controller_Extra_Content_Event::OnGoBack(const ExtraMap_GoBack&) {
  if (IsMapUpgradeMode() && CurProgress() >= 1 && CurrEventLastRewardReceived()) EndEvent();
}

// Levels

const EventRegionInfo* Controller_Extra_Content_Event::GetExtraRegionInfo(const RegionId& region) const {
  return _config ? EventMaps::FindRegion(_config->LevelsDefs, region) : nullptr;
}

const EventRegionInfo* Controller_Extra_Content_Event::FindCurExtraRegionInfo() const {
  const RegionId region = CurRegionId();
  return region.IsExists() ? GetExtraRegionInfo(region) : nullptr;
}

const std::vector<EventLevelInfo>* Controller_Extra_Content_Event::GetListEventLevelInfo(const RegionId& region) const {
  const EventRegionInfo* info = region.IsExists() ? GetExtraRegionInfo(region) : nullptr;
  return info ? &info->Levels : nullptr;
}

// A side-road level is found through its road, and must also name the index where that road leaves
// the main one. Main levels are searched by identity. An index past the last level gives null,
// which IsAllLevelsCompleted relies on. The result points into the config and should not be kept
// across a reload.
const EventLevelInfo* Controller_Extra_Content_Event::GetEventLevelInfo(const LevelId& levelId,
                                                                        const EventRegionInfo* region) const {
  if (!region) return nullptr;
  if (levelId.IsBranchLevel()) {
    const RoadBranch* branch = GetRoadBranch(levelId.Branch());
    if (!branch || branch->StartIndexOnParentBranch() != levelId.LevelIndex()) return nullptr;
    return branch->GetLevelInfo(levelId.IndexInBranch());
  }
  const auto found = std::ranges::find(region->Levels, levelId, &EventLevelInfo::Id);
  return found == region->Levels.end() ? nullptr : &*found;
}

const EventLevelInfo* Controller_Extra_Content_Event::GetLevelInfo(const LevelId& levelId) const {
  return GetEventLevelInfo(levelId, GetExtraRegionInfo(levelId.RegionId()));
}

// Once the road is done the current level lies past the last one and has no data, so the extra
// shift's level is given instead.
const EventLevelInfo* Controller_Extra_Content_Event::GetCurrentLevelInfo() const {
  if (const EventLevelInfo* level = GetLevelInfo(_state.CurLevelId)) return level;
  return GetLevelInfo(_state.ExtraShift);
}

bool Controller_Extra_Content_Event::HasLevel(const LevelId& levelId) const {
  return GetEventLevelInfo(levelId, FindCurExtraRegionInfo());
}

bool Controller_Extra_Content_Event::IsAllLevelsCompleted() const {
  return !GetEventLevelInfo(_state.CurLevelId, FindCurExtraRegionInfo());
}

int Controller_Extra_Content_Event::CurProgressLevel() const {
  return IsMapUpgradeMode() ? _state.MapMeta.Progress : _state.CurLevelId.LevelIndex();
}

// The share of the run that is done. In the map-upgrade mode it is measured against the last step,
// otherwise against the number of levels: level index 6 of 12 gives 0.5. It can pass 1 in the
// map-upgrade mode, so callers test for at least 1. A zero total gives 0 and avoids a division by
// zero.
float Controller_Extra_Content_Event::CurProgress() const {
  if (!_state.Active) return 0;
  if (IsMapUpgradeMode()) {
    const EventInfo* event = CurEventInfo();
    const int last = event && !event->Steps.empty() ? event->Steps.back().LevelCount : 0;
    return last > 0 ? static_cast<float>(_state.MapMeta.Progress) / static_cast<float>(last) : 0.f;
  }
  const int total = TotalLevels();
  return total > 0 ? static_cast<float>(_state.CurLevelId.LevelIndex()) / static_cast<float>(total) : 0.f;
}

int Controller_Extra_Content_Event::TotalLevels() const {
  const EventRegionInfo* region = _state.Active ? FindCurExtraRegionInfo() : nullptr;
  return region ? static_cast<int>(region->Levels.size()) : 0;
}

// The index tells how many levels are won, so lower ones are completed, the equal one is open and
// higher ones are locked. The first level of a side road not yet begun is the exception: it opens
// when RoadBranchAvailable says so.
LevelProgressState Controller_Extra_Content_Event::GetLevelProgressState(const LevelId& levelId) const {
  if (levelId.LevelIndex() < 0) return LevelProgressState::Locked;
  if (levelId.IsBranchLevel()) {
    const RoadBranch* branch = GetRoadBranch(levelId.Branch());
    if (!branch) return LevelProgressState::Locked;
    const int current = branch->CurrentLevelIndex();
    if (levelId.IndexInBranch() == 0 && current == 0)
      return RoadBranchAvailable(*branch) ? LevelProgressState::UnLocked : LevelProgressState::Locked;
    if (levelId.IndexInBranch() == current) return LevelProgressState::UnLocked;
    return levelId.IndexInBranch() < current ? LevelProgressState::Completed : LevelProgressState::Locked;
  }
  if (levelId == _state.CurLevelId) return LevelProgressState::UnLocked;
  return levelId.LevelIndex() < _state.CurLevelId.LevelIndex() ? LevelProgressState::Completed
                                                               : LevelProgressState::Locked;
}

// When side roads lose progress, a loss on one costs something from its second level on; at index
// 0 there is nothing to lose. In other cases the run's saved mode decides.
bool Controller_Extra_Content_Event::CanLoseProgress(const LevelId& levelId) const {
  if (!levelId.IsExtraContentLevel() || !levelId.IsExists() || !_state.Active) return false;
  if (IsBranchesLoseProgressMode() && levelId.IsBranchLevel() && GetRoadBranch(levelId.Branch()))
    return levelId.IndexInBranch() > 0;
  return _state.Mode == ExtraContentEventMode::LinearLoseProgress;
}

// The index of the first step not yet reached, which relies on the steps being sorted by
// LevelCount. With steps at 3, 7 and 12, a progress of 7 gives index 2. When every step is reached
// the result equals the number of steps, so check it before using it as an index.
int Controller_Extra_Content_Event::GetCurCheckpointIndex() const {
  const EventInfo* event = CurEventInfo();
  if (!event) return 0;
  const int progress = CurProgressLevel();
  const auto found =
      std::ranges::find_if(event->Steps, [&](const StepInfo& step) { return step.LevelCount > progress; });
  return static_cast<int>(found - event->Steps.begin());
}

// The level where the present stretch begins, which is the LevelCount of the step before. With
// steps at 3, 7 and 12, a progress of 9 gives 7 and a progress of 2 gives 0.
int Controller_Extra_Content_Event::GerCurCheckpointStartLevel() const {
  const EventInfo* event = CurEventInfo();
  const int checkpoint = GetCurCheckpointIndex();
  if (!event || checkpoint == 0 || event->Steps.empty()) return 0;
  return event->Steps[std::clamp(checkpoint - 1, 0, static_cast<int>(event->Steps.size()) - 1)].LevelCount;
}

bool Controller_Extra_Content_Event::IsOnLastCheckpoint() const {
  return GetCurCheckpointIndex() == CurEventRewardsCount() - 1;
}

// True when the next win reaches a step: with a step at 7, that is at progress 6.
// IsCurLevelCheckpointStart is true one win later, at progress 7.
bool Controller_Extra_Content_Event::IsOnCurrentCheckpoint() const {
  const EventInfo* event = CurEventInfo();
  const int checkpoint = GetCurCheckpointIndex();
  return event && checkpoint < static_cast<int>(event->Steps.size()) &&
         event->Steps[checkpoint].LevelCount == CurProgressLevel() + 1;
}

bool Controller_Extra_Content_Event::IsCurLevelCheckpointStart() const {
  const EventInfo* event = CurEventInfo();
  const int progress = CurProgressLevel();
  return event && std::ranges::any_of(event->Steps, [&](const StepInfo& step) { return step.LevelCount == progress; });
}

// Counts the steps already reached and the one now being worked on. With steps at 3, 7 and 12 and
// a progress of 4, steps 0 and 1 are available and step 2 is not.
bool Controller_Extra_Content_Event::IsStepAvailable(int index) const {
  return _state.Active && CurEventInfo() && GetCurCheckpointIndex() >= index;
}

void Controller_Extra_Content_Event::ResetProgressToCheckPoint() {
  const EventInfo* event = CurEventInfo();
  if (!event || event->Steps.empty()) return;
  SetCurLevelId({CurRegionId(), GerCurCheckpointStartLevel(), LevelType::ExtraContent});
}

// Marks the level as started and saves before the level begins. A save left with that mark is how
// CheckProgress knows, at the next load, that a level was not finished. The mark also keeps
// UpdateEventTimer from ending the run meanwhile.
void Controller_Extra_Content_Event::GoToLevel(const LevelId& levelId, const std::vector<BoosterName>& boosters) {
  EventMaps::RequireOpenMap(_isMapActive, Name, "GoToLevel");
  if (!levelId.IsExists()) throw Exception_Incorrect_Level_Id(levelId);
  Controller_Tutorial::Instance()->EmitEvent(TutorialEvents::GoToLevel, levelId.ToString());
  _isMapActive = false;
  _state.LevelStarted = _state.AnyLevelStarted = true;
  _state.BranchStarted = levelId.Branch();
  // The furthest index started is kept apart from the current level because a loss can move the
  // current level back. GetExtraLevelPointReward uses it to avoid paying twice for the same
  // stretch.
  _state.StartedMaxLevel = std::max(_state.StartedMaxLevel, levelId.LevelIndex());
  SaveAll();
  Controller_Level::Instance()->StartLevel(levelId, Controller_Replay::Instance()->IsReplayableLevel(levelId), boosters,
                                           false);
}

void Controller_Extra_Content_Event::ResetLevelState() {
  _state.AnyLevelStarted = true;
  _state.LevelStarted = false;
  _state.BranchStarted.clear();
}

void Controller_Extra_Content_Event::ApplyFinishLevel(const SubLevelId& subLevelId,
                                                      std::span<const BoosterName> boosters, bool win, bool abandon) {
  const LevelId& level = subLevelId.LevelId();
  // Worked out before the progress moves. A win raises the current level past this one and may
  // draw a new extra shift, and after either the same question could give 0.
  const int points = GetExtraLevelPointReward(level);
  win = win && !abandon;
  if (level.IsBranchLevel()) {
    if (RoadBranch* branch = GetRoadBranch(level.Branch())) {
      // A win moves a side road on when it was on the road's current level, so replaying an
      // earlier one changes nothing. With side roads losing progress, a loss on any of its levels
      // sends the road back to its start.
      if (win && level.IndexInBranch() == branch->CurrentLevelIndex()) {
        branch->SetCurrentLevelIndex(level.IndexInBranch() + 1);
      } else if (!win && IsBranchesLoseProgressMode()) {
        branch->SetCurrentLevelIndex(0);
      }
    }
  } else if (win) {
    // The maximum keeps a replay or an extra shift from moving the road back: winning index 2 with
    // the current level at 12 leaves it at 12, and winning index 12 makes it 13.
    SetCurLevelId(
        {CurRegionId(), std::max(_state.CurLevelId.LevelIndex(), level.LevelIndex() + 1), LevelType::ExtraContent});
  } else if (_state.Mode == ExtraContentEventMode::LinearLoseProgress) {
    ResetProgressToCheckPoint();
  } else {
    // The level played, which is not the road's end when it was the extra shift after the road was done.
    const LevelId reported{CurRegionId(), level.LevelIndex(), LevelType::ExtraContent};
    // The loss is reported once the map scene has started, not now. The level is captured by value
    // because the callback runs after this call has returned.
    Controller_Scenes::Instance()->Subscribe(SceneTypes::Map, SceneEventTypes::PostStart2,
                                             {this, [this, reported] { OnMapStartedAfterLose(reported); }});
  }
  if (win) {
    // Reads the progress as the win has just left it, so the win that finishes the road makes the
    // first extra shift, and later wins draw another.
    if (CurProgress() >= 1) GenerateExtraShift();
    if (points > 0) {
      Controller_Balance& balance = *Controller_Balance::Instance();
      // Read before the points are added, so that it holds the balance without this win's reward.
      OldBalanceValue = balance.ExtraLevelPoints();
      balance.AddBalance(PriceInfo::FromExtra(points), "ExtraContentWin", false);
      if (IsMapUpgradeMode())
        Controller_Statistics::Instance()->UpgradableMapEventTokenReceived(_state.CurEventName, points);
      Controller_Statistics::Instance()->LevelRewardSoft(true, false, subLevelId, points, 0);
    }
  }
  Controller_Statistics::Instance()->SubLevelFinish(win, abandon, 0, subLevelId, 0, false);
  Controller_Boosters::Instance()->SubBoosters(boosters);
  SaveAll();
}

void Controller_Extra_Content_Event::OnMapStartedAfterLose(const LevelId& level) {
  EventManager::Fire(ExtraMap_LevelLose{level});
  TryShowPlacement(ExtraContentPlacementType::AfterLevelLose, level.LevelIndex());
}

// A placement's Param of -1 matches any level. The first match in the config's order is emitted
// and the search stops, so an entry for one level has to stand before a general one of the same
// type.
void Controller_Extra_Content_Event::TryShowPlacement(ExtraContentPlacementType type, int param) const {
  const EventInfo* event = CurEventInfo();
  if (!event) return;
  for (const ExtraContentEventConfig::CustomPlacementInfo& placement : event->Placements) {
    if (placement.Type != type || (placement.Param != param && placement.Param != -1)) continue;
    Controller_Statistics::Instance()->EmitPlacement(placement.PlacementName);
    return;
  }
}

// Picks a random level of the finished region to be played again for points. While the road is not
// done, or without a region, any earlier shift is cleared.
void Controller_Extra_Content_Event::GenerateExtraShift() {
  const EventRegionInfo* region = FindCurExtraRegionInfo();
  if (!region || CurProgress() < 1) {
    _state.ExtraShift = {};
    return;
  }
  const int count = static_cast<int>(region->Levels.size());
  _state.ExtraShift = {CurRegionId(), RandUtils::GetRandomInt(0, count - 1), LevelType::ExtraContent};
}

// Called on load. LevelStarted still set means that the save was made during a level, so a side
// road that loses progress on a loss goes back to its start. The flag is then cleared, or it would
// keep the run from ending.
void Controller_Extra_Content_Event::CheckProgress() {
  if (!_state.Active || !_state.LevelStarted) return;
  if (IsBranchesLoseProgressMode() && !_roadBranches.empty()) {
    if (RoadBranch* branch = GetRoadBranch(_state.BranchStarted)) {
      branch->SetCurrentLevelIndex(0);
      _state.BranchStarted.clear();
    }
  }
  _state.LevelStarted = false;
  SaveAll();
}

// Extra-level points

int Controller_Extra_Content_Event::GetExtraLevelPointReward(const LevelId& levelId) const {
  const EventRegionInfo* region = FindCurExtraRegionInfo();
  if (!region || !GetEventLevelInfo(levelId, region)) return 0;
  const int reward = region->ExtraPointRewardInfo ? region->ExtraPointRewardInfo->GetLevelReward(levelId) : 0;
  // Tested before the rules on repeated levels, because the extra shift is a main-road level
  // already passed and would otherwise pay nothing.
  if (levelId == _state.ExtraShift) return reward;
  if (levelId.IsBranchLevel()) {
    // Compared with the furthest point reached on the side road rather than its current level, so
    // a road sent back to its start does not pay again for the levels below that point.
    const RoadBranch* branch = GetRoadBranch(levelId.Branch());
    return branch && levelId.IndexInBranch() < branch->MaxProgress() ? 0 : reward;
  }
  // The level's own index against the road's, in every mode: the map-upgrade mode counts its progress in points
  // spent, and comparing with those would stop the levels paying.
  return levelId.LevelIndex() < std::max(_state.StartedMaxLevel, _state.CurLevelId.LevelIndex()) ? 0 : reward;
}

// With 12 levels the last index is 11, so a current level of 12 gives the extra shift if there is
// one. The last index is set by StartMap, so the answer depends on the map having been opened for
// this run.
LevelId Controller_Extra_Content_Event::FindLevelForEarnExtraLevelPoints() const {
  return _state.CurLevelId.LevelIndex() > _maxProgressLevel && _state.ExtraShift.IsExists() ? _state.ExtraShift
                                                                                            : _state.CurLevelId;
}
