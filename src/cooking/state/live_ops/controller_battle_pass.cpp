/*
 * Runs a timed battle pass: it starts the configured event that is due, gathers progress towards
 * reward points, grants free and premium rewards once each, and settles what is left at the end.
 * Update drives this frame by frame: TryStartNewEvent fills the record, UpdateTimer watches its
 * timer, and FinishEvent pays out, clears the record and lets the next start be tried. The record,
 * the per-point flags and the history of completed events are saved together, and the flags decide
 * what may still be granted. Configuration must be loaded before any of this works, which PostLoad
 * and TryRefreshConfig see to. Other features put pass points into their own rewards through the
 * Combine methods.
 */
#include "cooking/state/live_ops/controller_battle_pass.h"

#include <algorithm>

#include "analytics/events/pass_reports.h"
#include "base/strings.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/features.h"
#include "cooking/state/economy/controller_avatars.h"
#include "cooking/state/economy/controller_custom_content.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/live_ops/timed_events.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/rewards/reward_components.h"
#include "events/battle_pass_events.h"
#include "events/map_events.h"
#include "events/purchase_events.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/log/log.h"

REGISTER_STATE_CONTROLLER(Controller_Battle_Pass);

using BattlePass::ScoringEventType;
using BattlePass::StateFlags;

namespace {

// The source name handed to Controller_Progress with each grant made here.
constexpr const char* RewardSource = "BattlePass";
// Lets the point getters return a reference even when no event is found; a temporary list would
// dangle.
const std::vector<Controller_Battle_Pass::EventRewardPoint> NoPoints;

// Reads pairs of point index and flags, such as "0,1|3,2|", which gives point 0 the value 1 and
// point 3 the value 2. The closing bar leaves an empty last piece, which is skipped like any piece
// with a missing or unreadable number, so one bad pair does not cost the others. A repeated index
// keeps its last value.
void LoadFlags(const std::string& data, OrderedMap<int, int>& flags) {
  for (const std::string& piece : Strings::Split(data, '|')) {
    if (piece.empty()) continue;
    const std::vector<std::string> fields = Strings::Split(piece, ',');
    if (fields.size() < 2) continue;
    const auto index = Strings::TryParseInt(fields[0]);
    const auto value = Strings::TryParseInt(fields[1]);
    if (index && value) flags[*index] = *value;
  }
}

// The counterpart of LoadFlags: both separators must stay the same in the two functions. Each pair
// ends with a bar, the last one too.
std::string SaveFlags(const OrderedMap<int, int>& flags) {
  std::string data;
  for (const auto& [index, value] : flags) data += Format("{0},{1}|", index, value);
  return data;
}

}  // namespace

// Two of the four events, the collected reward and the reached point, are fired by this controller
// itself, so its own grants and progress come back to it through the handlers at the end.
Controller_Battle_Pass::Controller_Battle_Pass(Ref<IGameState> owner) : Controller_State(std::move(owner)) {
  Listen(&Controller_Battle_Pass::OnPurchaseSuccess);
  Listen(&Controller_Battle_Pass::OnRewardCollected);
  Listen(&Controller_Battle_Pass::OnReachPoint);
  Listen(&Controller_Battle_Pass::OnMapOpen);
}

// Saving

void Controller_Battle_Pass::Load(XmlNode node) {
  // Everything is read into a fresh state and moved in at the end, so nothing of an earlier state
  // survives a load, and whatever the save lacks takes the default given here.
  BattlePass::State_Battle_Pass state;
  if (const XmlNode flags = node.SelectFirstNode("collected_states"))
    LoadFlags(flags.GetAttrValue("data", ""), state.CollectedRewardStates);
  if (const XmlNode info = node.SelectFirstNode("event_progress_info")) {
    BattlePass::State_Event_Progress& progress = state.Progress;
    progress.Name = info.GetAttrValue("name", "");
    progress.IsPremiumActive = info.GetAttrValue("premium_active", false);
    progress.StartWindowShown = info.GetAttrValue("start_window_shown", false);
    progress.ProgressChanged = info.GetAttrValue("progress_changed", false);
    progress.Progress = info.GetAttrValue("progress", 0);
    // -1 stands for a vehicle before the first point, the same value TargetVehiclePointIndex gives
    // when no point has been reached.
    progress.VehiclePointIndex = info.GetAttrValue("vehicle_point_index", -1);
    progress.FirstShown = info.GetAttrValue("first_shown", true);
    progress.IsFirstShowMainPopup = info.GetAttrValue("isFirstShowMainPopup", true);
    progress.Timer.Load(info);
  }
  TimedEvents::LoadHistory(node, "completed_events", state.CompletedEvents, false);
  for (const XmlNode reward : node.Children("uncollected_rewards")) {
    state.UncollectedRewards.emplace_back().Load(reward);
  }
  state.ReadyToFinishEventName = node.GetAttrValue("ready_to_finish_event", "");
  state.EndWindowShown = node.GetAttrValue("end_window_shown", true);
  // The attribute's name differs from the field's. Save writes the same name, and changing it on
  // either side would lose the mark in existing saves.
  state.PremiumAnimationShown = node.GetAttrValue("premium_window_shown", false);

  // Older saves kept an element for each point, by its place in the list.
  int position = 0;
  for (const XmlNode legacy : node.Children("collected_rewards")) {
    int flags = StateFlags::None;
    if (legacy.GetAttrValue("free_reward", false)) flags |= StateFlags::Free;
    if (legacy.GetAttrValue("premium_reward", false)) flags |= StateFlags::Premium;
    if (legacy.GetAttrValue("notified_free", false)) flags |= StateFlags::NotifiedFree;
    if (legacy.GetAttrValue("notified_premium", false)) flags |= StateFlags::NotifiedPremium;
    // The newer record wins where both speak of a point.
    if (flags != StateFlags::None && !state.CollectedRewardStates.Contains(position))
      state.CollectedRewardStates[position] = flags;
    // Counts elements without any flag too, since the place in the list is the point's index. With
    // three elements of which only the third has free_reward set, the flag must land on index 2.
    ++position;
  }
  _state = std::move(state);
}

// Writes the names that Load reads, so the two must change together. The older element for each
// point is not written again; its content goes out in the compact collected_states form.
void Controller_Battle_Pass::Save(XmlNode node) {
  node.AddChild("collected_states").AddAttrValue("data", SaveFlags(_state.CollectedRewardStates));
  const XmlNode info = node.AddChild("event_progress_info");
  info.AddAttrValue("name", Record().Name);
  info.AddAttrValue("premium_active", Record().IsPremiumActive);
  info.AddAttrValue("start_window_shown", Record().StartWindowShown);
  info.AddAttrValue("progress_changed", Record().ProgressChanged);
  info.AddAttrValue("progress", Record().Progress);
  info.AddAttrValue("vehicle_point_index", Record().VehiclePointIndex);
  info.AddAttrValue("first_shown", Record().FirstShown);
  info.AddAttrValue("isFirstShowMainPopup", Record().IsFirstShowMainPopup);
  // The timer stores itself in the same element as the record, so its attribute names share that
  // element with the ones above.
  Record().Timer.Save(info);
  TimedEvents::SaveHistory(node, "completed_events", _state.CompletedEvents);
  for (const RewardInfo& reward : _state.UncollectedRewards) reward.Save(node.AddChild("uncollected_rewards"));
  node.AddAttrValue("ready_to_finish_event", _state.ReadyToFinishEventName);
  node.AddAttrValue("end_window_shown", _state.EndWindowShown);
  node.AddAttrValue("premium_window_shown", _state.PremiumAnimationShown);
}

void Controller_Battle_Pass::PostLoad() {
  // Makes Update take the pass up anew, including an end that was begun but not completed.
  _init = false;
  // Has to come before the check below: IsEventActive is false without a configuration, and the
  // saved timer would then not be initialised.
  ReloadCurrentConfig();
  if (IsEventActive()) Record().Timer.PostInit(Record().Timer.StartTime, Record().Timer.DeltaTime, false);
}

void Controller_Battle_Pass::TryRefreshConfig() { ReloadCurrentConfig(); }

// With the feature off the present configuration is left as it is. The finders and point getters
// return pointers and references into this configuration, so callers should not keep them across a
// refresh.
void Controller_Battle_Pass::ReloadCurrentConfig() {
  if (!Features::BattlePass()) return;
  _config = TimedEvents::LoadConfig<BattlePassConfig>(Tag_Cooking_Log::BattlePass);
}

void Controller_Battle_Pass::Reset() {
  FreshRecord();
  _bundle.reset();
  // Lets the same bundle be asked for again, and makes a download still under way from before the
  // reset fail the name check when it arrives.
  _bundleRequested.clear();
  Controller_State::Reset();
}

// The event

bool Controller_Battle_Pass::IsBattlePassAvailable() const { return Features::BattlePass(); }

bool Controller_Battle_Pass::IsTimeAvailable() const { return TimedEvents::IsTimeAvailable(); }

bool Controller_Battle_Pass::IsEventsUnlocked() const {
  return TimedEvents::IsUnlocked(_config ? _config->Common.UnlockLevel : LevelId::Empty());
}

// The timer is not part of the test: a pass whose time has run out still counts as active until
// its end clears the record. That is what allows UpdateTimer and EndCurrentEvent to settle it.
bool Controller_Battle_Pass::IsEventActive() const {
  return Features::BattlePass() && IsTimeAvailable() && IsEventsUnlocked() && _config && HasRecord();
}

// Counted from 1: while the next point has index 2, the level is 3. Without a record it is -1.
int Controller_Battle_Pass::CurEventLevel() const { return HasRecord() ? GetNextRewardPointIndex() + 1 : -1; }

bool Controller_Battle_Pass::ReadyToFinishCurrentEvent() const {
  return IsEventActive() && _state.ReadyToFinishEventName == Record().Name;
}

TimeDelta Controller_Battle_Pass::EventTimer() const {
  if (!IsEventActive()) return {};
  const TimeDelta left = Record().Timer.NextTickDelta();
  // A timer that has run out but is not yet settled would show a negative rest; it is cut to zero.
  return left.Span > TimeSpan() ? left : TimeDelta();
}

bool Controller_Battle_Pass::IsTimerAvailable() const { return IsEventActive() && OffTimer::IsAvailable(); }

bool Controller_Battle_Pass::UseSpecialNotification() const {
  const auto* event = GetEventConfig(Record().Name);
  return event && event->UseSpecialNotification;
}

std::string Controller_Battle_Pass::CurrentDecorations() const {
  const auto* event = GetEventConfig(Record().Name);
  return event ? event->Decorations : std::string();
}

std::string Controller_Battle_Pass::MainBundle() const {
  if (const auto* event = GetEventConfig(Record().Name)) return event->MainBundle;
  // The golden ticket is sold, and previewed, to players whose pass has not started yet: they see the running one.
  if (!_config || !IsTimeAvailable()) return {};
  const DateTime now = TimedEvents::Now();
  for (const auto& event : _config->Events) {
    if (event.IsActiveAt(now)) return event.MainBundle;
  }
  return {};
}

// True while the lesson is still due and no other lesson is running, not while it is being played.
bool Controller_Battle_Pass::IsFirstOpenTutorialActive() const {
  const auto& tutorial = Controller_Tutorial::Instance();
  return tutorial && !tutorial->IsTutorialActive() && !tutorial->IsTutorialFinished("BattlePassFirstOpen");
}

// The vehicle stands on the last point reached, one before the next: with next index 2 it stands
// on 1, and with next index 0 on -1, before the first point. Once all are reached there is no
// later point to step back from, so the last index is given directly.
int Controller_Battle_Pass::TargetVehiclePointIndex() const {
  if (IsLastPointReached()) return GetTotalRewardPointsCount() - 1;
  return GetNextRewardPointIndex() - 1;
}

void Controller_Battle_Pass::SetIsFirstShowMainPopup(bool value) {
  if (!HasRecord()) return;
  Record().IsFirstShowMainPopup = value;
  Owner->Save();
}

void Controller_Battle_Pass::SetIsFirstShown(bool value) {
  if (!HasRecord()) return;
  Record().FirstShown = value;
  Owner->Save();
}

void Controller_Battle_Pass::SetIsStartWindowShown(bool value) {
  if (HasRecord()) Record().StartWindowShown = value;
}

void Controller_Battle_Pass::SetCanEndWindowShow(bool value) {
  // Stored the other way round: allowing the window means marking it as not shown yet.
  _state.EndWindowShown = !value;
  Owner->Save();
}

void Controller_Battle_Pass::SetPremiumAnimationShown(bool value) {
  _state.PremiumAnimationShown = value;
  Owner->Save();
}

void Controller_Battle_Pass::SetVehiclePointIndex(int index) {
  Record().VehiclePointIndex = index;
  Owner->Save();
}

// Reward points

const std::vector<Controller_Battle_Pass::EventRewardPoint>& Controller_Battle_Pass::PointsOf(
    const std::string& name) const {
  const auto* event = GetEventConfig(name);
  return event ? event->RewardPoints : NoPoints;
}

// The points come from the event that is due by date, not from the record's name. Between passes
// they fall back to the last completed event, so callers can still get a list then. Code that
// settles a certain pass must use PointsOf with its name instead.
const std::vector<Controller_Battle_Pass::EventRewardPoint>& Controller_Battle_Pass::CurrentPoints() const {
  if (const auto* event = FindAvailableToStartEventInfo()) return event->RewardPoints;
  const auto* last = FindLastCompletedEventInfo();
  return last ? last->RewardPoints : NoPoints;
}

int Controller_Battle_Pass::GetTotalRewardPointsCountForEvent(const std::string& name) const {
  return static_cast<int>(PointsOf(name).size());
}

const Controller_Battle_Pass::EventRewardPoint* Controller_Battle_Pass::GetPointByIndex(int index) const {
  const auto& points = CurrentPoints();
  return index >= 0 && index < static_cast<int>(points.size()) ? &points[index] : nullptr;
}

std::vector<Controller_Battle_Pass::EventRewardPointType> Controller_Battle_Pass::GetEventRewardPointTypesByIndex(
    int index) const {
  const auto* point = GetPointByIndex(index);
  return point ? point->RewardPointRewards : std::vector<EventRewardPointType>();
}

const Controller_Battle_Pass::EventRewardPoint* Controller_Battle_Pass::GetNextRewardPoint() const {
  const auto& points = CurrentPoints();
  if (points.empty()) return nullptr;
  // With everything reached the last point stands in as the next one, so a null result does not
  // simply mean that the pass is complete.
  if (IsLastPointReached()) return &points.back();
  for (const auto& point : points) {
    // The comparison is strict: a target equal to the progress counts as reached, in line with
    // IsTargetReached. The search takes the first match and so relies on targets that rise along
    // the list.
    if (point.TargetValue > Record().Progress) return &point;
  }
  return nullptr;
}

// The point just before the first one not reached. With targets 100 and 300, a progress of 150
// gives the point at 100, and a progress of 50 gives null because nothing lies before the first.
const Controller_Battle_Pass::EventRewardPoint* Controller_Battle_Pass::GetPrevRewardPoint() const {
  const auto& points = CurrentPoints();
  for (size_t i = 0; i < points.size(); ++i) {
    if (points[i].TargetValue > Record().Progress) return i == 0 ? nullptr : &points[i - 1];
  }
  return nullptr;
}

const Controller_Battle_Pass::EventRewardPoint* Controller_Battle_Pass::GetLastRewardPoint() const {
  const auto& points = CurrentPoints();
  return points.empty() ? nullptr : &points.back();
}

// Compares addresses, not content, so the argument must be a pointer into the current list; a copy
// of a point gives -1, and so does null as long as there are points.
int Controller_Battle_Pass::GetIndexOfRewardPoint(const EventRewardPoint* point) const {
  const auto& points = CurrentPoints();
  if (points.empty()) return 0;
  for (size_t i = 0; i < points.size(); ++i) {
    if (&points[i] == point) return static_cast<int>(i);
  }
  return -1;
}

int Controller_Battle_Pass::GetNextRewardPointTargetValue() const {
  const auto* point = GetNextRewardPoint();
  return point ? point->TargetValue : 0;
}

int Controller_Battle_Pass::GetMaxRewardPointsTargetValue() const {
  const auto* point = GetLastRewardPoint();
  return point ? point->TargetValue : 0;
}

// Negative for a point already passed: a target of 300 with a progress of 350 gives -50. An index
// outside the list counts as a target of 0.
int Controller_Battle_Pass::GetProgressToReachPoint(int index) const {
  const auto* point = GetPointByIndex(index);
  return (point ? point->TargetValue : 0) - Record().Progress;
}

// Points before the next one are full and points after it empty; only the next one is partly
// filled, by the way covered since the previous target. With targets 100 and 300 and a progress of
// 150 it is 1 - (300 - 150) / (300 - 100) = 0.25.
float Controller_Battle_Pass::GetPointFillAmount(int index) const {
  const int next = GetNextRewardPointIndex();
  if (next == -1 || index < next) return 1;
  if (index > next) return 0;
  const auto* previous = GetPrevRewardPoint();
  const float from = previous ? static_cast<float>(previous->TargetValue) : 0.f;
  const float to = static_cast<float>(GetNextRewardPointTargetValue());
  // Guards the division below against targets that do not rise, and covers the case where all
  // points are reached.
  if (to <= from) return 1;
  return std::clamp(1.f - (to - static_cast<float>(Record().Progress)) / (to - from), 0.f, 1.f);
}

bool Controller_Battle_Pass::IsTargetReached(int index) const {
  const auto& points = CurrentPoints();
  if (index < 0 || index >= static_cast<int>(points.size())) return false;
  return Record().Progress >= points[index].TargetValue;
}

// An empty list is never complete, which also keeps callers from reading a last point that does
// not exist.
bool Controller_Battle_Pass::IsLastPointReached() const {
  const auto& points = CurrentPoints();
  return !points.empty() && Record().Progress >= points.back().TargetValue;
}

bool Controller_Battle_Pass::IsAlreadyCollected(int index, bool premium) const {
  return (Flags(index) & (premium ? StateFlags::Premium : StateFlags::Free)) != 0;
}

bool Controller_Battle_Pass::IsAlreadyNotified(int index, bool premium) const {
  return (Flags(index) & (premium ? StateFlags::NotifiedPremium : StateFlags::NotifiedFree)) != 0;
}

// Adds to the bits already there, so marking a point as notified keeps its collected marks. Each
// call saves; a caller that must write the mark together with something else wraps it in a
// Group_Claim.
void Controller_Battle_Pass::AddFlags(int index, int flags) {
  _state.CollectedRewardStates[index] = Flags(index) | flags;
  Owner->Save();
}

std::optional<RewardInfo> Controller_Battle_Pass::GetRewardByIndex(const std::vector<EventRewardPoint>& points,
                                                                   int index, bool premium) {
  if (index < 0 || index >= static_cast<int>(points.size())) return std::nullopt;
  for (const auto& entry : points[index].RewardPointRewards) {
    // Only the first entry of a kind is taken, so a point gives at most one free and one premium
    // reward by this path.
    if (entry.Premium == premium) return entry.RewardInfo;
  }
  return std::nullopt;
}

// Only lists what could be claimed now and changes no marks. Premium rewards count only once the
// premium pass is active, and buying it later brings in those of points reached before.
std::vector<RewardInfo> Controller_Battle_Pass::GetUncollectedRewards() const {
  std::vector<RewardInfo> rewards;
  const auto& points = CurrentPoints();
  for (int i = 0; i < static_cast<int>(points.size()); ++i) {
    if (Record().Progress < points[i].TargetValue) continue;
    // A point without a reward of a kind simply has nothing of that kind to give.
    if (!IsAlreadyCollected(i, false)) {
      if (auto reward = GetRewardByIndex(points, i, false)) rewards.push_back(std::move(*reward));
    }
    if (IsPremiumActive() && !IsAlreadyCollected(i, true)) {
      if (auto reward = GetRewardByIndex(points, i, true)) rewards.push_back(std::move(*reward));
    }
  }
  return rewards;
}

int Controller_Battle_Pass::GetFirstUncollectedReward(int ignorePointIndex) const {
  const int count = GetTotalRewardPointsCount();
  for (int i = 0; i < count; ++i) {
    if (ignorePointIndex != -1 && i == ignorePointIndex) continue;
    if (!_state.CollectedRewardStates.Contains(i) || (!IsPremiumActive() && !IsAlreadyCollected(i, false)) ||
        (IsPremiumActive() && !IsAlreadyCollected(i, true))) {
      return i;
    }
  }
  return 0;
}

// The highest reached point with something open, or -1. The loop stops at the first point not
// reached, which again relies on rising targets: with 100, 300 and 600 and a progress of 350, only
// indexes 0 and 1 are looked at.
int Controller_Battle_Pass::GetLastUncollectedEventRewardPoint() const {
  int last = -1;
  const int count = GetTotalRewardPointsCount();
  for (int i = 0; i < count && IsTargetReached(i); ++i) {
    if (!IsAlreadyCollected(i, false) || (IsPremiumActive() && !IsAlreadyCollected(i, true))) last = i;
  }
  return last;
}

std::vector<RewardInfo> Controller_Battle_Pass::GetAllRewards() const {
  std::vector<RewardInfo> rewards;
  for (const auto& point : CurrentPoints()) {
    for (const auto& entry : point.RewardPointRewards) rewards.push_back(entry.RewardInfo);
  }
  return rewards;
}

std::vector<std::string> Controller_Battle_Pass::GetAllContentNames() const {
  std::vector<std::string> names;
  for (const RewardInfo& reward : GetAllRewards()) {
    if (!reward.ContentItem.empty()) names.push_back(reward.ContentItem);
  }
  return names;
}

const BattlePassConfig::EventInfo* Controller_Battle_Pass::GetEventConfig(const std::string& name) const {
  return _config ? TimedEvents::Find(_config->Events, name) : nullptr;
}

const BattlePassConfig::EventInfo* Controller_Battle_Pass::FindEventInfoByName(const std::string& name) const {
  if (!_config) return nullptr;
  const auto found = std::ranges::find(_config->Events, name, &BattlePassConfig::EventInfo::Name);
  return found != _config->Events.end() ? &*found : nullptr;
}

// Last means last in the order of the configuration, not the one completed most recently.
const BattlePassConfig::EventInfo* Controller_Battle_Pass::FindLastCompletedEventInfo() const {
  if (!_config) return nullptr;
  for (auto it = _config->Events.rbegin(); it != _config->Events.rend(); ++it) {
    if (_state.CompletedEvents.Contains(it->Name)) return &*it;
  }
  return nullptr;
}

const BattlePassConfig::EventInfo* Controller_Battle_Pass::FindAvailableToStartEventInfo() const {
  if (!_config || !IsTimeAvailable()) return nullptr;
  const DateTime now = TimedEvents::Now();
  for (const auto& event : _config->Events) {
    if (!event.IsActiveAt(now)) continue;
    // A completed event is not offered again while its dates still run, which keeps a pass that
    // ended early from restarting. The exception holds the pass being settled in view, because
    // FinishEvent enters it in the history before its rewards are granted.
    if (!_state.CompletedEvents.Contains(event.Name) || event.Name == _state.ReadyToFinishEventName) return &event;
  }
  return nullptr;
}

const BattlePassConfig::EventInfo* Controller_Battle_Pass::GetNextSuitableEvent() const {
  if (!_config) return nullptr;
  const BattlePassConfig::EventInfo* next = nullptr;
  const DateTime now = TimedEvents::Now();
  for (const auto& event : _config->Events) {
    // Picks the earliest start that is not in the past, whatever the order of the list. Of two
    // events with the same start, the first listed is kept.
    if (event.Start >= now && (!next || event.Start < next->Start)) next = &event;
  }
  return next;
}

bool Controller_Battle_Pass::IsEventCompletedInHistory(const std::string& name) const {
  return !name.empty() && _state.CompletedEvents.Contains(name);
}

DateTime Controller_Battle_Pass::GetCurrentEventStartTime() const {
  const auto* event = IsEventActive() ? FindAvailableToStartEventInfo() : nullptr;
  return event ? event->Start : DateTime();
}

DateTime Controller_Battle_Pass::GetCurrentEventEndTime() const {
  const auto* event = IsEventActive() ? FindAvailableToStartEventInfo() : nullptr;
  return event ? event->EndTime() : DateTime();
}

// For a running pass this is the time since its start as a negative span: started two days ago, it
// gives minus two days. Zero can also mean that there is no event to speak of.
TimeSpan Controller_Battle_Pass::GetNearestStartTimeSpan() const {
  if (!IsTimeAvailable()) return {};
  const auto* event = IsEventActive() ? FindAvailableToStartEventInfo() : GetNextSuitableEvent();
  return event ? event->Start - TimedEvents::Now() : TimeSpan();
}

TimeDelta Controller_Battle_Pass::GetNearestDuration() const {
  if (!IsTimeAvailable()) return {};
  const auto* event = IsEventActive() ? FindAvailableToStartEventInfo() : GetNextSuitableEvent();
  return event ? event->Duration : TimeDelta();
}

// The frame

void Controller_Battle_Pass::Update() {
  if (!_config || !IsTimeAvailable() || !IsEventsUnlocked() || !Features::BattlePass()) return;
  if (!_init) {
    if (!_state.ReadyToFinishEventName.empty()) {
      // The marks in the loaded state keep this second settlement from paying a reward twice.
      EndEvent(true, _state.ReadyToFinishEventName, false);
      _init = true;
      return;
    }
    if (IsEventActive()) {
      // A pass gone from the configuration has no points to look up, so it is closed without
      // rewards. Left in place, its record would keep a new pass from starting.
      if (!GetEventConfig(Record().Name)) return EndEvent(false, Record().Name, true);
      // Taken up only with its art: a pass whose config names no bundle stays unannounced, and is asked again.
      if (MainBundle().empty()) return;
      _init = true;
      EventManager::Fire(BattlePass_Active{});
      LoadMainBundle();
    } else {
      // Tried every frame until a pass runs.
      TryStartNewEvent();
    }
  }
  if (IsEventActive()) UpdateTimer();
}

void Controller_Battle_Pass::LoadMainBundle() {
  const std::string name = MainBundle();
  if (!IsEventActive() || name.empty() || name == _bundleRequested) return;
  // Asked once for each name: a bundle that fails stays missing, and the pass card's preview opens nothing.
  _bundleRequested = name;
  _bundle.reset();
  try {
    Context_Cooking::Instance()
        .BundleLoader()
        .DownloadBundle(name)
        .Then(this,
              [this, name](const BundleHandle& handle) {
                // A download may arrive after another name was asked for or after a reset; only
                // the answer to the latest request is kept.
                if (name == _bundleRequested) _bundle = handle;
              })
        .Catch(this, [name](const Failure& error) {
          Log::TraceErrorFormat(LogTag::Common, "Battle pass bundle '{0}' failed to load: {1}", name, error.Message());
        });
  } catch (const Exception& error) {
    Log::TraceException(error);
  }
}

// Clears what belongs to a single pass. The history stays, so that a completed pass does not start
// again, and so do the rewards waiting for the end window.
void Controller_Battle_Pass::FreshRecord() {
  Record() = {};
  _state.CollectedRewardStates.Clear();
  _state.ReadyToFinishEventName.clear();
}

// Called for each new pass, so that its lessons can be shown again.
void Controller_Battle_Pass::ResetTutorials() {
  const auto& tutorial = Controller_Tutorial::Instance();
  if (!tutorial) return;
  for (const char* name : {"BattlePassFirstOpen", UnreceivedLesson, "BattlePassFinish", "BattlePassFinishPremium"})
    tutorial->ResetTutorial(name);
}

void Controller_Battle_Pass::TryShowBattlePassUnreceivedTutorial() {
  const auto& tutorial = Controller_Tutorial::Instance();
  if (!tutorial || tutorial->IsTutorialActive() || tutorial->IsTutorialFinished(UnreceivedLesson)) return;
  tutorial->TryBeginTutorial(UnreceivedLesson);
}

void Controller_Battle_Pass::TryStartNewEvent() {
  if (const auto* event = FindAvailableToStartEventInfo()) StartEvent(*event);
}

// The record is cleared first, since the name and timer set afterwards would be wiped otherwise.
// The timer counts from the configured start: a seven-day pass first met after five days leaves
// two.
void Controller_Battle_Pass::StartEvent(const BattlePassConfig::EventInfo& event) {
  FreshRecord();
  ResetTutorials();
  Record().Name = event.Name;
  // The pass ends when its run ends, whenever the player first meets it.
  Record().Timer = OffTimer(event.Start, event.Duration);
  Owner->Save();
  EventManager::Fire(BattlePass_StartEvent{});
}

void Controller_Battle_Pass::UpdateTimer() {
  if (Record().Timer.Ended()) EndCurrentEvent(false);
  // Checked again because the line above may just have ended the pass; its listeners then get no
  // timer change after the end.
  if (IsEventActive()) EventManager::Fire(BattlePass_TimerChange{IsTimerAvailable(), EventTimer()});
}

// Progress

void Controller_Battle_Pass::AddProgress(int count) {
  if (!IsEventActive()) return;
  const bool wasLastReached = IsLastPointReached();
  // Has to be read before the progress grows, since the next point moves on with it. With targets
  // 100 and 300, going from 80 to 130 must be compared with 100; read afterwards, the target would
  // be 300 and the point would go unannounced.
  const int target = GetNextRewardPointTargetValue();
  Record().Progress += count;
  EventManager::Fire(BattlePass_AddProgress{count});
  // Past the last point every balance change would match the last target again: only new points announce.
  if (count > 0 && !wasLastReached && Record().Progress >= target) {
    const auto* previous = GetPrevRewardPoint();
    EventManager::Fire(BattlePass_ReachPoint{previous ? GetIndexOfRewardPoint(previous) : -1});
    AnalyticsController::LogEvent_pass_progress(Record().Name, GetNextRewardPointIndex() + 1, IsPremiumActive());
    RequestForcePopup();
  }
  Owner->Save();
}

// Grants one reward of a point and returns false, with nothing changed, if that kind was collected
// before. The caller has to make sure that the point is reached and, for a premium reward, that
// premium is active.
bool Controller_Battle_Pass::ApplyReward(const RewardInfo& reward, int index, bool premium) {
  if (IsAlreadyCollected(index, premium)) return false;
  {
    // A step saved as collected without its reward, or the other way round, would lose it or pay it twice.
    Group_Claim claim(Owner);
    AddFlags(index, premium ? StateFlags::Premium : StateFlags::Free);
    Controller_Progress::Instance()->ApplyReward(reward, 0, RewardSource);
    if (const auto& statistics = Controller_Statistics::Instance()) statistics->ObtainReward_Battle_Pass(reward);
  }
  // Fired after the claim's scope has closed, so listeners do not run inside this method's own
  // group.
  EventManager::Fire(BattlePass_RewardCollected{index, reward});
  return true;
}

// The end

void Controller_Battle_Pass::EndCurrentEvent(bool win) {
  if (!IsEventActive()) {
    Log::TraceError(Tag_Cooking_Log::BattlePass, "Trying to end an invalid event");
    return;
  }
  FinishEvent(win, Record().Name, false);
}

// The report goes first because it reads the level and the premium state from the record, which
// FinishEvent clears.
void Controller_Battle_Pass::EndEvent(bool win, const std::string& name, bool skipRewards) {
  // Settled after the fact: a pass whose end was cut short, or one no longer configured.
  AnalyticsController::LogEvent_pass_settlement(name, GetNextRewardPointIndex() + 1, IsPremiumActive());
  FinishEvent(win, name, skipRewards);
}

// The common path of every end that settles point by point. With targets 100, 300 and 600, a
// progress of 350, no premium and the free reward of point 0 collected, only the free reward of
// point 1 is granted. Nothing is granted if the record belongs to another pass than the one named.
void Controller_Battle_Pass::FinishEvent(bool win, const std::string& name, bool skipRewards) {
  // What was left is granted with the pass's end and its marks, in one write.
  std::optional<Group_Claim> claim(std::in_place, Owner);
  // Callers pass a reference to the record's name or to ReadyToFinishEventName, and FreshRecord
  // clears both; the copy does not depend on them.
  const std::string ended = name;
  _state.CompletedEvents[ended] = win;
  std::vector<RewardInfo> left;
  if (!skipRewards && Record().Name == ended) {
    // A pass whose end was not written is finished again at the next start, granting only what is not collected.
    _state.ReadyToFinishEventName = ended;
    // Looked up by name: a pass ended by its timer may no longer be due by date, and CurrentPoints
    // could then return the points of another event.
    const auto& points = PointsOf(ended);
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
      if (Record().Progress < points[i].TargetValue) continue;
      for (const bool premium : {false, true}) {
        if ((premium && !IsPremiumActive()) || IsAlreadyCollected(i, premium)) continue;
        auto reward = GetRewardByIndex(points, i, premium);
        if (!reward) continue;
        // The swap comes before the grant, so that the reward given and the one shown in the end
        // window are the same.
        RewardInfo granted = SetExistingItems(*reward);
        ApplyReward(granted, i, premium);
        left.push_back(std::move(granted));
      }
    }
  }
  for (RewardInfo& reward : left) _state.UncollectedRewards.push_back(std::move(reward));
  // Due with every end; with nothing left to show, its window finds nothing and stays shut.
  _state.EndWindowShown = false;
  // Only after the loop, which needs the progress, the premium state and the marks that are
  // cleared here.
  FreshRecord();
  // Lets Update look for the next pass again.
  _init = false;
  // Closes the group before the event goes out; the claim is held in an optional so that it can
  // end ahead of the scope.
  claim.reset();
  EventManager::Fire(BattlePass_EndEvent{win});
}

// Hands the list over and empties it, so each reward is shown once. The rewards were already
// granted by FinishEvent, so the caller must only display them.
std::vector<RewardInfo> Controller_Battle_Pass::TakeEndWindowRewards() {
  std::vector<RewardInfo> rewards = std::exchange(_state.UncollectedRewards, {});
  _state.EndWindowShown = true;
  Owner->Save();
  return rewards;
}

// Ends the pass with one reward put together by the caller instead of settling point by point. It
// does not check that the reward matches what was open; the caller answers for the sum.
void Controller_Battle_Pass::ApplyRewardAndFinishEvent(const RewardInfo& reward) {
  if (!IsEventActive()) {
    Log::TraceError(Tag_Cooking_Log::BattlePass, "Trying to end an invalid event");
    return;
  }
  {
    Group_Claim claim(Owner);
    const std::string name = Record().Name;
    Controller_Progress::Instance()->ApplyReward(reward, 0, RewardSource);
    if (const auto& statistics = Controller_Statistics::Instance()) statistics->ObtainReward_Battle_Pass(reward);
    // The sum stood for every reward still open, so none is granted again by the end.
    _state.CompletedEvents[name] = false;
    _state.UncollectedRewards.clear();
    _state.EndWindowShown = true;
    FreshRecord();
    _init = false;
  }
  EventManager::Fire(BattlePass_EndEvent{false});
}

void Controller_Battle_Pass::ApplyPremium() {
  // The purchase and the shop's bundle both report one purchase.
  if (Record().IsPremiumActive) return;
  // Set before the vehicle, the reports and the event, whose listeners can then already see
  // premium as active.
  Record().IsPremiumActive = true;
  Record().VehiclePointIndex = TargetVehiclePointIndex();
  // Bought with no pass running, it is reported with the pass it comes to.
  if (HasRecord()) {
    if (const auto& statistics = Controller_Statistics::Instance()) statistics->BuyBattlePass();
    AnalyticsController::LogEvent_buy_passgolden(Record().Name, CurEventLevel());
  }
  EventManager::Fire(BattlePass_PremiumActivated{});
  Owner->Save();
}

// Turns an avatar or content pack the player already has into gems. The swap replaces the whole
// reward, so nothing else it held is kept. After an avatar is swapped the new reward names no
// content pack, and the second check leaves it alone.
RewardInfo Controller_Battle_Pass::SetExistingItems(const RewardInfo& reward) {
  RewardInfo result = reward;
  const auto& avatars = Controller_Avatars::Instance();
  if (!result.Avatar.IsEmpty() && avatars && avatars->IsOpen(result.Avatar)) {
    result = RewardInfo{.Price = PriceInfo::FromReal(BattlePassAvatarGem)};
  }
  const auto& content = Controller_Custom_Content::Instance();
  if (!result.ContentItem.empty() && content && content->IsPackOwned(result.ContentItem)) {
    result = RewardInfo{.Price = PriceInfo::FromReal(BattleCustomGem)};
  }
  return result;
}

// Changes the caller's list in place and returns a copy of it as well.
std::vector<RewardInfo> Controller_Battle_Pass::SetExistingItems(std::vector<RewardInfo>& rewards) {
  for (RewardInfo& reward : rewards) reward = SetExistingItems(reward);
  return rewards;
}

// Gives the first kind that is enabled, so the order of the array decides what is shown for a
// reward holding several. Nothing comes back if none applies.
std::optional<IRewardComponent> Controller_Battle_Pass::GetBattlePassReward(const RewardInfo& reward) {
  namespace Prize = Setup_Event_PrizeRewards;
  const auto& progress = Controller_Progress::Instance();
  const std::string city = progress ? progress->CurrentCityName() : std::string();
  // Lives are not a pass reward, so their place is always empty.
  IRewardComponent kinds[] = {
      Prize::RealReward(reward),    Prize::Reward_Boosters(reward),           Prize::Reward_Chef_Card(reward),
      Prize::Reward_Immortality(0), Prize::Reward_Extra_Event_Points(reward), Prize::Reward_Coins(reward, city, "?"),
      Prize::Reward_Chest(reward),  Prize::Reward_Battle_Pass(reward),        Prize::Reward_Marathon(reward),
      Prize::Reward_Avatar(reward), Prize::Reward_AvatarFrame(reward),        Prize::Reward_Content_Pack(reward)};
  for (IRewardComponent& kind : kinds) {
    if (kind.IsEnabled()) return std::move(kind);
  }
  return std::nullopt;
}

// Keeps one place for each reward, empty where nothing can be shown, so the indexes of both lists
// match.
std::vector<std::optional<IRewardComponent>> Controller_Battle_Pass::GetBattlePassReward(
    const std::vector<RewardInfo>& rewards) {
  std::vector<std::optional<IRewardComponent>> components;
  for (const RewardInfo& reward : rewards) components.push_back(GetBattlePassReward(reward));
  return components;
}

// Drops

ScoringEventType Controller_Battle_Pass::GetRelevantEventType(ScoringEventType type, int rewardIndex) {
  if (rewardIndex == -1) return type;
  const std::string name = std::string(EnumName(type)) + std::to_string(rewardIndex + 1);
  for (const ScoringEventType member : EnumValues<ScoringEventType>()) {
    if (EnumName(member) == name) return member;
  }
  return ScoringEventType::Default;
}

const std::vector<BattlePassConfig::EventDropInfo>* Controller_Battle_Pass::GetEventDropInfos() const {
  return _config ? &_config->DropType.EventDrops : nullptr;
}

const BattlePassConfig::EventDropInfo* Controller_Battle_Pass::FindEventDropInfo(ScoringEventType type) const {
  const auto* drops = GetEventDropInfos();
  if (!drops) return nullptr;
  const auto found = std::ranges::find(*drops, type, &BattlePassConfig::EventDropInfo::Name);
  return found == drops->end() ? nullptr : &*found;
}

int Controller_Battle_Pass::GetReward_Battle_Pass(ScoringEventType type) const {
  const auto* drop = FindEventDropInfo(type);
  return drop ? drop->Points : 0;
}

bool Controller_Battle_Pass::IsDropTypeAvailable(ScoringEventType type) const {
  return FindEventDropInfo(type) != nullptr;
}

// Sets the points rather than adding to them, so calling it twice for one reward does not double
// them. With no active pass or no configured drop the reward stays as it was.
void Controller_Battle_Pass::AddPoints(RewardInfo& reward, ScoringEventType type, int rewardIndex) const {
  if (!IsEventActive() || !Features::BattlePass()) return;
  if (const auto* drop = FindEventDropInfo(GetRelevantEventType(type, rewardIndex)))
    reward.Price.BattlePassPoints = drop->Points;
}

void Controller_Battle_Pass::CombineWith(RewardInfo& reward, ScoringEventType type, int rewardIndex) {
  AddPoints(reward, type, rewardIndex);
  // Reported by the kind the caller named, not the step it maps to.
  if (reward.Price.BattlePassPoints > 0)
    Controller_Statistics::Instance()->ObtainBattlePassToken(type, reward.Price.BattlePassPoints);
  Owner->Save();
}

// The index counts from 0 while the names of the steps count from 1; GetRelevantEventType makes up
// the difference.
void Controller_Battle_Pass::LinearLevelsCombine(RewardInfo& reward, int subLevelIndex, bool /*visualize*/) {
  CombineWith(reward, ScoringEventType::FinishLinearLevelTier, subLevelIndex);
}

void Controller_Battle_Pass::TournamentCombine(RewardInfo& reward, int rank) {
  if (rank >= 10) return;
  const ScoringEventType type = rank == 1                ? ScoringEventType::TournamentTop1
                                : rank == 2 || rank == 3 ? ScoringEventType::TournamentTop3
                                                         : ScoringEventType::TournamentTop10;
  CombineWith(reward, type, -1);
}

void Controller_Battle_Pass::LargeFoodTruckCombine(RewardInfo& reward, int index) {
  CombineWith(reward, ScoringEventType::LargeFoodTruck, index);
}

void Controller_Battle_Pass::DinerCombine(RewardInfo& reward, bool isLast) {
  CombineWith(reward, isLast ? ScoringEventType::DinerFinish : ScoringEventType::DinerIntermediate, -1);
}

// Runs from the current time, unlike the timer of a normal start, so the pass ends once the given
// time has passed.
void Controller_Battle_Pass::DebugSetUpTimer(TimeDelta delta) {
  Record().Timer = OffTimer(OffTimer::CurrentTime(), delta);
  Owner->Save();
}

// The reverse of FindAvailableToStartEventInfo: it finds only events that are due and already
// completed, so that a finished pass can be run once more.
const BattlePassConfig::EventInfo* Controller_Battle_Pass::DebugFindAvailableToStartEventInfo() const {
  if (!_config || !IsTimeAvailable()) return nullptr;
  const DateTime now = TimedEvents::Now();
  for (const auto& event : _config->Events) {
    if (event.IsActiveAt(now) && _state.CompletedEvents.Contains(event.Name)) return &event;
  }
  return nullptr;
}

void Controller_Battle_Pass::DebugEventActive() {
  if (IsEventActive()) return;
  if (const auto* event = DebugFindAvailableToStartEventInfo()) StartEvent(*event);
}

// What it hears

void Controller_Battle_Pass::OnPurchaseSuccess(const Purchase_Success& e) {
  const auto& purchases = Controller_Purchases::Instance();
  const auto* purchase = purchases ? purchases->GetPurchaseByProductId(e.ProductId, true) : nullptr;
  if (purchase && purchase->Reward.Price.ContainsBattlePassTicket) ApplyPremium();
}

void Controller_Battle_Pass::OnRewardCollected(const BattlePass_RewardCollected& e) {
  // Granting a reward obtains its pack already; this catches rewards granted past the controller.
  const auto& content = Controller_Custom_Content::Instance();
  if (!e.Reward.ContentItem.empty() && content && !content->IsPackOwned(e.Reward.ContentItem))
    content->ObtainContent(e.Reward.ContentItem);
}

void Controller_Battle_Pass::OnReachPoint(const BattlePass_ReachPoint& /*e*/) {
  if (const auto& statistics = Controller_Statistics::Instance()) statistics->UnlockReward_Battle_Passs();
}

// Marks the highest open point as notified, at most once for each kind. Earlier open points are
// not marked themselves, since the highest one stands for them.
void Controller_Battle_Pass::OnMapOpen(const Map_Open& /*e*/) {
  if (Record().Progress == 0) return;
  const int index = GetLastUncollectedEventRewardPoint();
  // Spares the checks, and another save, when the map opens again without a higher open point.
  if (index < 0 || index <= _notifiedIndex) return;
  const bool free = !IsAlreadyNotified(index, false) && !IsAlreadyCollected(index, false);
  const bool premium = IsPremiumActive() && !IsAlreadyNotified(index, true) && !IsAlreadyCollected(index, true);
  if (!free && !premium) return;
  _notifiedIndex = index;
  // Both kinds go into one call, so a point with a free and a premium reward is saved once.
  AddFlags(index, (free ? StateFlags::NotifiedFree : 0) | (premium ? StateFlags::NotifiedPremium : 0));
}
