/*
 * Runs a timed side event with its own map, from the configured schedule through its levels to the
 * final prize. Update starts or ends the run once past events have been checked, and a finished
 * level moves the current level on until none is left. Ending a run empties the running fields and
 * keeps its name and result in the Last fields, from which ApplyEventEnd pays later. The saved
 * state is shared by these steps, and level changes are announced before callers save. A map has
 * to be marked open before a level can be entered from it.
 */
#include "cooking/state/extra_maps/controller_extra_map.h"

#include <algorithm>

#include "cooking/delivery/net_utils.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/campaign/controller_replay.h"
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
#include "cooking/ui/window_events/event_map_windows.h"
#include "events/balance_events.h"
#include "events/chef_card_events.h"
#include "events/extra_map_events.h"
#include "events/map_events.h"
#include "events/window_events.h"
#include "framework/config/configs_loader.h"
#include "framework/log/log.h"
#include "ids/notice_message_types.h"
#include "ids/reward_type.h"

REGISTER_STATE_CONTROLLER(Controller_Extra_Map);

namespace {

constexpr const char* Name = "Controller_Extra_Map";

/// A start of 1970 means the run has no start of its own.
bool HasConfiguredStart(const FoodTruckEventInfo& event) { return event.Start != DateTime::UnixEpoch(); }

}  // namespace

// The record

void ExtraMap::State::Load(XmlNode node) {
  // The attribute names must match those in Save, or the value is dropped on the next start. Where
  // the field itself is passed as the default, an absent attribute leaves it as it was.
  Active = node.GetAttrValue("active", false);
  CurLevelId.TryLoad(node, "cur_");
  Timer.Load(node);
  CurEventName = node.GetAttrValue("cur_name", CurEventName);
  CurEventStart = node.GetAttrValue("cur_start", CurEventStart);
  CurEventLocal = node.GetAttrValue("cur_local", CurEventLocal);
  Appeared = node.GetAttrValue("appeared", Appeared);
  LastEventEnd = node.GetAttrValue("last_end", LastEventEnd);
  LastEventWin = node.GetAttrValue("last_win", LastEventWin);
  LastEventName = node.GetAttrValue("last_name", LastEventName);
  LoseEvents = node.LoadNodeDict("lose", int64_t{0});
  WinEvents = node.LoadNodeDict("win", int64_t{0});
  LevelStarted = node.GetAttrValue("level_started", false);
  AnyLevelStarted = node.GetAttrValue("any_level_started", false);
  MapVisited = node.GetAttrValue("map_visited", false);
  SavedProgress = node.LoadNodeDict("saved_progress", 0);
  NoticeShown = node.GetAttrValue("notice_shown", NoticeShown);
  EverAppeared = node.GetAttrValue("ever_appeared", EverAppeared);
  MaxCompletedLevel = node.GetAttrValue("max_completed_level", MaxCompletedLevel);
}

void ExtraMap::State::Save(XmlNode node) const {
  node.AddAttrValue("active", Active);
  CurLevelId.Save(node, "cur_");
  Timer.Save(node);
  node.AddAttrValue("cur_name", CurEventName);
  node.AddAttrValue("cur_start", CurEventStart);
  node.AddAttrValue("cur_local", CurEventLocal);
  node.AddAttrValue("appeared", Appeared);
  node.AddAttrValue("last_end", LastEventEnd);
  node.AddAttrValue("last_win", LastEventWin);
  node.AddAttrValue("last_name", LastEventName);
  node.SaveNodeDict("lose", LoseEvents);
  node.SaveNodeDict("win", WinEvents);
  node.AddAttrValue("level_started", LevelStarted);
  node.AddAttrValue("any_level_started", AnyLevelStarted);
  node.AddAttrValue("map_visited", MapVisited);
  node.SaveNodeDict("saved_progress", SavedProgress);
  node.AddAttrValue("notice_shown", NoticeShown);
  node.AddAttrValue("ever_appeared", EverAppeared);
  node.AddAttrValue("max_completed_level", MaxCompletedLevel);
}

// The registry's calls

void Controller_Extra_Map::Load(XmlNode node) { _state.Load(node); }
void Controller_Extra_Map::Save(XmlNode node) { _state.Save(node); }

void Controller_Extra_Map::PostLoad() {
  // The timer is rebuilt from its own saved start and length, with the run's saved choice of
  // clock.
  _state.Timer.PostInit(_state.Timer.StartTime, _state.Timer.DeltaTime, _state.CurEventLocal);
  ReloadCurrentConfig();
  if (_state.Active && !_state.EverAppeared) _state.EverAppeared = true;
  // A level that the app stopped in is over: a run that resets counts it lost. Either way the flag goes, or the
  // timer, which waits for a level to end, would keep the run alive for ever.
  if (_state.Active && _state.LevelStarted) {
    // The config has to be loaded by now. An event that it no longer lists counts as one that
    // resets, the same rule as in IsProgressResetEnabled.
    const FoodTruckEventInfo* event = GetEventInfo(_state.CurEventName);
    if (!event || event->Reset) ResetCurrentLevel();
  }
  _state.LevelStarted = false;
  // Made before the download below, since DownloadImages does nothing without a loader.
  _loader = MakeRef<Loader_Custom_Map_Image<FoodTruckImage>>(
      Context_Cooking::Instance().CdnRequest, true, LevelType::ExtraMap,
      std::vector<FoodTruckImage>{FoodTruckImage::Chef, FoodTruckImage::Dish});
  if (_state.Active && !_state.Appeared) DownloadImages();
  Listen(&Controller_Extra_Map::OnNoticeAction);
  Listen(&Controller_Extra_Map::OnMapOpen);
}

void Controller_Extra_Map::ReloadCurrentConfig() {
  _config = EventMaps::LoadConfig<ExtraMapConfig>(_isConfigOutdated, Tag_Cooking_Log::ExtraMap);
}

// Queries

bool Controller_Extra_Map::IsEventAvailable() const { return _state.Active && EventMaps::IsTimeKnown(); }

void Controller_Extra_Map::SetIsNoticeShown(bool isShown) {
  _state.NoticeShown = isShown;
  SaveAll();
}

bool Controller_Extra_Map::CanShowNotice() const {
  return !_isConfigOutdated && _state.Active && !_state.Appeared && !_state.NoticeShown && _loader &&
         (_loader->IsImagesDownloading() || _loader->IsImagesDownloaded());
}

// EndEvent leaves LastEventEnd false, so this stays true until ApplyEventEnd or a forced reset
// sets it. With no event in the history there is nothing to end.
bool Controller_Extra_Map::NeedToEndLastEvent() const {
  if (_isConfigOutdated || _state.Active) return false;
  return (!_state.WinEvents.empty() || !_state.LoseEvents.empty()) && !_state.LastEventEnd;
}

bool Controller_Extra_Map::IsLastEventCompleted() const {
  if (!NeedToEndLastEvent() || !_state.LastEventWin) return false;
  const std::optional<RewardInfo> reward = LastEventReward();
  return reward && !reward->IsEmpty();
}

bool Controller_Extra_Map::IsEventsUnlocked() const {
  return EventMaps::IsUnlocked(UnlockLevelId(), _state.EverAppeared);
}

TimeDelta Controller_Extra_Map::EventTimer() const {
  return _state.Active ? EventMaps::TimeLeft(_state.Timer) : TimeDelta();
}

DateTime Controller_Extra_Map::GetCurrentEventStartTime() const {
  if (!_state.Active) return DateTime::MinValue();
  DateTime start = DateTime::FromUnixSeconds(_state.CurEventStart);
  // A local run stores its start on the player's clock. With an offset of 3 hours, a stored 10:00
  // becomes 07:00 here.
  if (_state.CurEventLocal) start = start.AddHours(-Controller_Time::TimeZoneHoursOffset());
  return start;
}

DateTime Controller_Extra_Map::GetCurrentEventEndTime() const {
  const FoodTruckEventInfo* event = _state.Active ? GetEventInfo(_state.CurEventName) : nullptr;
  return event ? GetCurrentEventStartTime() + event->Duration.Span : DateTime::MinValue();
}

std::string Controller_Extra_Map::GetCurrentEventName(const std::string& defaultName) const {
  if (_state.Active) return _state.CurEventName;
  return _state.LastEventName.empty() ? defaultName : _state.LastEventName;
}

std::string Controller_Extra_Map::GetCurrentOrAvailableEventName() const {
  return _state.CurEventName.empty() ? FindAvailableEventName() : _state.CurEventName;
}

// The difference turns negative once the run has begun: a start at 10:00 seen at 10:20 gives minus
// 20 minutes. An unknown time or event gives zero, which callers cannot tell from a start right
// now.
TimeSpan Controller_Extra_Map::GetNearestStartTimeSpan() const {
  if (!EventMaps::IsTimeKnown()) return {};
  if (!_state.CurEventName.empty()) {
    const FoodTruckEventInfo* event = GetEventInfo(_state.CurEventName);
    const DateTime now = event ? NowFor(*event) : EventMaps::ServerTime();
    return DateTime::FromUnixSeconds(_state.CurEventStart) - now;
  }
  const FoodTruckEventInfo* event = GetEventInfo(FindAvailableEventName());
  return event ? event->Start - NowFor(*event) : TimeSpan();
}

TimeDelta Controller_Extra_Map::GetNearestDuration() const {
  if (!EventMaps::IsTimeKnown()) return {};
  const FoodTruckEventInfo* event = GetEventInfo(GetCurrentOrAvailableEventName());
  return event ? event->Duration : TimeDelta();
}

// Looks at the schedule alone, whatever the player has won or lost. An event counts from its start
// up to but not including its end, a plain event is preferred to an overriding one, and among
// equals the later in the config wins.
std::string Controller_Extra_Map::GetGlobalEventName() const {
  if (!_config || !EventMaps::IsTimeKnown()) return {};
  std::string plain, overriding;
  for (const FoodTruckEventInfo& event : _config->Events) {
    const DateTime now = NowFor(event);
    if (event.Start > now || now >= event.EndTime()) continue;
    (event.Override ? overriding : plain) = event.Name;
  }
  return plain.empty() ? overriding : plain;
}

RegionId Controller_Extra_Map::LastRegionId() const {
  const FoodTruckEventInfo* event = GetEventInfo(_state.LastEventName);
  return event ? event->Region : RegionId();
}

RegionId Controller_Extra_Map::CurKitsRegionId() const {
  return _state.Active && !_state.CurEventName.empty() ? RegionId(_state.CurEventName, 0) : RegionId();
}

int Controller_Extra_Map::TotalLevels() const {
  const EventRegionInfo* region = _state.Active ? FindCurRegionInfo() : nullptr;
  return region ? static_cast<int>(region->Levels.size()) : 0;
}

float Controller_Extra_Map::CurProgress() const {
  const int total = TotalLevels();
  // The index equals the number of levels passed: index 3 of 12 gives 0.25, and 12 of 12 gives 1.
  // The test keeps an inactive run or an empty region from dividing by zero.
  return total > 0 ? static_cast<float>(_state.CurLevelId.LevelIndex()) / static_cast<float>(total) : 0.f;
}

bool Controller_Extra_Map::HasLevel(const LevelId& levelId) const {
  const EventRegionInfo* region = FindCurRegionInfo();
  return region && std::ranges::any_of(region->Levels, [&](const EventLevelInfo& l) { return l.Id == levelId; });
}

// A win moves the current index one past the level, so after the last one no such level exists:
// with 12 levels the index becomes 12. An empty id is in no region either, so EndEvent,
// TryEndEvent and ForceWinEvent test Active first.
bool Controller_Extra_Map::IsAllLevelsCompleted() const { return !HasLevel(_state.CurLevelId); }

// MaxCompletedLevel outlives a lost level that sends the player back to the start, so this can be
// true for a level that is locked again.
bool Controller_Extra_Map::IsLevelWasCompletedOnce(const LevelId& levelId) const {
  return levelId.IsExtraMapLevel() && _state.MaxCompletedLevel >= levelId.LevelIndex();
}

// With the current index at 3, levels 0 to 2 are completed, 3 is unlocked and 4 onwards are
// locked.
LevelProgressState Controller_Extra_Map::GetLevelProgressState(const LevelId& levelId) const {
  if (levelId.LevelIndex() < 0) return LevelProgressState::Locked;
  if (levelId.EqualsTo(_state.CurLevelId)) return LevelProgressState::UnLocked;
  if (levelId.LevelIndex() < _state.CurLevelId.LevelIndex()) return LevelProgressState::Completed;
  return LevelProgressState::Locked;
}

bool Controller_Extra_Map::IsWantToShowLeaveLevelNotice(const LevelId& levelId) const {
  return (levelId.IsExtraMapLevel() || levelId.IsLargeFTLevel()) && levelId.LevelIndex() >= 0;
}

bool Controller_Extra_Map::IsProgressResetEnabled(const std::string& eventName) const {
  const FoodTruckEventInfo* event = GetEventInfo(eventName);
  return !event || event->Reset;
}

bool Controller_Extra_Map::IsOverrideEvent(const std::string& eventName) const {
  const FoodTruckEventInfo* event = GetEventInfo(eventName);
  return event && event->Override;
}

// The pointer leads into the loaded config, so do not keep it across ReloadCurrentConfig.
const FoodTruckEventInfo* Controller_Extra_Map::GetEventInfo(const std::string& eventName) const {
  return _config ? EventMaps::FindEvent(_config->Events, eventName) : nullptr;
}

const EventRegionInfo* Controller_Extra_Map::GetRegionInfo(const RegionId& regionId) const {
  return _config ? EventMaps::FindRegion(_config->Cities, regionId) : nullptr;
}

const EventLevelInfo* Controller_Extra_Map::GetLevelInfo(const LevelId& levelId) const {
  return _config ? EventMaps::FindLevel(_config->Cities, levelId) : nullptr;
}

// An unknown event gives nullopt, while a known event with no prize gives an empty reward. The
// chef card, tickets and battle pass are added to a copy, not to the config.
std::optional<RewardInfo> Controller_Extra_Map::FindReward(const std::string& eventName) const {
  const FoodTruckEventInfo* event = GetEventInfo(eventName);
  if (!event) return std::nullopt;
  RewardInfo reward = event->Reward;
  if (const auto& chef = Controller_Chef_Card::Instance())
    chef->InitRewardForEvent(reward, eventName, ChefCard::ScoringEventType::FoodTruck, 0);
  Controller_Chests::Instance()->CombineWithDefaultTickets(reward, Chests::ScoringEventType::FoodTruck, -1, false);
  Controller_Battle_Pass::Instance()->CombineWith(reward, BattlePass::ScoringEventType::FoodTruck, -1);
  return reward;
}

// Returns the configured reward alone, without the extras that FindReward adds.
RewardInfo Controller_Extra_Map::GerRewardForDisplay(const std::string& eventName) const {
  const FoodTruckEventInfo* event = GetEventInfo(eventName);
  return event ? event->Reward : RewardInfo();
}

int Controller_Extra_Map::GetImmortality(const std::string& eventName) const {
  const FoodTruckEventInfo* event = GetEventInfo(eventName);
  return event ? event->Immortality : 0;
}

bool Controller_Extra_Map::IsImagesDownloading() const { return _loader && _loader->IsImagesDownloading(); }

Sprite Controller_Extra_Map::GetDownloadedImage(FoodTruckImage kind) const {
  return _loader ? _loader->GetDownloadedImage(kind) : nullptr;
}

// The schedule

DateTime Controller_Extra_Map::NowFor(const FoodTruckEventInfo& event) const {
  // Start and current time must come from the same clock: an event with LocalTime runs by the
  // player's time zone, the others by the interpolated time.
  const Ref<Controller_Time>& time = Controller_Time::Instance();
  return event.LocalTime ? time->TimeZoneTime() : time->InterpolatedTime();
}

// A configured start wins, then the start saved with the running event. With neither, the event
// starts now, which puts it inside its own window at once.
DateTime Controller_Extra_Map::FindStartTime(const FoodTruckEventInfo& event, DateTime now) const {
  if (HasConfiguredStart(event)) return event.Start;
  if (_state.Active) return DateTime::FromUnixSeconds(_state.CurEventStart);
  return now;
}

std::string Controller_Extra_Map::FindAvailableEventName() const {
  if (!_config || !EventMaps::IsTimeKnown()) return {};
  const DateTime now = EventMaps::ServerTime();
  std::string found;
  for (const FoodTruckEventInfo& event : _config->Events) {
    // An event already won or lost is not offered again; ResetEventHistory empties both lists. Of
    // several that fit, the last in the config is taken.
    if (_state.WinEvents.Contains(event.Name) || _state.LoseEvents.Contains(event.Name)) continue;
    if (event.IsActiveAt(now)) found = event.Name;
  }
  return found;
}

void Controller_Extra_Map::CheckPrevCompletedEvents() {
  if (_config && !_isConfigOutdated && EventMaps::IsTimeKnown()) {
    for (const FoodTruckEventInfo& event : _config->Events) {
      const DateTime now = NowFor(event);
      const DateTime start = FindStartTime(event, now);
      // An event that ran out unplayed is stored as lost. Won ones are left out because
      // RecordEvent would strike them from the wins. With a length of 48 hours, the loss is noted
      // from hour 48 on.
      if (now >= start + event.Duration.Span && !_state.WinEvents.Contains(event.Name))
        RecordEvent(false, event.Name, start.ToUnixSeconds());
    }
  }
  _checkPrevCompletedEvents = true;
}

void Controller_Extra_Map::Update() {
  // Nothing starts or ends until CheckPrevCompletedEvents has run, so the history is filled in
  // before an event is chosen.
  if (_checkPrevCompletedEvents) UpdateEventStatus();
}

void Controller_Extra_Map::UpdateEventStatus() {
  if (!PassesCommonChecks(_config && !_config->Events.empty())) return;
  // A running event keeps its name even when the schedule would now offer another.
  const std::string name = _state.CurEventName.empty() ? FindAvailableEventName() : _state.CurEventName;
  const FoodTruckEventInfo* event = GetEventInfo(name);
  if (!event) {
    if (_state.Active) EndEvent();
    return;
  }
  const DateTime now = NowFor(*event);
  const DateTime start = FindStartTime(*event, now);
  const DateTime end = start + event->Duration.Span;
  if (!_state.Active) {
    if (_state.WinEvents.Contains(name) || _state.LoseEvents.Contains(name)) return;
    if (!IsEventsUnlocked() || now < start || now >= end) return;
    const std::string chosen = TryOverrideEvent(name);
    // The replaced event is stored as won, which keeps FindAvailableEventName from offering it
    // afterwards.
    if (chosen != name) RecordEvent(true, name, start.ToUnixSeconds());
    // The chosen event may be an overriding one, yet it runs in the window and on the clock of the
    // event that was due.
    StartEvent(chosen, start, event->Duration.Span, event->LocalTime);
    return;
  }
  if (now < start) {
    // The clock now reads earlier than the start. A configured start makes the run premature, so
    // it is dropped with no prize pending; a run with its own start gets a fresh timer from now
    // instead.
    if (HasConfiguredStart(*event)) return ResetEvent(true);
    _state.CurEventName = name;
    _state.CurEventStart = now.ToUnixSeconds();
    _state.CurEventLocal = event->LocalTime;
    _state.Timer = OffTimer(now, event->Duration);
    _state.Timer.UseTimeZone = event->LocalTime;
    SaveAll();
    return;
  }
  UpdateEventTimer();
}

void Controller_Extra_Map::UpdateEventTimer() {
  // The end waits while a level is being played, and the timer event is fired just if the run is
  // still active afterwards.
  if (!_state.LevelStarted && _state.Timer.Ended()) EndEvent();
  if (_state.Active) EventManager::Fire(ExtraMap_TimerChange{LevelType::ExtraMap, IsTimerAvailable(), EventTimer()});
}

// Force on the due event rules out a replacement. Otherwise the first Override event in the config
// that has not been won takes its place, even if it was lost before.
std::string Controller_Extra_Map::TryOverrideEvent(const std::string& dueName) {
  const FoodTruckEventInfo* due = GetEventInfo(dueName);
  if (due && due->Force) return dueName;
  for (const FoodTruckEventInfo& event : _config->Events) {
    if (event.Name == dueName || !event.Override || _state.WinEvents.Contains(event.Name)) continue;
    // RecordEvent keeps an existing entry, so without this a second loss would retain the earlier
    // start time.
    _state.LoseEvents.Remove(event.Name);
    return event.Name;
  }
  return dueName;
}

void Controller_Extra_Map::StartEvent(const std::string& name, DateTime start, TimeSpan duration, bool localTime) {
  const FoodTruckEventInfo* event = GetEventInfo(name);
  if (!event || !GetRegionInfo(event->Region)) return;
  // The fields are filled in before SetCurLevelId, because its event lets listeners read the run.
  _state.CurEventName = name;
  _state.CurEventStart = start.ToUnixSeconds();
  _state.CurEventLocal = localTime;
  _state.Active = _state.EverAppeared = true;
  _state.Appeared = _state.MapVisited = _state.NoticeShown = false;
  _state.LastEventEnd = _state.LastEventWin = _state.AnyLevelStarted = false;
  _state.LastEventName.clear();
  // Each write is announced, so listeners see the first level and then the one the run comes back to.
  SetCurLevelId(GetFirstLevel(event->Region));
  if (const int* saved = _state.SavedProgress.Find(name); saved && *saved >= 1)
    SetCurLevelId(LevelId(event->Region, *saved, LevelType::ExtraMap));
  _state.Timer = OffTimer(start, TimeDelta::FromSpan(duration));
  _state.Timer.UseTimeZone = localTime;
  // The old images are dropped before DownloadImages asks for those of this event's region.
  if (_loader) _loader->Reset();
  SaveAll();
  DownloadImages();
  EventManager::Fire(ExtraMap_EventActiveChange{LevelType::ExtraMap});
}

void Controller_Extra_Map::DownloadImages() {
  const FoodTruckEventInfo* event = GetEventInfo(_state.CurEventName);
  if (!_loader || !event) return;
  // The region is copied into the lambda because the loader may call it after this function has
  // returned.
  _loader->TryDownloadImages([region = event->Region](const FoodTruckImage& kind) {
    return NetUtils::GetFoodTruckContentImageLink(region, EnumName(kind));
  });
}

// Keeps a name in one list at a time. The start of an entry already there is not overwritten.
void Controller_Extra_Map::RecordEvent(bool win, const std::string& name, int64_t start) {
  OrderedMap<std::string, int64_t>& into = win ? _state.WinEvents : _state.LoseEvents;
  (win ? _state.LoseEvents : _state.WinEvents).Remove(name);
  if (!into.Contains(name)) into[name] = start;
}

void Controller_Extra_Map::EndEvent() {
  if (!_state.Active) return;
  const std::string name = _state.CurEventName;
  // The name and the result are taken before ResetEvent, which empties the current name and level
  // that they come from.
  const bool won = IsAllLevelsCompleted();
  if (won) {
    EventManager::Fire(ExtraMap_EventComplete{LevelType::ExtraMap, name, true});
    EventManager::Fire(ChefCardEventStepCompleteReward{name, 0, ChefCard::ScoringEventType::FoodTruck});
  }
  // An overriding event counts as won as soon as one of its levels was begun, so TryOverrideEvent
  // does not pick it again.
  RecordEvent(won || (IsOverrideEvent(name) && _state.AnyLevelStarted), name, _state.CurEventStart);
  if (won) {
    _state.SavedProgress.Remove(name);
  } else {
    int& saved = _state.SavedProgress[name];
    // A new entry starts at 0 and the highest index stays: with 5 saved, a run that ends at index
    // 2 still resumes at 5.
    saved = std::max(saved, _state.CurLevelId.LevelIndex());
  }
  ResetEvent(false);
  // Set after the reset, which clears both fields. ApplyEventEnd reads them to find the prize.
  _state.LastEventName = name;
  _state.LastEventWin = won;
  if (!won) return;
  if (const std::optional<RewardInfo> reward = FindReward(name); !reward || !reward->IsEmpty()) {
    WaitForCollect(true);
    EventManager::Fire(ExtraMap_EventActiveChange{LevelType::ExtraMap});
  }
}

void Controller_Extra_Map::ResetEvent(bool force) {
  _state.CurEventName.clear();
  _state.CurEventStart = 0;
  _state.Active = false;
  // Forced means that no ending is pending and no prize will follow; EndEvent passes false to
  // leave that to ApplyEventEnd.
  _state.LastEventEnd = force;
  _state.LastEventWin = false;
  _state.LastEventName.clear();
  _state.AnyLevelStarted = false;
  // One below the first index, so IsLevelWasCompletedOnce holds for no level from index 0 up.
  _state.MaxCompletedLevel = -1;
  SetCurLevelId(LevelId());
  SaveAll();
}

void Controller_Extra_Map::SetCurLevelId(const LevelId& levelId) {
  _state.CurLevelId = levelId;
  EventManager::Fire(ExtraMap_EventActiveChange{LevelType::ExtraMap});
}

void Controller_Extra_Map::TryEndEvent() {
  if (_state.Active && IsAllLevelsCompleted()) EndEvent();
}

// Levels

void Controller_Extra_Map::GoToLevel(const LevelId& levelId, const std::vector<BoosterName>& boosters) {
  if (!_isMapActive) throw Exception(Format("{0}. GoToLevel. Map isn't started!", Name));
  if (!levelId.IsExists()) throw Exception_Incorrect_Level_Id(levelId);
  Controller_Tutorial::Instance()->EmitEvent(TutorialEvents::GoToLevel, levelId.ToString());
  // Keeps the last city's name, which is needed for the way back after the level.
  ResetMapState(false);
  // Saved before the level begins, so PostLoad can recognise a level in which the app stopped.
  _state.LevelStarted = _state.AnyLevelStarted = true;
  SaveAll();
  Controller_Level::Instance()->StartLevel(levelId, Controller_Replay::Instance()->IsReplayableLevel(levelId),
                                           boosters);
}

void Controller_Extra_Map::ApplyFinishLevel(const SubLevelId& subLevelId, std::span<const BoosterName> boosters,
                                            bool win, bool abandon) {
  _levelEnded = true;
  if (win) {
    _state.MaxCompletedLevel = std::max(_state.MaxCompletedLevel, subLevelId.LevelId().LevelIndex());
    // Winning the last level moves the index past the region on purpose; that is how TryEndEvent
    // below sees that the run is complete.
    SetCurLevelId(LevelId(CurRegionId(), _state.CurLevelId.LevelIndex() + 1, LevelType::ExtraMap));
  } else if (IsProgressResetEnabled(_state.CurEventName)) {
    ResetCurrentLevel();
  }
  Controller_Statistics::Instance()->SubLevelFinish(win, abandon, 0, subLevelId, 0, false);
  Controller_Boosters::Instance()->SubBoosters(boosters);
  SaveAll();
  // Comes last because ending the run clears the event name that the branches above rely on.
  TryEndEvent();
}

void Controller_Extra_Map::ResetCurrentLevel() {
  // Region and lost level are read before SetCurLevelId replaces the id, and the lambda carries
  // its own copy of the level until the map scene starts.
  const RegionId region = CurRegionId();
  const LevelId lost(region, _state.CurLevelId.LevelIndex(), LevelType::ExtraMap);
  // The map tells the player once it is back up. Every map scene's starter reports itself as a map, the truck's too.
  Controller_Scenes::Instance()->Subscribe(SceneTypes::Map, SceneEventTypes::PostStart2,
                                           {this, [lost] { EventManager::Fire(ExtraMap_LevelLose{lost}); }});
  SetCurLevelId(GetFirstLevel(region));
}

// Lowering LevelStarted lets UpdateEventTimer end a run whose time ran out during the level.
// Nothing is saved here.
void Controller_Extra_Map::ResetLevelState() {
  _state.AnyLevelStarted = true;
  _state.LevelStarted = false;
}

// Ending

void Controller_Extra_Map::ApplyEventEnd() {
  // The end's prize and the end's mark reach the disk in one write.
  std::optional<Group_Claim> claim(std::in_place, Owner);
  _state.LastEventEnd = true;
  // A lost run gets no reward, but its end is still marked and the Last fields are still cleared.
  const std::optional<RewardInfo> reward = _state.LastEventWin ? LastEventReward() : std::nullopt;
  const int immortality = GetImmortality(_state.LastEventName);
  const bool hasReward = reward && !reward->IsEmpty();
  if (hasReward) {
    RewardInfo granted = *reward;
    Controller_Battle_Pass::Instance()->CombineWith(granted, BattlePass::ScoringEventType::FoodTruck, -1);
    Controller_Progress::Instance()->ApplyReward(granted, immortality, "ExtraMapEventEnd");
    EventMaps::ReportPrize(_state.LastEventName, granted);
  }
  _state.LastEventName.clear();
  _state.LastEventWin = false;
  SaveAll();
  // Released before the player is moved to another scene or left waiting for the collect flow.
  claim.reset();
  if (!_isMapActive) return;
  // The way back to the city waits for OnRewardCollected, so the player sees the prize first.
  if (hasReward) return WaitForCollect(true);
  GoBackToCity();
}

void Controller_Extra_Map::OnRewardCollected(const Reward_Collected& e) {
  if (e.Type != RewardType::ExtraMap) return;
  WaitForCollect(false);
  if (_isMapActive) GoBackToCity();
}

void Controller_Extra_Map::OnNoticeAction(const Window_Notice_Action& e) {
  if (e.Type == NoticeMessageTypes::event_lose && _isMapActive) GoBackToCity();
}

// The map

void Controller_Extra_Map::MarkMapOpen(const std::string& fromCityName) {
  // Both checks throw before a field changes, so a refused opening leaves the controller as it
  // was.
  if (_isMapActive) throw Exception(Format("{0}. StartMap. Map is already started!", Name));
  if (!GetRegionInfo(CurRegionId())) throw IncorrectRegionIdException(CurRegionId());
  _lastCityName = fromCityName;
  _isMapActive = true;
  if (Owner) Owner->SaveAndUploadIfAllowedByTime();
}

void Controller_Extra_Map::StartMap(const std::string& fromCityName, bool forceSceneRestart) {
  MarkMapOpen(fromCityName);
  // Subscribed before the scene change is requested, so the start of the map cannot be missed.
  Controller_Scenes::Instance()->Subscribe(SceneTypes::Map, SceneEventTypes::PostStart,
                                           {this, &Controller_Extra_Map::OnMapStarted});
  _isMapLoading = true;
  Controller_Scenes::Instance()->GoToScene(SceneTypes::ExtraMap_Basic, LoadingTypes::ExtraMap_Basic, forceSceneRestart);
}

void Controller_Extra_Map::OpenMap(const std::string& fromCityName) { MarkMapOpen(fromCityName); }

void Controller_Extra_Map::RestartMapScene() {
  // The map has to be marked closed first, or MarkMapOpen would throw; the city name is kept
  // because it is passed on below.
  ResetMapState(false);
  StartMap(_lastCityName, true);
}

void Controller_Extra_Map::OnMapStarted() {
  // The subscription answers to a map scene's start, so a player who has left in the meantime is
  // turned away here.
  if (!_isMapActive) return;
  // StartEvent clears MapVisited, so the prize window comes up once per run.
  if (_isMapLoading && !_state.MapVisited) {
    _state.MapVisited = true;
    EventManager::Fire(ExtraMap_MapFirstOpen{});
    EventMapWindows::ShowPrize(LevelType::ExtraMap);
    ApplyEventAppear();
  }
  _isMapLoading = false;
  SaveAll();
  // Catches a run whose levels were finished but which was not ended yet.
  TryEndEvent();
}

void Controller_Extra_Map::ApplyEventAppear() {
  if (!_state.Active) return;
  _state.Appeared = true;
  SaveAll();
}

void Controller_Extra_Map::GoToCity(const std::string& cityName) {
  if (cityName.empty()) return GoToStartUp();
  ResetMapState(true);
  Controller_Map::Instance()->StartMap(cityName);
}

void Controller_Extra_Map::GoToWorldMap() {
  EventMaps::RequireOpenMap(_isMapActive, Name, "GoToWorldMap");
  ResetMapState(true);
  Controller_World_Map::Instance()->StartWorldMap(LoadingTypes::ExtraMap_Basic);
}

// A full reset also forgets the city to return to. Either kind drops the wait for a prize, so a
// late collection does not move the player.
void Controller_Extra_Map::ResetMapState(bool full) {
  _isMapActive = false;
  if (full) _lastCityName.clear();
  WaitForCollect(false);
}

// Testers' operations

void Controller_Extra_Map::ForceWinEvent() {
  while (_state.Active && !IsAllLevelsCompleted()) ApplyFinishLevel(CurSubLevelId(), {}, true, false);
  // Does its work when the run was already complete on entry; otherwise the last simulated win has
  // ended it and this returns at once.
  EndEvent();
}

void Controller_Extra_Map::ResetEventHistory() {
  _state.WinEvents.Clear();
  _state.LoseEvents.Clear();
}

void Controller_Extra_Map::ResetEvents() {
  if (_state.Active) {
    ResetEvent(true);
    // ResetEvent leaves these two flags as they are, so they are lowered here to let the notice
    // and the images come up again.
    _state.Appeared = _state.NoticeShown = false;
    if (_loader) _loader->Reset();
  }
  ResetEventHistory();
  // With the history empty, events whose time has passed are entered as lost again, while one that
  // is due now may start afresh.
  CheckPrevCompletedEvents();
  SaveAll();
}

void Controller_Extra_Map::CompleteOverridedEvent() {
  if (_state.Active) {
    ResetEvent(true);
    _state.Appeared = _state.NoticeShown = false;
    if (_loader) _loader->Reset();
  }
  _state.WinEvents.Clear();
  if (_config) {
    // Marking the overriding events as won leaves TryOverrideEvent nothing to pick, so the due
    // event runs itself.
    for (const FoodTruckEventInfo& event : _config->Events)
      if (event.Override) _state.WinEvents[event.Name] = 0;
  }
  SaveAll();
}
