/*
 * Runs a challenge of consecutive wins on one chosen level at a time, with rewards at set streak
 * lengths. Update checks a loaded record once, then either advances the timer of the running event
 * or starts the next open one. Level ends move the streak and, through ChangeState, the state;
 * reward states wait until the player collects, and EndEvent files the result and clears the
 * record. These steps share the one saved record behind Flags, so a reward must be read and paid
 * before EndEvent wipes it.
 */
#include "cooking/state/live_ops/controller_marathon.h"
#include "cooking/state/messaging/controller_statistics.h"

#include "cooking/map/helper_level.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/live_ops/controller_chef_card.h"
#include "cooking/state/live_ops/timed_events.h"
#include "cooking/ui/rewards/reward_components.h"
#include "cooking/ui/window_events/event_marathon_windows.h"
#include "cooking/ui/window_events/helper_window.h"
#include "events/battle_pass_events.h"
#include "events/chef_card_events.h"
#include "events/chests_events.h"
#include "events/level_events.h"
#include "events/marathon_events.h"
#include "framework/log/log.h"
#include "views/regional_view.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

REGISTER_STATE_CONTROLLER(Controller_Marathon);

using Marathon::EventState;

namespace {

constexpr const char* RewardSource = "StreakChallenge";

// The states in which the streak can still grow. The reward states are left out, so a lapsed timer
// cannot take back a prize that waits to be collected.
bool IsRunningState(EventState state) {
  return state == EventState::Active || state == EventState::StepChoose || state == EventState::StreakBreak;
}

/// Unlimited lives travel in the booster list, so that they are granted once and the popup lists them.
void AddImmortality(RewardInfo& reward, int minutes) {
  if (minutes > 0) reward.Boosters.emplace_back(BoosterName::Immortality, minutes);
}

}  // namespace

void Controller_Marathon::Load(XmlNode node) {
  _state.EverAppeared = node.GetAttrValue("ever_appeared", _state.EverAppeared);
  TimedEvents::LoadHistory(node, "completed", _state.CompletedEvents, std::string());
  Marathon::Flags_Event_State flags;
  if (const XmlNode state = node.SelectFirstNode("state")) {
    flags.Name = state.GetAttrValue("name", "");
    flags.Participated = state.GetAttrValue("participated", false);
    flags.NoticeShown = state.GetAttrValue("notice", false);
    flags.CityName = state.GetAttrValue("city_name", "");
    flags.Progress = state.GetAttrValue("progress", 0);
    // A state name that does not parse becomes Disabled, and PostLoadCheck then clears the record.
    flags.CurState = ParseEnum<EventState>(state.GetAttrValue("cur_state", "Disabled")).value_or(EventState::Disabled);
    flags.CurLevelId.TryLoad(state, "mar_");
    flags.Timer.Load(state);
  }
  Flags() = std::move(flags);
}

void Controller_Marathon::Save(XmlNode node) {
  node.AddAttrValue("ever_appeared", _state.EverAppeared);
  TimedEvents::SaveHistory(node, "completed", _state.CompletedEvents);
  const XmlNode state = node.AddChild("state");
  state.AddAttrValue("name", Flags().Name);
  state.AddAttrValue("participated", Flags().Participated);
  state.AddAttrValue("notice", Flags().NoticeShown);
  state.AddAttrValue("city_name", Flags().CityName);
  state.AddAttrValue("progress", Flags().Progress);
  state.AddAttrValue("cur_state", EnumName(Flags().CurState));
  // An unset level, told by its empty city name, is left out of the save.
  if (!Flags().CurLevelId.RegionId().CityName().empty()) Flags().CurLevelId.Save(state, "mar_");
  Flags().Timer.Save(state);
}

void Controller_Marathon::PostLoad() {
  // Makes the first Update that has a clock and a config run PostLoadCheck on the loaded record.
  _postInit = false;
  Flags().Timer.PostInit(Flags().Timer.StartTime, Flags().Timer.DeltaTime, false);
  LoadConfig();
  // Keeps the event unlocked for a player who already has one, whatever unlock level the config
  // now asks for.
  if (!_state.EverAppeared && IsEventActive()) _state.EverAppeared = true;
  Helper_Window::AddWindowEvent(MakeRef<Event_Marathon_Choice_Window>());
  Helper_Window::AddWindowEvent(MakeRef<Event_Marathon_End_Window>());
  Helper_Window::AddWindowEvent(MakeRef<Event_Marathon_Fail_Reward_Window>());
  Helper_Window::AddStartWindowEvent(MakeRef<Event_Marathon_Start_Window>());
  Listen(&Controller_Marathon::OnPreLevelEnd);
  Listen(&Controller_Marathon::OnLevelEnd);
  Listen(&Controller_Marathon::OnInstantReplay);
}

void Controller_Marathon::LoadConfig() {
  _config = TimedEvents::LoadConfig<MarathonConfig>(Tag_Cooking_Log::Maraphon, "Loading embedded config fail!",
                                                    &_isConfigOutdated);
}

const MarathonConfig::EventInfo* Controller_Marathon::FindEvent(const std::string& name) const {
  return _config ? TimedEvents::Find(_config->Events, name) : nullptr;
}

const MarathonConfig::EventInfo* Controller_Marathon::CurEventConfig() const {
  return HasCurrentEvent() ? FindEvent(Flags().Name) : nullptr;
}

// FinalReward and ConsolationReward count as active, so the event stays visible until its prize is
// collected. A record whose event has left the config does not.
bool Controller_Marathon::IsEventActive() const {
  if (TimedEvents::IsTimeUnavailable()) return false;
  const EventState state = Flags().CurState;
  return HasCurrentEvent() && state != EventState::Disabled && state != EventState::LoseByTime &&
         FindEvent(Flags().Name);
}

bool Controller_Marathon::IsEventIsNotInFinalState() const { return IsRunningState(Flags().CurState); }

bool Controller_Marathon::IsEventsUnlocked() const {
  return _state.EverAppeared || TimedEvents::IsUnlocked(UnlockLevelId());
}

bool Controller_Marathon::IsLevelCorrect(const LevelId& level) const {
  // The city test keeps an unset level from matching another unset one.
  return HasCurrentEvent() && !Flags().CurLevelId.RegionId().CityName().empty() && level == Flags().CurLevelId;
}

// Gives the index of the last step reached: with steps at 3, 6 and 10, a streak of 7 gives 1 and a
// streak of 2 gives -1, which means that no prize is earned yet.
int Controller_Marathon::CurRewardStep() const {
  const auto* event = CurEventConfig();
  if (!event) return -1;
  int reached = -1;
  for (size_t i = 0; i < event->Steps.size(); ++i) {
    if (event->Steps[i].LevelCount <= Flags().Progress) reached = static_cast<int>(i);
  }
  return reached;
}

int Controller_Marathon::CurEventRewardsCount() const {
  const auto* event = CurEventConfig();
  return event ? static_cast<int>(event->Steps.size()) : 0;
}

int Controller_Marathon::CurMaxLevelCount() const {
  const auto* event = CurEventConfig();
  return event && !event->Steps.empty() ? event->Steps.back().LevelCount : -1;
}

int Controller_Marathon::GetCurEventLevelCountAtStep(int step) const {
  const auto* event = CurEventConfig();
  if (!event || step < 0 || step >= static_cast<int>(event->Steps.size())) return 0;
  return event->Steps[step].LevelCount;
}

// Gives the number of steps, not the last index: three steps give 3, and an unknown event gives
// -1.
int Controller_Marathon::GetMaxStep(const std::string& eventName) const {
  const auto* event = FindEvent(eventName);
  return event ? static_cast<int>(event->Steps.size()) : -1;
}

// Answers -1 where GetCurEventLevelCountAtStep answers 0, and takes the event by name, so it need
// not be the running one.
int Controller_Marathon::GetLevelCountStep(const std::string& eventName, int step) const {
  const auto* event = FindEvent(eventName);
  if (!event || step < 0 || step >= static_cast<int>(event->Steps.size())) return -1;
  return event->Steps[step].LevelCount;
}

int Controller_Marathon::GetReward_Immortality(const std::string& eventName, int step) const {
  const auto* event = FindEvent(eventName);
  if (!event || step < 0 || step >= static_cast<int>(event->Steps.size())) return 0;
  return event->Steps[step].Immortality;
}

std::optional<RewardInfo> Controller_Marathon::GetReward(const std::string& eventName, int step) const {
  const auto* event = FindEvent(eventName);
  if (!event || step < 0 || step >= static_cast<int>(event->Steps.size())) return std::nullopt;
  // A copy, because the card and battle pass controllers add their own parts to it and the shared
  // config must stay as it is. Unlimited lives are not included; GetReward_Immortality gives them
  // apart.
  RewardInfo reward = event->Steps[step].Reward;
  if (const auto& chef = Controller_Chef_Card::Instance())
    chef->InitRewardForEvent(reward, eventName, ChefCard::ScoringEventType::ServeStreak, step);
  if (const auto& pass = Controller_Battle_Pass::Instance())
    pass->CombineWith(reward, BattlePass::ScoringEventType::ServeStreak, step);
  return reward;
}

const MarathonConfig::LoseRewardInfo* Controller_Marathon::GetConsolationReward() const {
  const auto* event = CurEventConfig();
  return event ? &event->LoseRewardInfo : nullptr;
}

DateTime Controller_Marathon::GetCurrentEventStartTime() const {
  const auto* event = IsEventActive() ? CurEventConfig() : nullptr;
  return event ? event->Start : DateTime();
}

DateTime Controller_Marathon::GetCurrentEventEndTime() const {
  const auto* event = IsEventActive() ? CurEventConfig() : nullptr;
  return event ? event->EndTime() : DateTime();
}

namespace {

const MarathonConfig::EventInfo* NearestEvent(const MarathonConfig* config, const MarathonConfig::EventInfo* active) {
  // An active event goes first; otherwise the earliest start still ahead is taken, or null when
  // the config has none.
  if (active || !config) return active;
  const MarathonConfig::EventInfo* nearest = nullptr;
  const DateTime now = TimedEvents::Now();
  for (const auto& event : config->Events) {
    if (event.Start > now && (!nearest || event.Start < nearest->Start)) nearest = &event;
  }
  return nearest;
}

}  // namespace

TimeSpan Controller_Marathon::GetNearestStartTimeSpan() const {
  if (!TimedEvents::IsTimeAvailable()) return {};
  const auto* event = NearestEvent(_config.get(), IsEventActive() ? CurEventConfig() : nullptr);
  return event ? event->Start - TimedEvents::Now() : TimeSpan();
}

TimeSpan Controller_Marathon::GetNearestDuration() const {
  if (!TimedEvents::IsTimeAvailable()) return {};
  const auto* event = NearestEvent(_config.get(), IsEventActive() ? CurEventConfig() : nullptr);
  return event ? event->Duration.Span : TimeSpan();
}

TimeDelta Controller_Marathon::EventTimer() const {
  const TimeDelta left = Flags().Timer.NextTickDelta();
  return left.Span > TimeSpan() ? left : TimeDelta();
}

std::vector<IRewardComponent> Controller_Marathon::GetIRewardCompents(const RewardInfo& reward) {
  // The prize's coins are known, so they show their count.
  return Setup_Event_PrizeRewards::ComponentsOf(reward, 0, {});
}

// The record

void Controller_Marathon::ClearRecord() {
  Flags() = {};
  Owner->Save();
}

void Controller_Marathon::Update() {
  // While the config is outdated, an active event only keeps its clock: the load check and new
  // starts wait for the new config.
  if (_isConfigOutdated && IsEventActive()) {
    // An active event is not held against a config that is still to be replaced.
    if (TimedEvents::IsTimeAvailable() && IsEventActive() && IsRunningState(Flags().CurState)) TimerStep();
    return;
  }
  if (!IsEventsUnlocked()) return;
  if (!_config || _config->Events.empty()) {
    if (!Flags().Name.empty()) ClearRecord();
    return;
  }
  if (!TimedEvents::IsTimeAvailable()) return;
  // Comes after the clock test because the check may have to judge whether the event's time has
  // run out.
  if (!_postInit) PostLoadCheck();
  if (HasCurrentEvent()) {
    TimerStep();
  } else if (const auto* event = TimedEvents::FirstOpen(_config->Events, _state.CompletedEvents)) {
    StartEvent(*event);
  }
}

// Settles once what happened while the game was closed. The order matters: dead records go first,
// then events missing from the config, then prizes already earned, and time is judged last, so a
// finished streak wins over a lapsed timer.
void Controller_Marathon::PostLoadCheck() {
  _postInit = true;
  const EventState state = Flags().CurState;
  if (Flags().Name.empty() || state == EventState::Disabled || state == EventState::LoseByTime ||
      state == EventState::InvalidConfig) {
    return ClearRecord();
  }
  if (_state.CompletedEvents.Contains(Flags().Name)) return EndEvent();
  const auto* event = FindEvent(Flags().Name);
  if (!event) {
    // Set first because EndEvent writes the name of the present state into the history.
    Flags().CurState = EventState::InvalidConfig;
    return EndEvent();
  }
  // A reward chosen, or earned, before the player saw its window is theirs to collect there.
  if (state == EventState::FinalReward || state == EventState::ConsolationReward) return;
  if (!event->Steps.empty() && event->Steps.back().LevelCount > 0 &&
      Flags().Progress >= event->Steps.back().LevelCount) {
    return ChangeState(EventState::FinalReward);
  }
  // Zero means the timer has not run out, and the event simply goes on.
  if (Flags().Timer.CheckAndRewind() == 0) return;
  const int minimum = event->LoseRewardInfo.MinLevel;
  // With a minimum of 3, a streak of 4 earns the consolation and one of 2 ends the event as lost.
  // A minimum of 0 means there is no consolation.
  if (minimum > 0 && Flags().Progress >= minimum) return ChangeState(EventState::ConsolationReward);
  ChangeState(EventState::LoseByTime);
  EndEvent();
}

void Controller_Marathon::TimerStep() {
  if (Flags().Timer.CheckAndRewind() > 0) TimeOver();
  // Still true after TimeOver when a prize is waiting, so listeners keep getting the timer then.
  if (IsEventActive()) EventManager::Fire(Marathon_TimerChange{IsTimerAvailable(), EventTimer()});
}

// Only the last step or the consolation is paid here: a middle step whose choice was still open
// when time ran out is not granted.
void Controller_Marathon::TimeOver() {
  if (!IsRunningState(Flags().CurState) || Flags().Name.empty()) return;
  const auto* event = CurEventConfig();
  // Without steps the comparison would read -1 >= -1 and pass, so the test for an empty list is
  // needed.
  if (event && CurRewardStep() >= static_cast<int>(event->Steps.size()) - 1 && !event->Steps.empty()) {
    return ChangeState(EventState::FinalReward);
  }
  if (event && event->LoseRewardInfo.MinLevel > 0 && Flags().Progress >= event->LoseRewardInfo.MinLevel) {
    return ChangeState(EventState::ConsolationReward);
  }
  ChangeState(EventState::LoseByTime);
  EndEvent();
}

void Controller_Marathon::StartEvent(const MarathonConfig::EventInfo& event) {
  Flags() = {};
  _state.EverAppeared = true;
  Flags().Name = event.Name;
  Flags().Timer = OffTimer(event.Start, event.Duration);
  // Gives ChooseLevel a city to fall back on when the furthest unlocked one is empty or not valid.
  if (const auto& progress = Controller_Progress::Instance()) Flags().CityName = progress->GetLastCityName();
  Owner->Save();
  ChooseLevel();
  ChangeState(EventState::Active);
  Owner->Save();
  EventManager::Fire(Marathon_EventActiveChange{});
}

void Controller_Marathon::SetNewMarathon() {
  if (!_config || !TimedEvents::IsTimeAvailable()) return;
  ClearRecord();
  if (const auto* event = TimedEvents::FirstOpen(_config->Events, _state.CompletedEvents)) return StartEvent(*event);
  // The config shared with the loader stays as it came; this run's copy holds the moved starts.
  auto config = std::make_shared<MarathonConfig>(*_config);
  const DateTime now = TimedEvents::Now();
  const MarathonConfig::EventInfo* last = nullptr;
  for (MarathonConfig::EventInfo& event : config->Events) {
    // An event inside its dates was already passed over by FirstOpen, so only the others are moved
    // to now and taken out of the history. The last of them is the one that starts.
    if (event.IsActiveAt(now)) continue;
    event.Start = now;
    _state.CompletedEvents.Remove(event.Name);
    last = &event;
  }
  _config = std::move(config);
  // The pointer stays good: moving the shared pointer hands over the config without moving its
  // events.
  if (last) StartEvent(*last);
}

void Controller_Marathon::ChooseLevel() {
  const auto& progress = Controller_Progress::Instance();
  const auto& cities = Controller_City::Instance();
  if (progress && cities) {
    const std::string& city = progress->UnlockedMaxCityName();
    // The event follows the player into a city newly reached.
    if (!city.empty() && cities->IsCityValid(city) && city != Flags().CityName) Flags().CityName = city;
  }
  const LevelId level = Helper_Level::FindMarathonLevel(Flags().CityName);
  // An empty city marks a failed search; the former level then stays in place.
  if (level.RegionId().CityName().empty()) {
    Log::TraceError(Tag_Cooking_Log::Maraphon, "Controller_Marathon: Level is incorrect");
    return;
  }
  Flags().CurLevelId = level;
  _lastMarathonLevel = level;
  Owner->Save();
}

// With steps at 3, 6 and 10, one win from 2 gives 3 and offers the choice, the next gives 4 and
// returns to Active, and 10 gives the final prize. A middle step has to be hit exactly, so a count
// above 1 can jump over its choice.
void Controller_Marathon::AddProgress(int count) {
  if (!IsEventActive() || !IsRunningState(Flags().CurState)) return;
  Flags().Progress += count;
  ApplyEventAppear();
  const auto* event = CurEventConfig();
  EventState next = EventState::Active;
  // The last step is tested first, as the search below would match it too and offer a choice with
  // nothing left to play for.
  if (event && !event->Steps.empty() && event->Steps.back().LevelCount >= 1 &&
      Flags().Progress >= event->Steps.back().LevelCount) {
    next = EventState::FinalReward;
  } else if (event &&
             std::ranges::any_of(event->Steps, [&](const auto& step) { return step.LevelCount == Flags().Progress; })) {
    next = EventState::StepChoose;
  }
  ChangeState(next);
  Owner->Save();
}

void Controller_Marathon::ChangeState(EventState state) {
  if (Flags().CurState == state) return;
  Flags().CurState = state;
  EventManager::Fire(Marathon_EventChange{});
  Owner->Save();
}

void Controller_Marathon::EndEvent() {
  if (Flags().Name.empty()) {
    Log::TraceError(Tag_Cooking_Log::Maraphon, "Controller_Marathon: Trying to end an invalid event");
  } else {
    // Files the state the event ended in, so this has to come before the change to Disabled.
    _state.CompletedEvents[Flags().Name] = EnumName(Flags().CurState);
  }
  ChangeState(EventState::Disabled);
  // Cleared after the state message and before the activity message, whose listeners then find no
  // event.
  Flags() = {};
  Owner->Save();
  EventManager::Fire(Marathon_EventActiveChange{});
}

// The player's part

void Controller_Marathon::ApplyNoticeAppear() {
  if (!HasCurrentEvent()) return;
  Flags().NoticeShown = true;
  Owner->Save();
}

void Controller_Marathon::ApplyStreakBreakAppear() {
  // Any other state is kept, so a late call cannot undo a prize or a choice.
  if (Flags().CurState == EventState::StreakBreak) ChangeState(EventState::Active);
}

void Controller_Marathon::ApplyEventAppear() {
  if (!IsEventActive()) return;
  Flags().Participated = true;
  Owner->Save();
  EventManager::Fire(Marathon_EventChange{});
}

void Controller_Marathon::DoRewardChoice(bool take) {
  if (Flags().CurState != EventState::StepChoose) return;
  // Taking the prize pays the step reached; going on puts it at risk, since a lost level sets the
  // streak to 0.
  ChangeState(take ? EventState::FinalReward : EventState::Active);
}

void Controller_Marathon::Grant(RewardInfo reward, bool win) {
  if (reward.Price.Gold > 0) {
    const auto& progress = Controller_Progress::Instance();
    std::string city = progress ? progress->CurrentCityName() : std::string();
    if (city.empty()) city = Flags().CityName;
    // Only the coins' city changes: the rest of the reward is shown and granted as configured.
    reward.Price = reward.Price.ReplaceCity(city);
  }
  const auto components = GetIRewardCompents(reward);
  // The 0 is for lives given apart from the reward: the callers have already put them among the
  // boosters, and a figure here would grant them twice.
  if (const auto& progress = Controller_Progress::Instance()) progress->ApplyReward(reward, 0, RewardSource);
  if (const auto& statistics = Controller_Statistics::Instance()) {
    if (reward.Price.Real > 0) statistics->MarathonReal(Flags().Name, win, reward.Price.Real);
    for (const RewardBoosterInfo& booster : reward.Boosters) {
      statistics->MarathonBooster(Flags().Name, win, booster.BoosterName(), booster.Value);
    }
  }
  // On a town's map there are no lobby views: the streak's own window has shown the prize there.
  if (const Ref<UIViewController> views = UIViewController::Instance()) {
    views->HideAll();
    UIViewController::ShowView(ViewDB::CookReward, components);
  }
}

void Controller_Marathon::CompleteEventWithReward() {
  const EventState state = Flags().CurState;
  if (state != EventState::StepChoose && state != EventState::FinalReward) return;
  const int step = CurRewardStep();
  // The reached step is worked out anew from the present config, so if its first threshold now
  // lies above the streak, the event ends without a prize.
  if (step < 0) return EndEvent();
  std::optional<RewardInfo> reward = GetReward(Flags().Name, step);
  const int minutes = GetReward_Immortality(Flags().Name, step);
  if (!reward && minutes <= 0) return EndEvent();
  RewardInfo granted = reward.value_or(RewardInfo());
  AddImmortality(granted, minutes);
  const std::string name = Flags().Name;
  // The prize, what it brings the other events and the streak's end reach the disk in one write.
  Group_Claim claim(Owner);
  Grant(granted, true);
  EventManager::Fire(ChefCardEventStepCompleteReward{name, step, ChefCard::ScoringEventType::ServeStreak});
  EventManager::Fire(ChestsTicketEventCompleteReward{step, Chests::ScoringEventType::ServeStreak, granted});
  EventManager::Fire(BattlePassEventCompleteReward{step, BattlePass::ScoringEventType::ServeStreak, granted});
  EndEvent();
}

void Controller_Marathon::CompleteEventWithConsolationReward() {
  if (!HasCurrentEvent()) return;
  Group_Claim claim(Owner);
  if (const auto* consolation = GetConsolationReward(); consolation && !consolation->IsEmpty()) {
    RewardInfo reward = consolation->Reward;
    AddImmortality(reward, consolation->Immortality);
    Grant(reward, false);
  }
  // Reached without a consolation too, so the event is closed even when there is nothing to pay.
  EndEvent();
}

void Controller_Marathon::JumpRegionalLevel() const { RegionalView::JumpTo(Flags().CityName); }

// Levels

void Controller_Marathon::OnPreLevelEnd(const Pre_Level_End& e) {
  if (!IsEventActive() || !e.LevelId.IsNormalLevel() || e.LevelId != Flags().CurLevelId) return;
  if (e.Win) {
    // A break answered by winning the replayed level at once is not shown.
    if (std::exchange(_isReplay, false) && Flags().CurState == EventState::StreakBreak) ChangeState(EventState::Active);
    AddProgress(1);
  } else if (Flags().Progress > 0) {
    // A loss at streak 0 changes nothing, as there is no streak to break.
    Flags().Progress = 0;
    ChangeState(EventState::StreakBreak);
  }
}

void Controller_Marathon::OnLevelEnd(const Level_End& e) {
  if (IsEventActive() && e.Win && e.LevelId == Flags().CurLevelId) ChooseLevel();
}

void Controller_Marathon::OnInstantReplay(const Replay_InstantReplay& e) {
  if (!HasCurrentEvent() || e.Level != _lastMarathonLevel) return;
  _isReplay = true;
  // Aims the event at the replayed level again, so its result counts for the streak.
  Flags().CurLevelId = e.Level;
}
