/*
 * Runs a timed event in which a total, read from a configured curve over the hours since the
 * start, climbs through reward steps while the player's own wins are counted. Update drives it: it
 * settles the loaded record once server time is known, then either steps the timer and the total
 * or starts the next open event. Reaching a step moves the state from Active to SmallReward or
 * FinalReward, and claiming pays and returns to Active or ends the event. Won levels feed the
 * player's count, which is needed for payment and picks the rank reward of the last step. Ending
 * writes the history and keeps the last event's name and count for the end popup.
 */
#include "cooking/state/live_ops/controller_charity_event.h"
#include "cooking/state/messaging/controller_statistics.h"

#include <cmath>

#include "base/singleton.h"
#include "boot/profile/user_profile_save_controller.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/features.h"
#include "cooking/state/live_ops/timed_events.h"
#include "cooking/ui/rewards/reward_components.h"
#include "cooking/ui/window_events/event_charity_windows.h"
#include "cooking/ui/window_events/helper_window.h"
#include "events/charity_events.h"
#include "events/level_events.h"
#include "framework/log/debug.h"
#include "framework/log/log.h"

REGISTER_STATE_CONTROLLER(Controller_Charity_Event);

using Charity::EventState;

namespace {

constexpr const char* RewardSource = "Window_Charity_Event_Reward";

/// Outlives a reload of the cooking state, so that the end popup still shows what was granted.
struct ExpiredRewards {
  // Absent when nothing was granted at the last expiry. Save does not write it, so it lives in
  // memory only.
  std::optional<std::vector<IRewardComponent>> Components;
};

int Count(const CharityEventConfig::EventInfo& event) { return static_cast<int>(event.Steps.size()); }

}  // namespace

// The record is built aside and moved in whole, so a save without a "state" node leaves a fresh
// record and nothing of an earlier load.
void Controller_Charity_Event::Load(XmlNode node) {
  TimedEvents::LoadHistory(node, "completed", _state.CompletedEvents, std::string());
  Charity::Flags_Event_State flags;
  if (const XmlNode state = node.SelectFirstNode("state")) {
    flags.Name = state.GetAttrValue("name", "");
    flags.Participated = state.GetAttrValue("participated", false);
    flags.NoticeShown = state.GetAttrValue("notice", false);
    flags.Progress = state.GetAttrValue("progress", 0);
    flags.Value = state.GetAttrValue("value", 0);
    // -1 means that no step has been paid yet. UpdateValue looks from RewardLevel + 1, so the
    // search then starts at step 0.
    flags.RewardLevel = state.GetAttrValue("reward_level", -1);
    // The state is saved by name. An unknown name falls back to Disabled, and PostInitEvent then
    // replaces the record.
    flags.CurState = ParseEnum<EventState>(state.GetAttrValue("cur_state", "Disabled")).value_or(EventState::Disabled);
    flags.LastEventProgress = state.GetAttrValue("lastProgress", 0);
    flags.LastEventName = state.GetAttrValue("lastName", "");
    flags.Timer.Load(state);
  }
  Flags() = std::move(flags);
  _state.EverAppeared = node.GetAttrValue("ever_appeared", false);
  // True by default, so a save without the attribute shows no end popup.
  _state.EndWindowShown = node.GetAttrValue("end_window_shown", true);
}

void Controller_Charity_Event::Save(XmlNode node) {
  TimedEvents::SaveHistory(node, "completed", _state.CompletedEvents);
  const XmlNode state = node.AddChild("state");
  state.AddAttrValue("name", Flags().Name);
  state.AddAttrValue("participated", Flags().Participated);
  state.AddAttrValue("notice", Flags().NoticeShown);
  state.AddAttrValue("progress", Flags().Progress);
  state.AddAttrValue("value", Flags().Value);
  state.AddAttrValue("reward_level", Flags().RewardLevel);
  state.AddAttrValue("cur_state", EnumName(Flags().CurState));
  state.AddAttrValue("lastProgress", Flags().LastEventProgress);
  state.AddAttrValue("lastName", Flags().LastEventName);
  Flags().Timer.Save(state);
  node.AddAttrValue("ever_appeared", _state.EverAppeared);
  node.AddAttrValue("end_window_shown", _state.EndWindowShown);
}

void Controller_Charity_Event::PostLoad() {
  // Makes the next Update with server time run PostInitEvent again on the record just loaded.
  _postInit = false;
  Flags().Timer.PostInit(Flags().Timer.StartTime, Flags().Timer.DeltaTime, false);
  LoadConfig();
  // Needs the config loaded above, because IsEventActive looks up the event's entry. Once set, the
  // flag keeps the event unlocked even if the unlock level is raised later.
  if (!_state.EverAppeared && IsEventActive()) _state.EverAppeared = true;
  Helper_Window::AddStartWindowEvent(MakeRef<Event_Charity_Event_Start_Window>());
  Listen(&Controller_Charity_Event::OnPreLevelEnd);
}

void Controller_Charity_Event::LoadConfig() {
  if (!Features::CharityEvent()) return;
  _config = TimedEvents::LoadConfig<CharityEventConfig>(Tag_Cooking_Log::CharityEvent,
                                                        "Controller_Charity_Event: Loading embedded config fail!");
  // Lets IsPause report again if the config is lost later.
  if (_config) _noConfigTold = false;
}

void Controller_Charity_Event::Save() {
  Owner->Save();
  if (const auto saver = UserProfileSaveController::Instance()) saver->Save(true);
}

const CharityEventConfig::EventInfo* Controller_Charity_Event::FindEvent(const std::string& name) const {
  return _config ? TimedEvents::Find(_config->Events, name) : nullptr;
}

const CharityEventConfig::EventInfo* Controller_Charity_Event::CurEventConfig() const {
  return HasCurrentEvent() ? FindEvent(Flags().Name) : nullptr;
}

// Queries

bool Controller_Charity_Event::IsEventActive() const {
  return Features::CharityEvent() && !TimedEvents::IsTimeUnavailable() && !IsPause() && HasCurrentEvent() &&
         Flags().CurState != EventState::Disabled && CurEventConfig();
}

bool Controller_Charity_Event::IsEventsUnlocked() const {
  return _state.EverAppeared || TimedEvents::IsUnlocked(UnlockLevelId());
}

// A missing config counts as a pause, so IsEventActive turns false and StartEvent refuses.
bool Controller_Charity_Event::IsPause() const {
  if (_config) return _config->Common.IsPause;
  // Said once until a config comes: this is asked every frame.
  if (!std::exchange(_noConfigTold, true)) Debug::LogError("Config_Charity_Event.config 为空！");
  return true;
}

// The index of the last step whose threshold the total has reached, or -1 for none. With
// thresholds 100, 200, 300 and a total of 250 it is 1. It looks at the total only, not at what has
// been paid.
int Controller_Charity_Event::CurRewardStep() const {
  const auto* event = CurEventConfig();
  if (!event) return -1;
  int reached = -1;
  for (int i = 0; i < Count(*event); ++i) {
    if (event->Steps[i].Value <= Flags().Value) reached = i;
  }
  return reached;
}

// The step being worked towards: one past the reached one, held at the last step once that is
// reached. With three steps, reached -1 gives 0, and reached 2 gives 2 rather than 3.
int Controller_Charity_Event::CurEventStep() const {
  const auto* event = CurEventConfig();
  if (!event || event->Steps.empty()) return 0;
  return std::clamp(CurRewardStep() + 1, 0, Count(*event) - 1);
}

// The share of the last step's threshold. An event without steps has a target of 0 and gives 0
// instead of a division by zero; no upper bound is applied here.
float Controller_Charity_Event::CurRelativeProgress() const {
  const int target = GetTargetValue();
  return target > 0 ? static_cast<float>(CurValue()) / static_cast<float>(target) : 0;
}

bool Controller_Charity_Event::NeedGiveReward() const {
  return HasCurrentEvent() &&
         (Flags().CurState == EventState::SmallReward || Flags().CurState == EventState::FinalReward);
}

bool Controller_Charity_Event::IsEventIsNotInFinalState() const {
  return Flags().CurState == EventState::Active || Flags().CurState == EventState::SmallReward;
}

TimeDelta Controller_Charity_Event::EventTimer() const {
  if (!HasCurrentEvent() || Flags().Timer.Ended()) return {};
  const TimeDelta left = Flags().Timer.NextTickDelta();
  // A tick already due would give a negative rest, which is returned as zero.
  return left.Span > TimeSpan() ? left : TimeDelta();
}

void Controller_Charity_Event::SetCanEndWindowShow(bool value) {
  // Stored inverted: the record keeps whether the popup was shown, the callers ask whether it may
  // be.
  _state.EndWindowShown = !value;
  Save();
}

int Controller_Charity_Event::GetMaxStep() const {
  const auto* event = CurEventConfig();
  return event ? Count(*event) : -1;
}

int Controller_Charity_Event::GetTargetValue() const {
  const auto* event = CurEventConfig();
  return event && !event->Steps.empty() ? event->Steps.back().Value : 0;
}

int Controller_Charity_Event::GetCurEventValueAtStep(int step) const {
  const auto* event = CurEventConfig();
  return event && step >= 0 && step < Count(*event) ? event->Steps[step].Value : 0;
}

DateTime Controller_Charity_Event::GetCurrentEventStartTime() const {
  const auto* event = IsEventActive() ? CurEventConfig() : nullptr;
  return event ? event->Start : DateTime();
}

bool Controller_Charity_Event::IsProgressCity(const std::string& cityName) const {
  const auto& cities = Controller_City::Instance();
  const auto& progress = Controller_Progress::Instance();
  if (cityName.empty() || !cities || !progress) return false;
  // Extra content cities count whatever the player's progress.
  if (cities->IsExtraContentCity(cityName)) return true;
  std::string highest = progress->MaxCityName();
  // "Dummy" stands in the city order behind a real city, so the city before it is taken as the
  // highest; without one, no city matches.
  if (highest == "Dummy") {
    const CityInfo* previous = cities->GetPrevCity(highest);
    if (!previous) return false;
    highest = previous->Name;
  }
  return cityName == highest;
}

namespace {

/// The event with the earliest start not before now; the first of equals.
const CharityEventConfig::EventInfo* NextEvent(const CharityEventConfig* config) {
  if (!config) return nullptr;
  const CharityEventConfig::EventInfo* next = nullptr;
  const DateTime now = TimedEvents::Now();
  for (const auto& event : config->Events) {
    if (event.Start >= now && (!next || event.Start < next->Start)) next = &event;
  }
  return next;
}

}  // namespace

TimeSpan Controller_Charity_Event::GetNearestStartTimeSpan() const {
  if (!TimedEvents::IsTimeAvailable()) return {};
  if (IsEventActive()) {
    const auto* event = CurEventConfig();
    // Zero or negative for a running event: one that began two hours ago gives minus two hours.
    return event ? event->Start - TimedEvents::Now() : TimeSpan();
  }
  const auto* next = NextEvent(_config.get());
  return next ? next->Start - TimedEvents::Now() : TimeSpan();
}

TimeSpan Controller_Charity_Event::GetNearestDuration() const {
  if (!TimedEvents::IsTimeAvailable()) return {};
  // Asks for the current event without IsEventActive, so a paused event still gives its own
  // length.
  const auto* event = CurEventConfig();
  if (!event) event = NextEvent(_config.get());
  return event ? event->Duration.Span : TimeSpan();
}

// Rewards

std::optional<RewardInfo> Controller_Charity_Event::GetReward(const std::string& eventName, int step) const {
  const auto* event = FindEvent(eventName);
  if (!event || step < 0 || step >= Count(*event)) return std::nullopt;
  return event->Steps[step].Reward;
}

int Controller_Charity_Event::GetReward_Immortality(const std::string& eventName, int step) const {
  const auto* event = FindEvent(eventName);
  return event && step >= 0 && step < Count(*event) ? event->Steps[step].Immortality : 0;
}

// Sums the steps from..to, both included, cut to the steps that exist. Gold and Real add up, and
// boosters are appended, so one kind can appear in several entries. The city name comes from the
// last step merged, and the avatar from the last step that has one.
RewardInfo Controller_Charity_Event::Merge(int from, int to) const {
  RewardInfo merged;
  const auto* event = CurEventConfig();
  if (!event) return merged;
  for (int i = std::max(from, 0); i <= to && i < Count(*event); ++i) {
    const RewardInfo* reward = &event->Steps[i].Reward;
    // The last step pays by the player's own wins.
    if (i == to && i == Count(*event) - 1) {
      if (const RewardInfo* rank = GetMaxLevelRewardInfo()) reward = rank;
    }
    merged.Price.Gold += reward->Price.Gold;
    merged.Price.Real += reward->Price.Real;
    merged.Price.CityName = reward->Price.CityName;
    merged.Boosters.insert(merged.Boosters.end(), reward->Boosters.begin(), reward->Boosters.end());
    if (!reward->Avatar.IsEmpty()) merged.Avatar = reward->Avatar;
  }
  return merged;
}

int Controller_Charity_Event::MergedImmortality(int from, int to) const {
  const auto* event = CurEventConfig();
  int minutes = 0;
  // Covers the same range as Merge, so that both describe the same steps. The last step's minutes
  // come from the step itself, not from a rank.
  for (int i = std::max(from, 0); event && i <= to && i < Count(*event); ++i) minutes += event->Steps[i].Immortality;
  return minutes;
}

std::optional<std::vector<IRewardComponent>> Controller_Charity_Event::GetReward() const {
  // Empty unless a reward state is set and the total has reached at least one step, so callers can
  // tell nothing due from an empty reward.
  if (!NeedGiveReward() || CurRewardStep() < 0) return std::nullopt;
  return GetMaxAvailableReward().GetIRewardComponents(GetMaxAvailableImmortality());
}

// Searches from the back, so the ranks must be listed by rising LeastPoint. With 1, 5 and 10, a
// player with 7 points gets the rank of 5; with 0 points there is none and the result is null. The
// pointer leads into the config's own list.
const RewardInfo* Controller_Charity_Event::GetRankRewardInfo(int points) const {
  const auto* event = CurEventConfig();
  if (!event) return nullptr;
  for (auto rank = event->RankInfos.rbegin(); rank != event->RankInfos.rend(); ++rank) {
    if (rank->LeastPoint <= points) return &rank->Reward;
  }
  return nullptr;
}

int Controller_Charity_Event::RankPercent(const CharityEventConfig::EventInfo& event, int points) {
  for (auto rank = event.RankInfos.rbegin(); rank != event.RankInfos.rend(); ++rank) {
    if (rank->LeastPoint <= points) return rank->Percent;
  }
  return 0;
}

int Controller_Charity_Event::GetRankPercent(int points) const {
  const auto* event = CurEventConfig();
  return event ? RankPercent(*event, points) : 0;
}

int Controller_Charity_Event::GetLastEventRankPercent(int points) const {
  // EndEvent has emptied the current record by then, so the lookup goes by the name kept from the
  // last event.
  if (Flags().LastEventName.empty() || !_config) return 0;
  const auto* event = FindEvent(Flags().LastEventName);
  if (!event) {
    Debug::LogError("未找到名为" + Flags().LastEventName + "的配置信息");
    return 0;
  }
  return RankPercent(*event, points);
}

const std::optional<std::vector<IRewardComponent>>& Controller_Charity_Event::UnclaimedExpiredRewardComponents() const {
  return Global<ExpiredRewards>().Components;
}

// Drops what the last expiry left, so the components are not offered again.
void Controller_Charity_Event::SetupUnclaimedExpiredRewardComponents() { Global<ExpiredRewards>().Components.reset(); }

// The record

void Controller_Charity_Event::ReplaceRecord() {
  const int lastProgress = Flags().LastEventProgress;
  std::string lastName = Flags().LastEventName;
  Flags() = {};
  Flags().LastEventProgress = lastProgress;
  Flags().LastEventName = std::move(lastName);
  Save();
}

void Controller_Charity_Event::Update() {
  if (!IsEventsUnlocked()) return;
  if (!_config || _config->Events.empty()) {
    // Dropped without a history entry, so that it may run again once it is configured again.
    if (!Flags().Name.empty()) ReplaceRecord();
    return;
  }
  if (!TimedEvents::IsTimeAvailable()) return;
  // Waits for server time, because it may end the loaded event by its timer. It must come before
  // the branch below, as it can empty the record and so free the way for a new event in the same
  // call.
  if (!_postInit) PostInitEvent();
  if (HasCurrentEvent()) {
    TimerStep();
    UpdateValue();
  } else if (const auto* event = TimedEvents::FirstOpen(_config->Events, _state.CompletedEvents)) {
    StartEvent(*event);
  }
}

// Settles a loaded record once: a disabled or nameless one is cleared, and one already in the
// history or gone from the config is ended. One whose time ran out while the game was closed goes
// through TimeOver, which still pays it.
void Controller_Charity_Event::PostInitEvent() {
  _postInit = true;
  if (Flags().CurState == EventState::Disabled || Flags().Name.empty()) return ReplaceRecord();
  if (_state.CompletedEvents.Contains(Flags().Name)) return EndEvent();
  if (!CurEventConfig()) {
    ChangeState(EventState::Disabled);
    return EndEvent();
  }
  if (Flags().Timer.Ended()) TimeOver();
}

void Controller_Charity_Event::StartEvent(const CharityEventConfig::EventInfo& event) {
  if (!TimedEvents::IsTimeAvailable() || IsPause()) return;
  ReplaceRecord();
  _state.EverAppeared = true;
  Flags().Name = event.Name;
  // The timer counts from the configured start, not from now, so a player who comes late gets only
  // the rest of the event.
  Flags().Timer = OffTimer(event.Start, event.Duration);
  ChangeState(EventState::Active);
  Save();
  EventManager::Fire(CharityEvent_EventActiveChange{});
}

void Controller_Charity_Event::TimerStep() {
  if (Flags().Timer.Ended()) TimeOver();
  // Asked after TimeOver, which may have ended the event; no timer change is then reported.
  if (IsEventActive()) EventManager::Fire(CharityEvent_TimerChange{IsTimerAvailable(), EventTimer()});
}

void Controller_Charity_Event::TimeOver() {
  if (Flags().CurState == EventState::Disabled || Flags().Name.empty()) return;
  const std::string name = Flags().Name;
  if (Flags().Participated && Flags().Progress >= 1) {
    // The steps that the total reached by the end are the player's, whether or not they came back to see it.
    if (const auto* event = CurEventConfig(); event && IsConnected())
      Flags().Value =
          static_cast<int>(std::trunc(event->Line.Evaluate(static_cast<float>(event->Duration.Span.TotalHours()))));
    // Opens NeedGiveReward, without which neither GetReward nor CompleteEventWithReward does
    // anything.
    ChangeState(EventState::FinalReward);
    // Taken before the claim, which changes the state and may clear the record that GetReward
    // reads.
    Global<ExpiredRewards>().Components = GetReward();
    CompleteEventWithReward();
  }
  // The claim ends the event itself if the last step was reached, and the name is then empty. With
  // five steps and index 3 reached it only returns to Active, so the event is ended here. Without
  // this check a finished event would be ended twice.
  if (Flags().Name == name) EndEvent();
}

bool Controller_Charity_Event::IsConnected() {
  const auto& download = Controller_Download::Instance();
  // Also false while there is no download controller.
  return download && download->IsConnected();
}

void Controller_Charity_Event::UpdateValue() {
  const auto* event = CurEventConfig();
  if (!event || !IsConnected() || Flags().Timer.Ended()) return;
  const float hours = static_cast<float>((TimedEvents::Now() - event->Start).TotalHours());
  // Fractions are cut, so 199.9 does not reach a step of 200. The total moves on even for a player
  // without a win.
  Flags().Value = static_cast<int>(std::trunc(event->Line.Evaluate(hours)));
  // A reward waiting to be claimed is left alone, and at least one win is needed before a step can
  // be due.
  if (Flags().CurState != EventState::Active || Flags().Progress < 1) return;
  // Does not stop at the first step reached, so the furthest one decides. With thresholds 100,
  // 200, 300 and RewardLevel 0, a total of 250 gives SmallReward; 300 passes through SmallReward
  // and stays at FinalReward.
  for (int i = Flags().RewardLevel + 1; i < Count(*event); ++i) {
    if (event->Steps[i].Value > Flags().Value) continue;
    ChangeState(i == Count(*event) - 1 ? EventState::FinalReward : EventState::SmallReward);
  }
}

void Controller_Charity_Event::ChangeState(EventState state) {
  // Repeated calls with the same state neither fire nor save, which matters as UpdateValue runs
  // from Update.
  if (Flags().CurState == state) return;
  Flags().CurState = state;
  EventManager::Fire(CharityEvent_EventChange{});
  Save();
}

void Controller_Charity_Event::EndEvent() {
  if (Flags().Name.empty()) {
    Log::TraceError(Tag_Cooking_Log::CharityEvent, "Controller_Charity_Event: Trying to end an invalid event");
  } else {
    // Must precede the change to Disabled, so that the history holds the state in which the event
    // ended. An event already listed has its entry overwritten.
    _state.CompletedEvents[Flags().Name] = EnumName(Flags().CurState);
  }
  // Both are copied out before the record is cleared below, since the end popup's rank percent
  // depends on them.
  const int progress = Flags().Progress;
  std::string name = Flags().Name;
  ChangeState(EventState::Disabled);
  Flags() = {};
  Flags().LastEventProgress = progress;
  Flags().LastEventName = std::move(name);
  SetCanEndWindowShow(true);
  Save();
  EventManager::Fire(CharityEvent_EventActiveChange{});
}

// The player's part

void Controller_Charity_Event::ApplyEventAppear() {
  if (!IsEventActive()) return;
  Flags().Participated = true;
  Save();
  EventManager::Fire(CharityEvent_EventChange{});
}

void Controller_Charity_Event::ApplyProgress(int count) {
  if (!IsEventActive()) return;
  // Wins still count while a small reward waits, but no longer once the final one is due.
  if (Flags().CurState != EventState::Active && Flags().CurState != EventState::SmallReward) return;
  // A win also marks the player as participating, which TimeOver requires for a payment at the
  // end.
  ApplyEventAppear();
  Flags().Progress += count;
  Save();
}

void Controller_Charity_Event::CompleteEventWithReward() {
  if (!NeedGiveReward() || !CurEventConfig()) return;
  // The step's reward and the step reached reach the disk in one write.
  Group_Claim claim(Owner);
  const int reached = CurRewardStep();
  // With no step reached nothing is granted, but the state below is still settled.
  if (reached >= 0) {
    const RewardInfo reward = GetMaxAvailableReward();
    const int minutes = GetMaxAvailableImmortality();
    if (const auto& progress = Controller_Progress::Instance()) progress->ApplyReward(reward, minutes, RewardSource);
    if (const auto& statistics = Controller_Statistics::Instance()) {
      if (reward.Price.Real > 0) statistics->CharityEventReal(Flags().Name, reward.Price.Real);
      for (const RewardBoosterInfo& booster : reward.Boosters) {
        statistics->CharityEventBooster(Flags().Name, booster.BoosterName(), booster.Value);
      }
    }
  }
  // Compares with the last index: with three steps, reached 1 is stored as paid and the event goes
  // on, while reached 2 falls through and ends it. Storing the level keeps UpdateValue from
  // raising the same step again.
  if (reached < GetMaxStep() - 1) {
    Flags().RewardLevel = reached;
    ChangeState(EventState::Active);
    return;
  }
  // Fired before EndEvent, which clears the name that it carries.
  EventManager::Fire(CharityEvent_Completed{Flags().Name});
  EndEvent();
}

void Controller_Charity_Event::OnPreLevelEnd(const Pre_Level_End& e) {
  if (e.Win && IsEventActive()) ApplyProgress(1);
}
