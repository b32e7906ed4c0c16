/*
 * Runs a calendar of daily gifts, with one record at a time in `Info()`: the novice box first,
 * then the regular calendars of the config. `Update` starts and ends records by the clock, while
 * `CurrentEventDay` moves the day forward when it is asked for. A claim passes through `_pending`:
 * `SetDayReward` or `AddRewards` fills it, and `ApplyCombineReward` sums it, marks the day and
 * pays. `_state.NoviceCollectionBox` steers most queries: 0 before the novice box, 1 once it has
 * started, 2 once it is over. Days are indexes from 0 here, but the config's gift rows are looked
 * up from 1.
 */
#include "cooking/state/live_ops/controller_advent_calendar.h"

#include <algorithm>
#include "cooking/state/messaging/controller_statistics.h"

#include "base/format.h"
#include "base/singleton.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/features.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/extra_maps/controller_diner.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/live_ops/controller_chests.h"
#include "cooking/state/live_ops/timed_events.h"
#include "cooking/ui/rewards/reward_components.h"
#include "events/balance_events.h"
#include "events/chests_events.h"
#include "events/login_reward_events.h"
#include "framework/log/log.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

REGISTER_STATE_CONTROLLER(Controller_Advent_Calendar);

namespace {

// A type of its own, so that `Global` can hold this flag apart from other bools.
struct OldPlayer {
  bool Value = false;
};

constexpr TimeSpan Day = TimeSpan(TimeSpan::TicksPerDay);

// The midnight after the current date: at 15:00 on the 3rd it gives 00:00 on the 4th.
DateTime NextMidnight() { return TimedEvents::Now().Date() + Day; }

}  // namespace

// Handed out by reference so that it can be set from outside. `Save` does not write it, and
// `CatchUpOldPlayer` clears it as it reads it.
bool& Controller_Advent_Calendar::IsOldPlayer() { return Global<OldPlayer>().Value; }

void Controller_Advent_Calendar::Load(XmlNode node) {
  // Filled apart and moved in whole, so a save without the node leaves a blank record rather than
  // parts of the one before.
  AdventCalendar::Info_Event_Progress info;
  if (const XmlNode progress = node.SelectFirstNode("event_progress_info")) {
    info.Name = progress.GetAttrValue("name", "");
    info.Start = progress.GetAttrValue("start", DateTime());
    info.Duration = progress.GetAttrValue("duration", TimeDelta());
    info.LastPlayingDay = progress.GetAttrValue("playing_day", DateTime());
    info.CurrentDay = progress.GetAttrValue("current_day", 0);
    // The position of a child is its day, so the order must hold; `Save` writes the unclaimed days
    // too, as 0.
    for (const XmlNode day : progress.Children("claimed_reward_days"))
      info.ClaimedRewardDays.push_back(day.GetAttrValue("value", 0));
    info.Timer.Load(progress);
  }
  Info() = std::move(info);
  TimedEvents::LoadHistory(node, "completed_events", _state.CompletedEvents, false);
  // A save without the attribute counts as having shown the window, so no end window is due for
  // it.
  _state.EndWindowShown = node.GetAttrValue("end_window_shown", true);
  _state.NoviceCollectionBox = node.GetAttrValue("novice_collection_box", 0);
}

void Controller_Advent_Calendar::Save(XmlNode node) {
  const XmlNode progress = node.AddChild("event_progress_info");
  progress.AddAttrValue("name", Info().Name);
  progress.AddAttrValue("start", Info().Start);
  progress.AddAttrValue("duration", Info().Duration);
  progress.AddAttrValue("playing_day", Info().LastPlayingDay);
  progress.AddAttrValue("current_day", Info().CurrentDay);
  for (const int claimed : Info().ClaimedRewardDays)
    progress.AddChild("claimed_reward_days").AddAttrValue("value", claimed);
  Info().Timer.Save(progress);
  TimedEvents::SaveHistory(node, "completed_events", _state.CompletedEvents);
  node.AddAttrValue("end_window_shown", _state.EndWindowShown);
  node.AddAttrValue("novice_collection_box", _state.NoviceCollectionBox);
}

void Controller_Advent_Calendar::PostLoad() {
  // The configs are refreshed on the way into a kitchen; a player who stays in the lobby meets the calendar too.
  TryRefreshConfig();
  // Uses the start and length that `Load` has read into the timer, so it must come after it.
  if (HasRecord()) Info().Timer.PostInit(Info().Timer.StartTime, Info().Timer.DeltaTime, false);
}

void Controller_Advent_Calendar::TryRefreshConfig() {
  if (Features::AdventCalendar())
    _config = TimedEvents::LoadConfig<AdventCalendarConfig>(Tag_Cooking_Log::AdventCalendar);
  // Makes the next `Update` that passes its gates run the catch-up and the start attempt again,
  // even when the feature is off and the old config stays.
  _init = false;
}

// Queries

bool Controller_Advent_Calendar::IsTimeAvailable() const { return TimedEvents::IsTimeAvailable(); }

bool Controller_Advent_Calendar::IsEventUnlocked() const {
  return TimedEvents::IsUnlocked(_config ? _config->Common.UnlockLevel : LevelId::Empty());
}

const AdventCalendarConfig::EventInfo* Controller_Advent_Calendar::FindNoviceEventInfo() const {
  return _config ? TimedEvents::Find(_config->Events, NoviceName) : nullptr;
}

// Goes by the record's name as well as the count: with a count of 0 or 1 but no novice record,
// this is false.
bool Controller_Advent_Calendar::IsNoviceCollectionBox() const {
  return Features::AdventCalendar() && IsTimeAvailable() && IsEventUnlocked() && FindNoviceEventInfo() && HasRecord() &&
         _state.NoviceCollectionBox <= 1 && Info().Name == NoviceName;
}

const AdventCalendarConfig::EventInfo* Controller_Advent_Calendar::FindAvailableEventInfo() const {
  if (IsNoviceCollectionBox()) return FindNoviceEventInfo();
  return _config ? TimedEvents::FirstOpen(_config->Events, _state.CompletedEvents) : nullptr;
}

bool Controller_Advent_Calendar::IsEventActive() const {
  if (!Features::AdventCalendar() || !IsTimeAvailable() || !IsEventUnlocked()) return false;
  // Until the novice box is over, a regular calendar does not count as active, even if one is
  // open.
  if (_state.NoviceCollectionBox < 2) return IsNoviceCollectionBox();
  return _config && HasRecord() && FindAvailableEventInfo();
}

const AdventCalendarConfig::EventInfo* Controller_Advent_Calendar::FindCurrentEventInfo() const {
  if (!IsEventActive()) return nullptr;
  if (IsNoviceCollectionBox()) return FindNoviceEventInfo();
  // `_config` is not null here: past the novice case, `IsEventActive` has already checked it. The
  // result is null if the config no longer lists the recorded name.
  return TimedEvents::Find(_config->Events, Info().Name);
}

const AdventCalendarConfig::EventInfo* Controller_Advent_Calendar::FindCompletedEventInfo(
    const std::string& name) const {
  return _config && _state.CompletedEvents.Contains(name) ? TimedEvents::Find(_config->Events, name) : nullptr;
}

const AdventCalendarConfig::EventInfo* Controller_Advent_Calendar::CurrentEventConfig() const {
  if (const auto* current = FindCurrentEventInfo()) return current;
  // A calendar that has just ended still names its gifts.
  return FindCompletedEventInfo(Info().Name);
}

// Cuts to whole days: 36 hours give 1. `StartRecord` sizes the claimed list with it and the checks
// take their bounds from it, so they must keep to the same rounding.
int Controller_Advent_Calendar::DaysOf(TimeDelta duration) {
  return static_cast<int>(static_cast<float>(duration.Span.TotalHours()) / 24.f);
}

int Controller_Advent_Calendar::DaysCount() const {
  const auto* event = FindCurrentEventInfo();
  return event ? DaysOf(event->Duration) : 0;
}

// Not a plain query: it may open the next day, and then saves. `LastPlayingDay` holds the moment
// from which the next day may open, not a past visit; while it is unset, before the first claim,
// the day is 0. Say day 0 is claimed at 15:00 on the 3rd: the gate is 00:00 on the 4th. A first
// call at 09:00 on the 4th opens day 1 and moves the gate to 09:00 on the 5th.
int Controller_Advent_Calendar::CurrentEventDay() {
  if (!FindCurrentEventInfo() || !IsTimeAvailable() || !HasRecord() || Info().LastPlayingDay == DateTime()) return 0;
  const DateTime now = TimedEvents::Now();
  if (now < Info().LastPlayingDay) return Info().CurrentDay;
  // An unclaimed day stays today; the next opens a day after this first look past the gate.
  if (Info().IsClaimed(Info().CurrentDay)) ++Info().CurrentDay;
  Info().LastPlayingDay = now + Day;
  Owner->Save();
  return Info().CurrentDay;
}

bool Controller_Advent_Calendar::IsAvailableRewards() {
  if (!IsTimeAvailable() || !HasRecord() || !FindCurrentEventInfo()) return false;
  const int today = CurrentEventDay();
  // The bound matters after the last claim: in a calendar of 3 days, claiming day 2 lets the day
  // move on to 3, which has no gift.
  return today < DaysCount() && !Info().IsClaimed(today);
}

bool Controller_Advent_Calendar::CheckDayReward(int day) {
  if (!IsEventActive() || !FindCurrentEventInfo() || day < 0 || day >= DaysCount() || !HasRecord()) return false;
  return day == CurrentEventDay() && !Info().IsClaimed(day);
}

bool Controller_Advent_Calendar::CheckSkippedReward(int day) {
  const auto* event = FindAvailableEventInfo();
  if (!event || day < 0 || day >= DaysOf(event->Duration)) return false;
  return day != CurrentEventDay() && !Info().IsClaimed(day);
}

bool Controller_Advent_Calendar::IsEventLastDay() const {
  // Judged by the time left, not by the day index, so a player who has missed days reaches it with
  // gifts unclaimed. Exactly 24 hours left is not yet the last day.
  return HasRecord() && IsTimeAvailable() && (Info().End() - TimedEvents::Now()).TotalHours() < 24;
}

TimeDelta Controller_Advent_Calendar::NextGiftTimer() const {
  if (!HasRecord() || !FindCurrentEventInfo() || !IsTimeAvailable()) return {};
  const TimeSpan left = Info().LastPlayingDay - TimedEvents::Now();
  // The fraction of a second is dropped: 90.7 seconds left show as 90.
  return TimeDelta::FromSpan(TimeSpan::FromSeconds(static_cast<double>(static_cast<int64_t>(left.TotalSeconds()))));
}

TimeDelta Controller_Advent_Calendar::EventTimer() const {
  if (!IsEventActive()) return {};
  const TimeDelta left = Info().Timer.NextTickDelta();
  return left.Span > TimeSpan() ? left : TimeDelta();
}

// Looks up the recorded name without asking whether the calendar is active, so the decorations
// outlast its end until the record is replaced.
std::string Controller_Advent_Calendar::CurrentDecorations() const {
  if (!_config) return {};
  const auto* event = TimedEvents::Find(_config->Events, Info().Name);
  return event ? event->Decorations : std::string();
}

void Controller_Advent_Calendar::SetCanEndWindowShow(bool value) {
  // The stored flag is the opposite of the argument: allowing the window means it has not been
  // shown.
  _state.EndWindowShown = !value;
  Owner->Save();
}

namespace {

/// The city whose coins a gift pays: that of the event map the player is on, else the campaign's.
std::string GiftCityName() {
  const auto& renovation = Controller_Extra_Content_Event::Instance();
  if (renovation && renovation->IsMapActive()) return renovation->CurCityName();
  const auto& diner = Controller_Diner::Instance();
  if (diner && diner->IsMapActive()) return diner->CurRegionId().CityName();
  const auto& progress = Controller_Progress::Instance();
  return progress ? progress->CurrentCityName() : std::string();
}

}  // namespace

// `dayNumber` counts from 1, so callers pass the day index plus one: index 0 finds the row whose
// `Count` is 1. With no calendar to name the gifts, or no such row, the reward is empty.
RewardInfo Controller_Advent_Calendar::GetFixedReward(int dayNumber) const {
  const auto* event = CurrentEventConfig();
  if (!event) return {};
  const auto day = std::ranges::find(event->Rewards.Days, dayNumber, &AdventCalendarConfig::FixedRewardsInfo::Count);
  if (day == event->Rewards.Days.end()) return {};
  // Built field by field: whatever else the configured reward holds does not reach the gift.
  RewardInfo gift;
  // Gold, spoons, event points and build points, all of the town the player is in; the pass's points are not a
  // calendar's to give.
  gift.Price = day->Reward.Price.ReplaceCity(GiftCityName());
  gift.Price.BuildPoints = day->Reward.Price.BuildPoints;
  gift.Price.BattlePassPoints = 0;
  gift.Boosters = day->Reward.Boosters;
  gift.Reward_Chef_Cards = day->Reward.Reward_Chef_Cards;
  gift.ChestsTickets = day->Reward.ChestsTickets;
  return gift;
}

// The frame

void Controller_Advent_Calendar::Update() {
  if (!_config || !IsTimeAvailable() || !IsEventUnlocked()) return;
  // True once after each `TryRefreshConfig`. The catch-up must go first, because `TryStartEvent`
  // blanks the record it pays from.
  if (!std::exchange(_init, true)) {
    CatchUpOldPlayer();
    if (!IsEventActive()) TryStartEvent();
  }
  if (!HasRecord()) return;
  if (TimedEvents::Now() >= Info().End()) {
    // One that ended with its last gift keeps its win.
    if (!_state.CompletedEvents.Contains(Info().Name)) EndCurrentEvent(false);
    // Replaces the ended record in the same frame; if no calendar is open, the record stays blank.
    TryStartEvent();
  }
  if (IsEventActive()) EventManager::Fire(AdventCalendar_TimerChanged{EventTimer()});
}

// Leaves `LastPlayingDay` and `CurrentDay` alone, so the record must be blank beforehand, or the
// new calendar would begin on the old one's day.
void Controller_Advent_Calendar::StartRecord(const std::string& name, DateTime start, TimeDelta duration) {
  Info().Name = name;
  Info().Start = start;
  Info().Duration = duration;
  // One mark a day, 0 for unclaimed and 1 for claimed: a duration of 7 days gives seven zeros.
  Info().ClaimedRewardDays.assign(DaysOf(duration), 0);
  Info().Timer = OffTimer(start, duration);
}

void Controller_Advent_Calendar::TryStartEvent() {
  Info() = {};
  if (_state.NoviceCollectionBox < 2) {
    const auto* novice = FindNoviceEventInfo();
    // Without a novice entry nothing starts: regular calendars wait until the count is 2.
    if (!novice) return;
    const DateTime now = TimedEvents::Now();
    // Starts at the top of the current hour: a box begun at 14:37 counts from 14:00.
    StartRecord(NoviceName, now.Date() + TimeSpan::FromHours(now.Hour()), novice->Duration);
    _state.NoviceCollectionBox = 1;
  } else if (const auto* event = TimedEvents::FirstOpen(_config->Events, _state.CompletedEvents)) {
    // Keeps the configured start, so a player who arrives late has the full list of days but less
    // time to claim them.
    StartRecord(event->Name, event->Start, event->Duration);
  }
  Owner->Save();
}

// Files the result under the calendar's name but keeps the record, since `CurrentEventConfig` and
// `CurrentDecorations` still read its name. `TryStartEvent` is what clears it.
void Controller_Advent_Calendar::EndCurrentEvent(bool win) {
  if (!HasRecord() || !_config) {
    Log::TraceError(Tag_Cooking_Log::AdventCalendar, "Trying to end an invalid event");
    return;
  }
  if (Info().Name == NoviceName && _state.NoviceCollectionBox <= 1) {
    _state.NoviceCollectionBox = 2;
    // The regular calendar of these days is the novice box's: it does not run on after it.
    if (const auto* regular = TimedEvents::FirstOpen(_config->Events, _state.CompletedEvents);
        regular && regular->Name != NoviceName) {
      _state.CompletedEvents[regular->Name] = win;
    }
  }
  _state.CompletedEvents[Info().Name] = win;
  Owner->Save();
  EventManager::Fire(AdventCalendar_EndEvent{win});
}

// Claims

void Controller_Advent_Calendar::SetDayReward(int day) {
  if (!CheckDayReward(day)) return;
  _pending = {GetFixedReward(day + 1)};
  if (const auto& statistics = Controller_Statistics::Instance()) {
    statistics->AdventCalendarRewardProgression(day, _pending.front());
  }
}

// No value means that nothing is due today. An empty `_pending` still gives a value, with at most
// the default tickets in it.
std::optional<RewardInfo> Controller_Advent_Calendar::CombineAvailableRewards() {
  if (!IsAvailableRewards()) return std::nullopt;
  RewardInfo sum;
  for (const RewardInfo& reward : _pending) sum = sum + reward;
  if (const auto& chests = Controller_Chests::Instance())
    chests->CombineWithDefaultTickets(sum, Chests::ScoringEventType::AdventCalendar, -1, false);
  return sum;
}

void Controller_Advent_Calendar::Grant(const RewardInfo& reward, const std::string& source) {
  if (const auto& progress = Controller_Progress::Instance()) progress->ApplyReward(reward, 0, source);
  if (const auto& statistics = Controller_Statistics::Instance()) statistics->AdventCalendarReward(reward);
  if (const auto& immortality = Controller_Immortality::Instance()) immortality->ApplyReward_Immortality();
}

// Kept apart from `Grant` so that callers can announce the gift after the grouped write has
// closed.
void Controller_Advent_Calendar::ShowGranted(const RewardInfo& reward) {
  EventManager::Fire(UpdateUI_Balance{});
  EventManager::Fire(ChestsTicketEventCompleteReward{-1, Chests::ScoringEventType::AdventCalendar, reward});
}

void Controller_Advent_Calendar::ApplyCombineReward(int day) {
  // The sum must be taken before the day is marked: once today is claimed,
  // `CombineAvailableRewards` gives no value.
  if (const std::optional<RewardInfo> reward = CombineAvailableRewards()) {
    const bool lastDay = IsEventLastDay();
    {
      // The day is marked in the same write as its gift, or a kill between the two would pay it twice.
      Group_Claim claim(Owner);
      if (day >= 0 && day < std::ssize(Info().ClaimedRewardDays)) Info().ClaimedRewardDays[day] = 1;
      // Sets the gate on the first claim, so day 1 opens at midnight however late day 0 was taken.
      // Later gates are set by `CurrentEventDay`.
      if (Info().LastPlayingDay == DateTime()) Info().LastPlayingDay = NextMidnight();
      _pending.clear();
      Grant(*reward, Format("CollectBox_{0}", day));
      // The last gift ends the calendar as won, in the same write.
      if (lastDay) EndCurrentEvent(true);
    }
    ShowGranted(*reward);
    // The decorated calendars have lessons of their own; ours have none.
    if (lastDay) UIViewController::HideView(ViewDB::CollectBox);
  }
  // Also fires when nothing was due and nothing was pending. If gifts are pending but could not be
  // claimed, they stay in the list and no event goes out.
  if (_pending.empty()) EventManager::Fire(AdventCalendar_RewardApplied{});
}

// The most days that can still end up claimed: with 3 claimed and 2.6 days left it gives 3 + 2 =
// 5. The floor of 0 keeps an overrun calendar from lowering the count, and -1 stands for no active
// calendar.
int Controller_Advent_Calendar::GetLastValidDays() const {
  if (!IsEventActive() || !HasRecord()) return -1;
  const int claimed = static_cast<int>(std::ranges::count(Info().ClaimedRewardDays, 1));
  const double left = (Info().End() - TimedEvents::Now()).TotalDays();
  return claimed + std::max(static_cast<int>(left), 0);
}

// The first unclaimed gift, whether or not its day has come; empty once all are claimed.
RewardInfo Controller_Advent_Calendar::GetReward() const {
  for (int day = 0; day < std::ssize(Info().ClaimedRewardDays); ++day)
    if (!Info().IsClaimed(day)) return GetFixedReward(day + 1);
  return RewardInfo();
}

// Adds to the pending gifts without checking the day, unlike `SetDayReward`.
void Controller_Advent_Calendar::AddRewards(int day) { _pending.push_back(GetFixedReward(day + 1)); }

void Controller_Advent_Calendar::OnTimeOver() {
  EndCurrentEvent(false);
  TryStartEvent();
}

void Controller_Advent_Calendar::CheckNewReward() {
  // Asking can itself open the new day, and so save, through `CurrentEventDay`.
  if (IsEventActive() && CurrentEventDay() < DaysCount() && IsAvailableRewards())
    EventManager::Fire(AdventCalendar_HasAvailableReward{});
}

void Controller_Advent_Calendar::CatchUpOldPlayer() {
  // The flag is used up by the first call, even if the checks below then find nothing to pay.
  if (!std::exchange(IsOldPlayer(), false)) return;
  const DateTime now = TimedEvents::Now();
  if (!HasRecord() || Info().Start == DateTime() || now >= Info().End()) return;
  // Granted now rather than at the popup, so that closing the game first loses nothing, and in one write with
  // the days' marks.
  Group_Claim claim(Owner);
  _state.NoviceCollectionBox = 2;
  // Whole days since the start: begun Monday at 14:00, by Thursday at 10:00 it is 2, so the loop
  // visits days 0, 1 and 2 and skips those already claimed.
  const int elapsed = (now - Info().Start).Days();
  for (int day = 0; day <= elapsed && day < std::ssize(Info().ClaimedRewardDays); ++day) {
    if (Info().IsClaimed(day)) continue;
    const RewardInfo gift = GetFixedReward(day + 1);
    Info().ClaimedRewardDays[day] = 1;
    Grant(gift, "0.5.0Box Diff Version");
    _oldPlayerRewards.push_back(gift);
  }
  SetCanEndWindowShow(!_oldPlayerRewards.empty());
  Info().LastPlayingDay = NextMidnight();
  Info().CurrentDay = elapsed;
  // Files the box as not won directly rather than through `EndCurrentEvent`, so no end event is
  // fired and an open regular calendar is not closed along with it.
  _state.CompletedEvents[NoviceName] = false;
  // Closes the grouped write here, ahead of the end of the scope, so that the events below go out
  // after it.
  claim.Close();
  for (const RewardInfo& gift : _oldPlayerRewards) ShowGranted(gift);
}

// Display only: the gifts were paid in `CatchUpOldPlayer`. The list is emptied as it is read, so a
// second call shows nothing.
void Controller_Advent_Calendar::SetOldPlayerBox() {
  if (_oldPlayerRewards.empty()) return;
  std::vector<IRewardComponent> components;
  for (const RewardInfo& reward : std::exchange(_oldPlayerRewards, {})) {
    for (IRewardComponent& component : reward.GetIRewardComponents()) components.push_back(std::move(component));
  }
  UIViewController::ShowView(ViewDB::CookReward, components);
}
