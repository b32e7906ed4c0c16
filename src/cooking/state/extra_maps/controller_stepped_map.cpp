/*
 * Runs the limited-time event maps that are built from reward steps, with one set of template
 * bodies shared by the large food truck and the diner. A map opening first records past runs as
 * lost, and from then on Update starts, times or ends the current run against the server's clock.
 * Whatever a run has reached lives in _state, and _config is only read beside it, so a run can be
 * active while the config no longer lists it. Steps that differ between the two maps are called
 * through Self(), which makes EndEvent, ResetEvent and the On... hooks the derived class's own.
 */
#include "cooking/state/extra_maps/controller_stepped_map.h"

#include <algorithm>

#include "base/strings.h"
#include "cooking/state/campaign/controller_replay.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/state_exceptions.h"
#include "cooking/state/extra_maps/controller_diner.h"
#include "cooking/state/extra_maps/controller_large_ft.h"
#include "cooking/state/extra_maps/event_map_common.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/flow/controller_scenes.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/state/tutorial/tutorial_names.h"
#include "events/balance_events.h"
#include "events/extra_map_events.h"
#include "events/map_events.h"
#include "events/window_events.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/log/log.h"
#include "ids/notice_message_types.h"

namespace {

/// A start of 1970 means the run has no start of its own.
bool HasConfiguredStart(const SteppedMapEventInfo& event) { return event.Start != DateTime::UnixEpoch(); }

}  // namespace

// The registry's calls

template <class T, class C>
void Controller_Stepped_Map<T, C>::PostLoadCommon() {
  // The timer gets back the start and length it already holds, so a load brings in no new values
  // for a running countdown.
  _state.Timer.PostInit(_state.Timer.StartTime, _state.Timer.DeltaTime, false);
  ReloadCurrentConfig();
  // Keeps the rule that an active run implies EverAppeared. The large truck's UnlocksByHistory
  // reads this flag.
  if (_state.Active) _state.EverAppeared = true;
  this->Listen(&T::OnNoticeAction);
  this->Listen(&T::OnMapOpen);
}

// With the feature off, _config is left as it was. The queries below take an empty _config to mean
// that there is no event, so they need no check of the feature.
template <class T, class C>
void Controller_Stepped_Map<T, C>::ReloadCurrentConfig() {
  if (!Self().IsFeatureOn()) return;
  _config = EventMaps::LoadConfig<C>(this->_isConfigOutdated, T::LogTag);
}

// Does nothing until CheckPrevCompletedEvents has run, which a map opening brings about. Runs
// whose time has passed are therefore recorded before the first attempt to start one.
template <class T, class C>
void Controller_Stepped_Map<T, C>::Update() {
  if (_checkPrevCompletedEvents) UpdateEventStatus();
}

// Queries

template <class T, class C>
bool Controller_Stepped_Map<T, C>::IsEventAvailable() const {
  // Stricter than being active: a run can go on while the time is unknown, but it is not offered
  // then.
  return IsEventActive() && EventMaps::IsTimeKnown();
}

template <class T, class C>
void Controller_Stepped_Map<T, C>::SetIsNoticeShown(bool isShown) {
  _state.NoticeShown = isShown;
  this->SaveAll();
}

// The notice comes once a run: SetIsNoticeShown or ApplyEventAppear closes this gate, and
// StartEvent clears both flags for the next run. The large truck also holds it back until its
// pictures are loading or loaded.
template <class T, class C>
bool Controller_Stepped_Map<T, C>::CanShowNotice() const {
  return !this->_isConfigOutdated && IsEventActive() && !_state.Appeared && !_state.NoticeShown && Self().ImagesReady();
}

template <class T, class C>
const SteppedMapEventInfo* Controller_Stepped_Map<T, C>::GetEventInfo(const std::string& eventName) const {
  return _config ? EventMaps::FindEvent(_config->Events, eventName) : nullptr;
}

// Null when no run is active, and also when the active run is not in the config, so callers must
// check it. Look it up again rather than keep the pointer across ReloadCurrentConfig, which
// replaces _config.
template <class T, class C>
const SteppedMapEventInfo* Controller_Stepped_Map<T, C>::CurEventInfo() const {
  return IsEventActive() && !_state.CurEventName.empty() ? GetEventInfo(_state.CurEventName) : nullptr;
}

template <class T, class C>
int Controller_Stepped_Map<T, C>::CurEventRewardsCount() const {
  const SteppedMapEventInfo* event = GetEventInfo(_state.CurEventName);
  return event ? static_cast<int>(event->Steps.size()) : 0;
}

template <class T, class C>
bool Controller_Stepped_Map<T, C>::IsEventsUnlocked() const {
  return EventMaps::IsUnlocked(UnlockLevelId(), Self().UnlocksByHistory());
}

template <class T, class C>
TimeDelta Controller_Stepped_Map<T, C>::EventTimer() const {
  return IsEventActive() ? EventMaps::TimeLeft(_state.Timer) : TimeDelta();
}

template <class T, class C>
DateTime Controller_Stepped_Map<T, C>::GetCurrentEventStartTime() const {
  return IsEventActive() ? DateTime::FromUnixSeconds(_state.CurEventStart) : DateTime::MinValue();
}

// Worked out from the saved start and the config's duration, not from the timer. A run that the
// config does not list gives MinValue.
template <class T, class C>
DateTime Controller_Stepped_Map<T, C>::GetCurrentEventEndTime() const {
  const SteppedMapEventInfo* event = IsEventActive() ? GetEventInfo(_state.CurEventName) : nullptr;
  return event ? GetCurrentEventStartTime() + event->Duration.Span : DateTime::MinValue();
}

template <class T, class C>
std::string Controller_Stepped_Map<T, C>::GetCurrentOrAvailableEventName() const {
  return _state.CurEventName.empty() ? FindAvailableEventName() : _state.CurEventName;
}

// Measured from now to a start, so the sign matters: a run that began two hours ago gives minus
// two hours, and one due in three hours gives plus three. The current run comes first, then one
// that could start now, then the earliest to come. Zero also stands for unknown time and for no
// run at all.
template <class T, class C>
TimeSpan Controller_Stepped_Map<T, C>::GetNearestStartTimeSpan() const {
  if (!EventMaps::IsTimeKnown()) return {};
  const DateTime now = EventMaps::ServerTime();
  if (!_state.CurEventName.empty()) return DateTime::FromUnixSeconds(_state.CurEventStart) - now;
  if (const SteppedMapEventInfo* event = GetEventInfo(FindAvailableEventName())) return event->Start - now;
  // A run still to come is the nearest start too, so that it can be announced ahead.
  std::optional<DateTime> next;
  if (_config) {
    for (const SteppedMapEventInfo& event : _config->Events) {
      if (HasConfiguredStart(event) && event.Start > now && !IsEndedEvent(event.Name) && (!next || event.Start < *next))
        next = event.Start;
    }
  }
  return next ? *next - now : TimeSpan();
}

// The local flag picks the player's time zone clock instead of the server's. The start must be
// given on the same clock, or the result is off by the difference between the two.
template <class T, class C>
TimeSpan Controller_Stepped_Map<T, C>::CreateTimeSpan(DateTime start, bool local) {
  return start - (local ? OffTimer::CurrentTimeZoneTime() : EventMaps::ServerTime());
}

// Once Appeared is set, CanShowNotice stays false for this run and the large truck no longer
// fetches its pictures at load.
template <class T, class C>
void Controller_Stepped_Map<T, C>::ApplyEventAppear() {
  if (!IsEventActive()) return;
  _state.Appeared = true;
  this->SaveAll();
}

// An event whose CustomName is "Winter" gives "LargeFT_Winter" for the large truck, while an empty
// name or "Default" gives plain "LargeFT". Kitchen bundle names and the large truck's map tag are
// built from this result, so changing its form changes what they look for.
template <class T, class C>
std::string Controller_Stepped_Map<T, C>::CustomName() const {
  const SteppedMapEventInfo* event = GetEventInfo(_state.CurEventName);
  if (!event || event->CustomName.empty() || event->CustomName == "Default") return T::DefaultName;
  return std::string(T::DefaultName) + "_" + event->CustomName;
}

// The result, such as "ExtraMap_LargeFT_Winter", is parsed as a SceneTypes and as a LoadingTypes
// name. New art needs enum entries spelled this way to be found.
template <class T, class C>
std::string Controller_Stepped_Map<T, C>::GetRelevantSceneName() const {
  const std::string plain = std::string("ExtraMap_") + T::DefaultName;
  const SteppedMapEventInfo* event = GetEventInfo(_state.CurEventName);
  if (!event || event->CustomName.empty() || event->CustomName == "Default") return plain;
  return plain + "_" + event->CustomName;
}

template <class T, class C>
SceneTypes Controller_Stepped_Map<T, C>::GetCurEventMap() const {
  if (!IsEventActive() || !_config || _config->Events.empty()) return SceneTypes::Start;
  // Quietly: a run dressed in art that has no map of its own says so once, below.
  if (const auto scene = EnumFactory<SceneTypes>::TryParse(GetRelevantSceneName(), true); scene && CurEventInfo())
    return *scene;
  Log::TraceError(T::LogTag, "Cannot get current event map name");
  return SceneTypes::Start;
}

template <class T, class C>
LoadingTypes Controller_Stepped_Map<T, C>::LoadingType() const {
  if (!CurEventInfo()) return Controller_Scenes::DefaultLoadingTypes;
  // Art without a loading screen of its own takes the plain one, which is no fault.
  return EnumFactory<LoadingTypes>::TryParse(GetRelevantSceneName(), true)
      .value_or(Controller_Scenes::DefaultLoadingTypes);
}

// Keyed by the run's name with index 0, not by the event's Region, which the levels use.
template <class T, class C>
RegionId Controller_Stepped_Map<T, C>::CurKitsRegionId() const {
  return IsEventActive() && !_state.CurEventName.empty() ? RegionId(_state.CurEventName, 0) : RegionId();
}

template <class T, class C>
RegionId Controller_Stepped_Map<T, C>::LastRegionId() const {
  const SteppedMapEventInfo* event = GetEventInfo(_state.LastEventName);
  return event ? event->Region : RegionId();
}

// With a progress level of 15 on a road of 60 this is 0.25, and it reaches 1 when the whole road
// is done. An unknown or empty road gives 0 and avoids dividing by zero. The casts keep the
// division from being cut to a whole number.
template <class T, class C>
float Controller_Stepped_Map<T, C>::CurProgress() const {
  const int total = IsEventActive() ? Self().TotalLevels() : 0;
  return total >= 1 ? static_cast<float>(CurProgressLevel()) / static_cast<float>(total) : 0.f;
}

template <class T, class C>
const EventRegionInfo* Controller_Stepped_Map<T, C>::GetRegionInfo(const RegionId& regionId) const {
  return _config ? EventMaps::FindRegion(_config->Cities, regionId) : nullptr;
}

template <class T, class C>
const EventLevelInfo* Controller_Stepped_Map<T, C>::GetLevelInfo(const LevelId& levelId) const {
  return _config ? EventMaps::FindLevel(_config->Cities, levelId) : nullptr;
}

// Looks only at the current run's region, whereas GetLevelInfo searches the whole config.
template <class T, class C>
bool Controller_Stepped_Map<T, C>::HasLevel(const LevelId& levelId) const {
  const EventRegionInfo* region = FindCurRegionInfo();
  return region && std::ranges::any_of(region->Levels, [&](const EventLevelInfo& l) { return l.Id == levelId; });
}

// Only the current level is compared by its full id; the others are placed by index alone. With
// progress 5, index 4 is Completed and index 6 is Locked. Negative indexes are turned away first,
// so they cannot pass as lower than the progress.
template <class T, class C>
LevelProgressState Controller_Stepped_Map<T, C>::GetLevelProgressState(const LevelId& levelId) const {
  if (levelId.LevelIndex() < 0) return LevelProgressState::Locked;
  if (levelId.EqualsTo(_state.CurLevelId)) return LevelProgressState::UnLocked;
  if (levelId.LevelIndex() < CurProgressLevel()) return LevelProgressState::Completed;
  return LevelProgressState::Locked;
}

// Changes the state in memory and tells the listeners, but does not save; that is left to the
// caller.
template <class T, class C>
void Controller_Stepped_Map<T, C>::SetCurLevelId(const LevelId& levelId) {
  _state.CurLevelId = levelId;
  EventManager::Fire(ExtraMap_EventActiveChange{T::Type});
}

// Steps

template <class T, class C>
std::optional<EventStepInfo> Controller_Stepped_Map<T, C>::GetRewardStep(const std::string& eventName,
                                                                         int index) const {
  const SteppedMapEventInfo* event = GetEventInfo(eventName);
  // Callers pass RewardLevel + 1, which runs past the last step once everything is granted. That
  // case ends here as an empty result.
  if (!event || index < 0 || index >= static_cast<int>(event->Steps.size())) return std::nullopt;
  // Works on a copy, because CompleteStepReward adds to the reward it is given. Adding to the
  // config's own step would pile the extras up with each call.
  EventStepInfo step = event->Steps[index];
  Self().CompleteStepReward(step.Reward, eventName, index, static_cast<int>(event->Steps.size()));
  return step;
}

template <class T, class C>
int Controller_Stepped_Map<T, C>::GetImmortalityAllStep(const std::string& eventName) const {
  const SteppedMapEventInfo* event = GetEventInfo(eventName);
  int total = 0;
  if (event)
    for (const EventStepInfo& step : event->Steps) total += step.Immortality;
  return total;
}

// The sources are tried in order: the live level of the active run, then the progress saved when a
// run ended, then the full road for a won run, whose saved progress the large truck's EndEvent
// removes. A run with none of these counts as 0.
template <class T, class C>
int Controller_Stepped_Map<T, C>::ProgressOf(const std::string& eventName) const {
  if (eventName.empty()) return 0;
  if (_state.Active && eventName == _state.CurEventName) return CurProgressLevel();
  if (const SteppedMap::Node_Saved_Progress* saved = _state.SavedProgress.Find(eventName)) return saved->Progress;
  const SteppedMapEventInfo* event = GetEventInfo(eventName);
  return event && IsWinnedEvent(eventName) ? Self().TotalLevelsOf(*event) : 0;
}

// RewardLevel is the index of the last step granted, or -1 for none. With steps at 10, 25 and 45
// levels and progress 30, the highest step reached is index 1, so a RewardLevel of 0 means a
// reward is owed and 1 means none is. The level counts must rise from step to step for this to
// agree with TakeNextStep.
template <class T, class C>
bool Controller_Stepped_Map<T, C>::HasReachedUngrantedStep(const std::string& eventName) const {
  const SteppedMapEventInfo* event = GetEventInfo(eventName);
  if (!event) return false;
  const int progress = ProgressOf(eventName);
  int reached = -1;
  for (int i = 0; i < static_cast<int>(event->Steps.size()); ++i)
    if (event->Steps[i].LevelCount <= progress) reached = i;
  return _state.RewardLevel < reached;
}

// Gives out at most one step a call and moves RewardLevel to it, so the same step is not taken
// twice. With steps at 10, 25 and 45, progress 30 and RewardLevel 0, the first call returns index
// 1 and the next returns nothing. Saving is up to the caller.
template <class T, class C>
std::optional<std::pair<int, EventStepInfo>> Controller_Stepped_Map<T, C>::TakeNextStep(const std::string& eventName) {
  const SteppedMapEventInfo* event = GetEventInfo(eventName);
  if (!event) return std::nullopt;
  const int progress = ProgressOf(eventName);
  for (int j = _state.RewardLevel + 1; j < static_cast<int>(event->Steps.size()); ++j) {
    if (progress < event->Steps[j].LevelCount) return std::nullopt;
    // The event was found and j is within its steps, so the result holds a value and can be
    // dereferenced below.
    std::optional<EventStepInfo> step = GetRewardStep(eventName, j);
    _state.RewardLevel = j;
    return std::pair(j, *step);
  }
  return std::nullopt;
}

// The schedule

template <class T, class C>
DateTime Controller_Stepped_Map<T, C>::FindStartTime(const SteppedMapEventInfo& event, DateTime now) const {
  if (HasConfiguredStart(event)) return event.Start;
  // A run without its own start keeps the moment it was begun while active. Otherwise it starts
  // now, which lets it begin at any time.
  return IsEventActive() ? DateTime::FromUnixSeconds(_state.CurEventStart) : now;
}

// There is no early exit, so when several runs are open at once the last one in the config wins.
template <class T, class C>
std::string Controller_Stepped_Map<T, C>::FindAvailableEventName() const {
  if (!_config || !EventMaps::IsTimeKnown()) return {};
  const DateTime now = EventMaps::ServerTime();
  std::string found;
  for (const SteppedMapEventInfo& event : _config->Events)
    if (!IsEndedEvent(event.Name) && event.IsActiveAt(now)) found = event.Name;
  return found;
}

template <class T, class C>
void Controller_Stepped_Map<T, C>::CheckPrevCompletedEvents() {
  if (_config && EventMaps::IsTimeKnown()) {
    const DateTime now = EventMaps::ServerTime();
    for (const SteppedMapEventInfo& event : _config->Events) {
      const DateTime start = FindStartTime(event, now);
      // An idle run without its own start has start equal to now, so with a positive duration it
      // never counts as past here. The ended check keeps an earlier result, won or lost, from
      // being overwritten.
      if (now >= start + event.Duration.Span && !IsEndedEvent(event.Name))
        RecordEvent(false, event.Name, start.ToUnixSeconds());
    }
  }
  _checkPrevCompletedEvents = true;
}

// No window closes a run that ran out of time with the player, and until it is closed the diner starts nothing new:
// the lobby or a map coming up hands it over, paying a step that it still owes.
template <class T, class C>
void Controller_Stepped_Map<T, C>::OnMapOpen(const Map_Open&) {
  CheckPrevCompletedEvents();
  // Comes after the recording above, because the large truck's NeedToEndLastEvent looks at the win
  // and lose lists.
  if (!IsEventActive() && Self().NeedToEndLastEvent()) Self().ApplyEventEnd();
}

// One tick of the schedule. An active run is timed, restarted or reset; without one, an available
// run may start. An active run that the config does not list is ended at the bottom. While the
// time is unknown nothing is decided, so a lost connection does not end a run that is still in the
// config.
template <class T, class C>
void Controller_Stepped_Map<T, C>::UpdateEventStatus() {
  T& self = Self();
  if (this->_isConfigOutdated) {
    // With an outdated config the running event still counts down, but nothing new starts and
    // nothing is reset.
    if (EventMaps::IsTimeKnown() && !self.NeedToEndLastEvent() && IsEventActive()) UpdateEventTimer();
    return;
  }
  const SteppedMapEventInfo* event = nullptr;
  if (_config && !_config->Events.empty()) {
    if (!EventMaps::IsTimeKnown()) return;
    // The diner starts nothing new while the end of its last run waits to be shown.
    if (T::WaitsForPendingEnd && self.NeedToEndLastEvent()) {
      // The config does not list the last run, so its steps cannot be looked up. It is reset
      // instead of holding back the next run.
      if (!GetEventInfo(_state.LastEventName)) self.ResetEvent(true);
      return;
    }
    const std::string name = GetCurrentOrAvailableEventName();
    event = GetEventInfo(name);
    if (event) {
      const DateTime now = EventMaps::ServerTime();
      const DateTime start = FindStartTime(*event, now);
      const DateTime end = start + event->Duration.Span;
      if (IsEventActive()) {
        if (now >= start) return UpdateEventTimer();
        // An active run whose configured start now lies ahead is dropped, since by the schedule it
        // has not begun.
        if (HasConfiguredStart(*event)) return self.ResetEvent(true);
        // Reached when a run without its own start has a saved start later than now, as after the
        // clock was set back. It begins again from now with its full duration, and its progress
        // stays.
        _state.CurEventName = name;
        _state.CurEventStart = now.ToUnixSeconds();
        _state.Timer = OffTimer(now, event->Duration);
        return this->SaveAll();
      }
      // The start counts as inside the run and the end does not. A run without its own start
      // passes because its start equals now.
      if (!IsEndedEvent(name) && start <= now && now < end && IsEventsUnlocked())
        StartEvent(name, start, event->Duration);
      return;
    }
  }
  // Reached with no config, an empty one, or one that does not list the current run.
  if (IsEventActive()) self.EndEvent();
}

template <class T, class C>
void Controller_Stepped_Map<T, C>::UpdateEventTimer() {
  // The level check comes first, so a run is not ended in the middle of a level; it ends on a
  // later tick, once the mark is cleared. After EndEvent the run is inactive and the line below
  // sends no timer change.
  if (!_state.LevelStarted && _state.Timer.CheckAndRewind() > 0) Self().EndEvent();
  if (IsEventActive()) EventManager::Fire(ExtraMap_TimerChange{T::Type, IsTimerAvailable(), EventTimer()});
}

template <class T, class C>
void Controller_Stepped_Map<T, C>::StartEvent(const std::string& name, DateTime start, TimeDelta duration) {
  const SteppedMapEventInfo* event = GetEventInfo(name);
  // A run whose region is not in the config is refused before any state changes, because its
  // levels could not be found.
  if (!event || !GetRegionInfo(event->Region)) return;
  _state.CurEventName = name;
  _state.CurEventStart = start.ToUnixSeconds();
  _state.Active = _state.EverAppeared = true;
  _state.Appeared = _state.MapVisited = _state.LastEventEnd = _state.AnyLevelStarted = _state.NoticeShown = false;
  _state.LastEventName.clear();
  _state.RewardLevel = -1;
  _state.StartedMaxLevel = T::Type == LevelType::Diner ? 0 : -1;
  // Written straight into the state rather than through SetCurLevelId, so listeners hear of the
  // change once, at the end, when the whole run is set up and saved.
  _state.CurLevelId = GetFirstLevel(event->Region);
  // A run that ended unfinished goes on from where it stopped. Saved progress 25 with RewardLevel
  // 1 resumes at index 25, and steps 0 and 1 are not paid again.
  if (const SteppedMap::Node_Saved_Progress* saved = _state.SavedProgress.Find(name)) {
    _state.CurLevelId = LevelId(event->Region, saved->Progress, T::Type);
    _state.RewardLevel = saved->RewardLevel;
    _state.StartedMaxLevel = saved->StartedMaxLevel;
  }
  // Counts from the run's start and not from the player's arrival: joining a seven-day run after
  // three days leaves four.
  _state.Timer = OffTimer(start, duration);
  this->SaveAll();
  Self().OnEventStarted();
  EventManager::Fire(ExtraMap_EventActiveChange{T::Type});
}

// Taking the name out of the other list first keeps it in at most one of the two. A name already
// in the right list keeps its first start time. Nothing is saved here.
template <class T, class C>
void Controller_Stepped_Map<T, C>::RecordEvent(bool win, const std::string& name, int64_t start) {
  if (name.empty()) return;
  OrderedMap<std::string, int64_t>& into = win ? _state.WinEvents : _state.LoseEvents;
  (win ? _state.LoseEvents : _state.WinEvents).Remove(name);
  if (!into.Contains(name)) into[name] = start;
}

// Must run before ResetEvent, which clears the values read here. Stored progress never goes down:
// 25 is kept against a new 10. Equal progress is replaced, so that a newer RewardLevel is not
// lost.
template <class T, class C>
void Controller_Stepped_Map<T, C>::StoreProgress(const std::string& name) {
  const SteppedMap::Node_Saved_Progress fresh{CurProgressLevel(), _state.RewardLevel, _state.StartedMaxLevel};
  const SteppedMap::Node_Saved_Progress* stored = _state.SavedProgress.Find(name);
  if (!stored || stored->Progress <= fresh.Progress) _state.SavedProgress.Set(name, fresh);
}

template <class T, class C>
void Controller_Stepped_Map<T, C>::ResetEvents() {
  if (IsEventActive()) {
    // Copied because EndEvent clears CurEventName. The removal has to follow EndEvent, which may
    // store the progress of the run it ends.
    const std::string name = _state.CurEventName;
    Self().EndEvent();
    _state.SavedProgress.Remove(name);
  }
  _state.WinEvents.Clear();
  _state.LoseEvents.Clear();
  // With both lists empty, runs already past are recorded as lost again. Saved progress of other
  // runs is not touched.
  CheckPrevCompletedEvents();
  this->SaveAll();
}

// Levels

template <class T, class C>
void Controller_Stepped_Map<T, C>::GoToLevel(const LevelId& levelId, const std::vector<BoosterName>& boosters) {
  EventMaps::RequireOpenMap(this->_isMapActive, this->DebugName(), "GoToLevel");
  if (!levelId.IsExists()) throw Exception_Incorrect_Level_Id(levelId);
  Controller_Tutorial::Instance()->EmitEvent(TutorialEvents::GoToLevel, levelId.ToString());
  this->_isMapActive = false;
  _state.LevelStarted = _state.AnyLevelStarted = true;
  // Holds the highest level index started, so replaying a lower level does not bring it down.
  _state.StartedMaxLevel = std::max(_state.StartedMaxLevel, levelId.LevelIndex());
  // Saved before the level begins: if the app stops during it, the large truck's PostLoad finds
  // the mark and treats the level as lost.
  this->SaveAll();
  PreloadKitchenBundle();
  Controller_Level::Instance()->StartLevel(levelId, Controller_Replay::Instance()->IsReplayableLevel(levelId),
                                           boosters);
}

// Clearing LevelStarted lets the timer end the run again. The caller has to save.
template <class T, class C>
void Controller_Stepped_Map<T, C>::ResetLevelState() {
  _state.AnyLevelStarted = true;
  _state.LevelStarted = false;
}

// The kitchen's own dressing of the event, when it ships one.
template <class T, class C>
void Controller_Stepped_Map<T, C>::PreloadKitchenBundle() {
  // Gives names such as "largeft_winter_kitchen". The level starts without waiting for this
  // download, and a failure is only logged.
  const std::string name = Strings::ToLower(CustomName()) + "_kitchen";
  if (!Controller_Defs::Instance()->HasBundle(name)) return;
  Context_Cooking::Instance()
      .BundleLoader()
      .DownloadBundle(name)
      .Then(this, [this](const BundleHandle& bundle) { _kitchenBundle = bundle; })
      .Catch([](const Failure& error) { Log::TraceError(Tag_Cooking_Log::Kitchen, error.Message()); });
}

// The map

template <class T, class C>
void Controller_Stepped_Map<T, C>::StartMap(const std::string& fromCityName, bool forceSceneRestart) {
  if (this->_isMapActive) {
    if (T::Type == LevelType::Diner) {
      Log::TraceErrorFormat(Tag_Cooking_Log::Navigation, "{0}.StartMap: Map is already started!", this->DebugName());
      return;
    }
    throw Exception(Format("{0}. StartMap. Map is already started!", this->DebugName()));
  }
  // Checked before the map is marked active, so a run whose region is missing from the config does
  // not open its scene.
  if (IsEventActive() && !GetRegionInfo(CurRegionId())) {
    Log::TraceErrorFormat(T::LogTag, "Incorrect region id: {0}", CurRegionId().ToString());
    return GoToCity(this->_lastCityName);
  }
  this->_lastCityName = fromCityName;
  this->_isMapActive = true;
  Self().OnMapStarting();
  if (this->Owner) this->Owner->SaveAndUploadIfAllowedByTime();
  // Event maps are started by the map's own starter.
  Controller_Scenes::Instance()->Subscribe(SceneTypes::Map, SceneEventTypes::PostStart, {this, &T::OnMapStarted});
  // Tells OnMapStarted that this scene was opened by StartMap, which a first visit requires.
  _isMapLoading = true;
  Controller_Scenes::Instance()->GoToScene(GetCurEventMap(), LoadingType(), forceSceneRestart);
}

template <class T, class C>
void Controller_Stepped_Map<T, C>::RestartMapScene() {
  // StartMap refuses to run while the map is active, so the flag is dropped first.
  this->_isMapActive = false;
  StartMap(this->_lastCityName, true);
}

template <class T, class C>
void Controller_Stepped_Map<T, C>::OnMapStarted() {
  // The scene event can arrive after the player has left this map, and then it is ignored.
  if (!this->_isMapActive) return;
  const bool first = _isMapLoading && !_state.MapVisited;
  if (first) {
    // Cleared only when a run starts, so the first-open event and the prize window come once a
    // run.
    _state.MapVisited = true;
    ApplyEventAppear();
    EventManager::Fire(ExtraMap_MapFirstOpen{});
  }
  _isMapLoading = false;
  Self().OnMapShown(first);
  this->SaveAll();
}

template <class T, class C>
void Controller_Stepped_Map<T, C>::GoToCity(const std::string& cityName) {
  if (cityName.empty()) {
    ResetMapState(true);
    return EventMaps::GoToStartUpScene();
  }
  ResetMapState(true);
  Controller_Map::Instance()->StartMap(cityName);
}

template <class T, class C>
void Controller_Stepped_Map<T, C>::GoToWorldMap() {
  EventMaps::RequireOpenMap(this->_isMapActive, this->DebugName(), "GoToWorldMap");
  ResetMapState(true);
  // The large truck names its loading screen outright, so it does not depend on the run's art or
  // on a run still being active.
  Controller_World_Map::Instance()->StartWorldMap(T::Type == LevelType::LargeFT ? LoadingTypes::ExtraMap_LargeFT
                                                                                : LoadingType());
}

// A partial reset keeps the city's name, so there is still a place to return to.
template <class T, class C>
void Controller_Stepped_Map<T, C>::ResetMapState(bool full) {
  this->_isMapActive = false;
  if (full) this->_lastCityName.clear();
}

template <class T, class C>
void Controller_Stepped_Map<T, C>::OnNoticeAction(const Window_Notice_Action& e) {
  if (e.Type == T::LoseNotice && this->_isMapActive) this->GoBackToCity();
}

// The bodies are in this .cpp, so only the types instantiated here will link. Another stepped map
// needs its own line.
template class Controller_Stepped_Map<Controller_Large_FT, LargeFTConfig>;
template class Controller_Stepped_Map<Controller_Diner, DinerConfig>;
