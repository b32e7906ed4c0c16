/*
 * Turns the game's progress, timers and live events into local reminders posted through
 * _notifsCtrl. Losing focus posts the whole set; regaining it handles what was received and
 * withdraws the rest, so the set is rebuilt from current state at each exit. The Schedule methods
 * for each feature withdraw their own ids, check the player's switch and the feature's controller,
 * then work out spans from now. Those spans pass through ScheduleAfter or ScheduleTimed into
 * ScheduleNotificationWithSleepZone, which moves them out of the quiet hours. Level events feed
 * the daily counters that decide on the next-day reminders.
 */
#include "cooking/state/messaging/controller_notifications.h"

#include "base/math.h"
#include "base/random.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/campaign/controller_factory.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/config/extra_content_event_config.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/economy/controller_daily_rewards.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/extra_maps/controller_diner.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/extra_maps/controller_extra_map.h"
#include "cooking/state/extra_maps/controller_food_court.h"
#include "cooking/state/extra_maps/controller_large_ft.h"
#include "cooking/state/extra_maps/event_map_common.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/flow/controller_navigation.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/live_ops/controller_charity_event.h"
#include "cooking/state/live_ops/controller_chef_card.h"
#include "cooking/state/live_ops/controller_marathon.h"
#include "cooking/state/live_ops/controller_task.h"
#include "cooking/state/messaging/notification.h"
#include "cooking/state/messaging/notifications_ctrl.h"
#include "cooking/state/model/nav_action.h"
#include "cooking/state/social/controller_clans.h"
#include "cooking/state/social/controller_clans_tournaments.h"
#include "cooking/state/social/controller_tournament.h"
#include "cooking/ui/windows/controller_window.h"
#include "events/level_events.h"
#include "events/window_events.h"
#include "framework/log/log.h"
#include "framework/results.h"

REGISTER_STATE_CONTROLLER(Controller_Notifications);

using namespace NotificationsImpl;

namespace {

// The come-back reminders, by days away. The longer ones are still withdrawn, as older versions posted them.
constexpr int ReturnDays[] = {1, 3, 7, 14};
// Must contain every entry of ReturnDays: the days are part of the id, so a length posted but not
// listed here would stay scheduled when ScheduleReturnToGame withdraws the old ones.
constexpr int WithdrawnReturnDays[] = {1, 3, 7, 14, 30, 60, 90};
// A good day's play earns a nudge for the next one.
constexpr int WinsForNextDayReminder = 5;

// Where a tapped reminder leads unless its caller picks another place: the city the player last
// finished in, or an empty action while there is no progress controller.
NavAction DefaultAction() {
  const auto& progress = Controller_Progress::Instance();
  return progress ? NavAction::ToCity(progress->LastFinishCityName()) : NavAction::Empty();
}

}  // namespace

Controller_Notifications::Controller_Notifications(Ref<IGameState> owner)
    : Controller_State(std::move(owner)), _notifsCtrl(std::make_unique<Ctrl_Local_Notifications>()) {}

Controller_Notifications::~Controller_Notifications() = default;

void Controller_Notifications::Init() {
  Listen(&Controller_Notifications::OnLevelEnd);
  Listen(&Controller_Notifications::OnLevelWin);
  Listen(&Controller_Notifications::OnWindowShow);
}

// Attributes that are absent leave the current value alone, and a type entry without a value
// counts as switched on. A name that does not parse is kept as it was read, so the next Save
// writes it back instead of losing it.
void Controller_Notifications::Load(XmlNode node) {
  for (const XmlNode type : node.SelectNodes("type")) {
    std::string name = type.GetAttrValue("name", "");
    // Older saves may spell a group as its document text; keep every entry under the member name.
    if (const auto parsed = EnumFactory<CommonNotificationType>::TryParse(name, true)) name = EnumName(*parsed);
    _state.Types[name] = type.GetAttrValue("value", true);
  }
  _state.ResetDate = node.GetAttrValue("reset_date", _state.ResetDate);
  _state.LastDayGames = node.GetAttrValue("last_day_games", _state.LastDayGames);
  _state.LastDayWins = node.GetAttrValue("last_day_wins", _state.LastDayWins);
}

void Controller_Notifications::Save(XmlNode node) {
  for (const auto& [name, value] : _state.Types) {
    const XmlNode type = node.AddChild("type");
    type.AddAttrValue("name", name);
    type.AddAttrValue("value", value);
  }
  node.AddAttrValue("reset_date", _state.ResetDate);
  node.AddAttrValue("last_day_games", _state.LastDayGames);
  node.AddAttrValue("last_day_wins", _state.LastDayWins);
}

// The two directions mirror each other: reminders are posted when the player leaves and withdrawn
// when the player returns, so none of them should ring during play.
void Controller_Notifications::OnAppFocus(bool inFocus) {
  if (inFocus) {
    ProcessReceivedNotifications();
  } else {
    ScheduleAllGameNotifications();
  }
}

// Withdraws the reminders along with the state, since those already posted describe the progress
// that is being cleared.
void Controller_Notifications::Reset() {
  DiscardNotifications();
  Controller_State::Reset();
}

// Asking has a side effect: a group not seen before is stored as switched on, so the next Save
// writes it out. This is why the method can't be const.
bool Controller_Notifications::GetEnabledState(CommonNotificationType type) {
  const std::string name = EnumName(type);
  if (const bool* value = _state.Types.Find(name)) return *value;
  return _state.Types.Set(name, true);
}

void Controller_Notifications::SetEnabledState(CommonNotificationType type, bool enabled) {
  const std::string name = EnumName(type);
  // Returns early when nothing changes, which spares a save and a full reposting. A group with no
  // stored entry passes this check whichever value is given.
  if (const bool* value = _state.Types.Find(name); value && *value == enabled) return;
  _state.Types[name] = enabled;
  if (Owner) Owner->Save();
  // Switching a group off must also remove what it has already posted, so the whole set is
  // withdrawn and built again under the new switches.
  ForceUpdateNotifications();
}

// Safe to run repeatedly in the sense that each step withdraws its own ids before posting, so a
// second run replaces reminders rather than doubling them. A new step has to keep to that.
void Controller_Notifications::ScheduleAllGameNotifications() {
  ScheduleDailyEvents();
  ScheduleExpiringTask();
  ScheduleLivesRestored();
  ScheduleCakesRestored();
  ScheduleReturnToGame();
  // Coming back withdraws everything, so the events' reminders are posted again with the game's.
  ScheduleExtraMapEvents();
  ScheduleMarathonEvents();
  ScheduleExtraContentEventEvents();
  ScheduleDinerEvents();
  ScheduleCharityEventNotifications();
  ScheduleBattlePassNotifications();
  ScheduleChallengeCardNotifications();
  ScheduleClansTournamentNotifications();
  ScheduleTournamentEvents();
}

void Controller_Notifications::ForceUpdateNotifications() {
  DiscardNotifications();
  ScheduleAllGameNotifications();
}

// The order matters: received notifications must be processed before they are discarded, or there
// would be nothing left to process.
void Controller_Notifications::ProcessReceivedNotifications() {
  SafeCallWrapper::Call([this] {
    _notifsCtrl->ProcessReceivedNotifications();
    _notifsCtrl->DiscardReceivedNotifications();
    _notifsCtrl->CancelAllScheduledNotifications();
  });
}

void Controller_Notifications::DiscardNotifications() {
  SafeCallWrapper::Call([this] {
    _notifsCtrl->DiscardReceivedNotifications();
    _notifsCtrl->CancelAllScheduledNotifications();
  });
}

// The id is built from the type and the added number together, so both must match what was posted.
// A reminder to return after 7 days is withdrawn with ReturnToGameN and 7; another number leaves
// it in place.
void Controller_Notifications::CancelScheduledNotificationById(NotificationType type, int add) {
  SafeCallWrapper::Call([&] { _notifsCtrl->CancelScheduledNotification(Notification::CreateId(type, add)); });
}

// Moves a ring forward in whole hours until its hour lies between TimeMin and TimeMax, both
// included, and keeps the minutes. With 9 to 21, a ring at 21:50 stays, while 22:30 steps past
// midnight to 09:30 the next day. Hours that wrap around midnight, such as 22 to 8, are refused by
// the check below, and the date comes back unchanged.
DateTime Controller_Notifications::ShiftOutOfQuietHours(DateTime fireDate, const NotificationsInfo& hours) {
  // Hours that leave no hour of the day open would never let go.
  if (hours.TimeMin > hours.TimeMax || hours.TimeMin > 23 || hours.TimeMax < 0) {
    Log::TraceErrorFormat(Tag_Cooking_Log::Notifications, "the hours {0} to {1} leave no time to ring", hours.TimeMin,
                          hours.TimeMax);
    return fireDate;
  }
  while (fireDate.Hour() < hours.TimeMin || fireDate.Hour() > hours.TimeMax) fireDate = fireDate.AddHours(1);
  return fireDate;
}

// Keeps ResetDate at the next start of a game day and clears the daily counters when that moment
// changes. If the day started at 4, then 03:00 gives today's 04:00 and 05:00 gives tomorrow's.
// Returns false, leaving everything untouched, while the time is not available; callers must then
// not rely on ResetDate or the counters.
bool Controller_Notifications::UpdateResetTime() {
  const Controller_Time& time = *Controller_Time::Instance();
  if (!time.IsAvailable()) return false;
  const DateTime now = time.TimeZoneTime();
  DateTime boundary = now.Date().AddHours(GameDayStartHour);
  if (now > boundary) boundary = boundary.AddDays(1);
  if (boundary != _state.ResetDate) {
    _state.LastDayGames = 0;
    _state.LastDayWins = 0;
    _state.ResetDate = boundary;
  }
  return true;
}

void Controller_Notifications::OnLevelEnd(const Level_End&) {
  // The day is rolled over before counting, so the first level ended after the boundary gives 1
  // instead of adding to yesterday's total. With no time available the level is not counted.
  if (UpdateResetTime()) ++_state.LastDayGames;
}

void Controller_Notifications::OnLevelWin(const Level_Win&) {
  if (UpdateResetTime()) ++_state.LastDayWins;
}

namespace {

// Empty when there is no clans controller or the player is in no clan, so callers can pass it on
// as text without a check.
std::string CurrentClanName() {
  const auto& clans = Controller_Clans::Instance();
  const Controller_Clans::Clan clan = clans ? clans->GetCurrentPlayerClan() : nullptr;
  return clan ? clan->Name : std::string();
}

}  // namespace

void Controller_Notifications::OnWindowShow(const Window_Show& e) {
  // Each visit to the clan's chat pushes the reminders to come back further out; no switch holds them.
  if (!e.Window || e.Window->Type != WindowType::Window_Clans_Chat) return;
  CancelScheduledNotificationById(NotificationType::ClansInactiveTwoDays);
  CancelScheduledNotificationById(NotificationType::ClansInactiveTwentyDays);
  const std::string clan = CurrentClanName();
  ScheduleAfter(Notification(NotificationType::ClansInactiveTwoDays, 0, {}, clan), TimeSpan::FromDays(2));
  ScheduleAfter(Notification(NotificationType::ClansInactiveTwentyDays, 0, {}, clan), TimeSpan::FromDays(20));
}

void Controller_Notifications::ScheduleLivesRestored() {
  // Withdrawn before the checks below, here as in the other Schedule methods for a feature: if the
  // switch is off or the timer is gone, the method returns early and must not leave an outdated
  // reminder behind.
  CancelScheduledNotificationById(NotificationType::FirstLifeRestored);
  CancelScheduledNotificationById(NotificationType::LivesRestored);
  const Controller_Lives& lives = *Controller_Lives::Instance();
  if (!GetEnabledState(CommonNotificationType::Lives) || !lives.IsTimerAvailable()) return;
  const int count = lives.Lives(), max = Controller_Lives::MaxLives();
  const TimeSpan next = lives.LiveTimer().Span;
  if (count < 1) ScheduleAfter(Notification(NotificationType::FirstLifeRestored), next);
  const Controller_Level& level = *Controller_Level::Instance();
  // A life staked in a running level comes back with a win, so it is not counted as growing back.
  const bool stakeCounts = !level.IsLevelActive() || !level.CanLoseLive() || count + 1 < max;
  if (count < max && stakeCounts) {
    // The running timer covers the next life and each further missing one takes a full timer. With
    // 2 of 5 lives, 10 minutes left and 30 minutes a life, all are back in 10 + 30 * 2 = 70
    // minutes. In a level where a life can be lost, 4 of 5 posts nothing, while 3 of 5 still does.
    ScheduleAfter(Notification(NotificationType::LivesRestored),
                  next + Controller_Lives::MaxLiveTimer().Span * (max - count - 1));
  }
}

void Controller_Notifications::ScheduleCakesRestored() {
  CancelScheduledNotificationById(NotificationType::CakesRestored);
  const auto& factory = Controller_Factory::Instance();
  if (!GetEnabledState(CommonNotificationType::Cupcakes) || !factory) return;
  // Posts just for a player who has run out completely and has room for more; one cake left is
  // enough to skip the reminder.
  if (factory->IsTimerAvailable() && factory->Cakes() == 0 && factory->IsUnlocked() && factory->FreeSpace() > 0) {
    ScheduleAfter(Notification(NotificationType::CakesRestored), factory->CakesTimer().Span);
  }
}

void Controller_Notifications::ScheduleReturnToGame() {
  for (const int days : WithdrawnReturnDays) CancelScheduledNotificationById(NotificationType::ReturnToGameN, days);
  CancelScheduledNotificationById(NotificationType::ReturnToGame1);
  if (!GetEnabledState(CommonNotificationType::ReturnToGame)) return;
  for (const int days : ReturnDays) {
    ScheduleAfter(Notification(NotificationType::ReturnToGameN, days, ToText(days)), TimeSpan::FromDays(days));
  }
  // UpdateResetTime goes first in the condition because it may clear LastDayWins, so yesterday's
  // wins can't earn today's reminder. It also guarantees that ResetDate below is the coming
  // boundary.
  if (UpdateResetTime() && _state.LastDayWins >= WinsForNextDayReminder) {
    ScheduleAfter(Notification(NotificationType::ReturnToGame1, 0, {}, ToText(_state.LastDayWins)),
                  _state.ResetDate - Clock::Now());
  }
}

void Controller_Notifications::ScheduleAfter(const Notification& notification, TimeSpan span) {
  ScheduleNotificationWithSleepZone(notification, Clock::Now() + span, DefaultAction());
}

// The last step for every reminder posted here. It applies the quiet hours itself, so callers can
// pass any date, and stores the action as text that PerformNotificationAction later parses back.
void Controller_Notifications::ScheduleNotificationWithSleepZone(const Notification& notification, DateTime fireDate,
                                                                 const NavAction& action) {
  const DateTime fire = ShiftOutOfQuietHours(fireDate, Controller_Defs::Instance()->Defs().Notifications);
  // Debug mode drops the computed date and the quiet hours and uses a random delay scaled by
  // _debugScheduleTime. With a scale of 60, a random value of 0.2 gives (0.2 * 5 + 0.5) * 60 = 90
  // seconds.
  if (_debugMode) {
    // Between half a minute and five and a half, so that a tester sees each ring soon.
    const double seconds = (Random::Value() * 5 + 0.5) * _debugScheduleTime;
    return _notifsCtrl->ScheduleNotification(Clock::Now() + TimeSpan::FromSeconds(seconds), notification,
                                             action.ToString());
  }
  SafeCallWrapper::Call([&] { _notifsCtrl->ScheduleNotification(fire, notification, action.ToString()); });
}

void Controller_Notifications::TryOpenPermissionRequestWindow() {
  SafeCallWrapper::Call([&] { _notifsCtrl->RegisterForNotifications(); });
}

// Takes the text form of the action given at scheduling. An empty one leads nowhere, and a tap is
// ignored while the starter kitchen exists, so it can't pull the player out of it.
void Controller_Notifications::PerformNotificationAction(std::string_view action) {
  if (action.empty() || Starter_Kitchen::Instance()) return;
  if (const auto& navigation = Controller_Navigation::Instance()) navigation->TryGoTo(NavAction::FromString(action));
}

namespace {

// Spans count from now, so a negative start is valid and means the event is already running. A
// start of exactly zero is refused because an unset span looks the same.
bool IsValidPair(TimeSpan start, TimeSpan duration) { return start != TimeSpan() && duration > TimeSpan(); }

}  // namespace

// Posts nothing for a start that is now or has passed. Other callers rely on this check too: the
// extra-content stages pass their own moments through here.
void Controller_Notifications::ScheduleEventStart(const Notification& notification, TimeSpan start) {
  if (start <= TimeSpan()) return;
  ScheduleAfter(notification, start);
}

// Aims at 24 hours after the start, but not later than 7 hours before the end. With a start in 5
// hours and a duration of 48, the end is at 53, the latest moment at 46 and the ring at 29. With a
// duration of 12, the latest moment is 10, so the ring moves to an hour before it, at 9. If the
// moment has already passed, nothing is posted.
void Controller_Notifications::ScheduleEventMiddle(NotificationType type, TimeSpan start, TimeSpan duration,
                                                   bool withHours) {
  if (!IsValidPair(start, duration)) return;
  const TimeSpan end = start + duration;
  const TimeSpan latest = end - TimeSpan::FromHours(std::min(duration.TotalHours() - 2, 7.0));
  TimeSpan middle = start + TimeSpan::FromHours(24);
  if (middle > latest) middle = latest - TimeSpan::FromHours(1);
  if (middle <= TimeSpan()) return;
  ScheduleTimed(type, middle, end, latest, withHours);
}

// Rings 6 hours before the end, or an hour after the start when the event lasts under 7 hours: a
// 4-hour event rings 3 hours before its end. The moment may already lie in the past for a running
// event; ScheduleTimed then moves it forward.
void Controller_Notifications::ScheduleEventEndSoon(NotificationType type, TimeSpan start, TimeSpan duration,
                                                    bool withHours) {
  if (start == TimeSpan()) return;
  const TimeSpan end = start + duration;
  ScheduleTimed(type, end - TimeSpan::FromHours(std::min(duration.TotalHours() - 1, 6.0)), end, end, withHours);
}

void Controller_Notifications::ScheduleEventAtTime(NotificationType type, TimeSpan start, TimeSpan duration,
                                                   double fraction) {
  ScheduleEventAtTime(Notification(type), start, duration, fraction);
}

// Places the ring at a share of the event's length. For a 10-hour event that began 4 hours ago,
// 0.35 gives -4 + 3.5, which has passed and is skipped, while 0.65 gives 2.5 hours from now.
void Controller_Notifications::ScheduleEventAtTime(const Notification& notification, TimeSpan start, TimeSpan duration,
                                                   double fraction) {
  if (!IsValidPair(start, duration)) return;
  const TimeSpan at = start + duration * fraction;
  if (at <= TimeSpan()) return;
  ScheduleAfter(notification, at);
}

// Span is the wanted moment, eventSpan the event's end and limit the moment by which the ring must
// have happened, all counted from now. A wanted moment in the past moves on in steps of 2 hours:
// an event with 3 hours left wants its end reminder 3 hours ago, steps to -1 and then to 1, and
// rings in an hour.
void Controller_Notifications::ScheduleTimed(NotificationType type, TimeSpan span, TimeSpan eventSpan, TimeSpan limit,
                                             bool withHours) {
  const DateTime now = Clock::Now();
  DateTime fire = now + span;
  while (fire < now) fire = fire.AddHours(2);
  // The quiet hours are applied here, ahead of the scheduling call, because the limit and the
  // hours shown must fit the real ring. A second shift there changes nothing. A ring pushed to the
  // limit or beyond is dropped, which also drops the reminders of events that are over.
  fire = ShiftOutOfQuietHours(fire, Controller_Defs::Instance()->Defs().Notifications);
  if (fire >= now + limit) return;
  std::optional<std::string> hours;
  // Hours left at the moment of the ring, not now: a ring due 6 hours before the end but shifted
  // by 2 says 4. The floor of 1 keeps a late ring from saying 0.
  if (withHours) hours = ToText(std::max(Math::RoundToInt((now + eventSpan - fire).TotalHours()), 1));
  ScheduleNotificationWithSleepZone(Notification(type, 0, {}, hours), fire, DefaultAction());
}

void Controller_Notifications::ScheduleMarathonEvents() {
  for (const NotificationType type :
       {NotificationType::MarathonStart, NotificationType::MarathonMiddle, NotificationType::MarathonEndSoon}) {
    CancelScheduledNotificationById(type);
  }
  const auto& marathon = Controller_Marathon::Instance();
  if (!GetEnabledState(CommonNotificationType::Maraphon) || !marathon) return;
  const TimeSpan start = marathon->GetNearestStartTimeSpan(), duration = marathon->GetNearestDuration();
  ScheduleEventStart(Notification(NotificationType::MarathonStart), start);
  ScheduleEventMiddle(NotificationType::MarathonMiddle, start, duration);
  ScheduleEventEndSoon(NotificationType::MarathonEndSoon, start, duration);
}

void Controller_Notifications::ScheduleDinerEvents() {
  // The diner's own ids, so withdrawing them leaves the extra-content event's alone; the texts stay the shared ones.
  CancelScheduledNotificationById(NotificationType::DinerStart);
  CancelScheduledNotificationById(NotificationType::DinerEnd);
  const auto& diner = Controller_Diner::Instance();
  if (!GetEnabledState(CommonNotificationType::Diner) || !diner || !diner->IsFeatureOn() ||
      !EventMaps::IsUnlocked(diner->UnlockLevelId(), diner->UnlocksByHistory())) {
    return;
  }
  const std::string suffix = "_Diner";
  if (!diner->GetNearestEventCityName().empty()) {
    // The type picks the shared text and the suffix the diner's variant of it. The id is then
    // replaced before scheduling, since ScheduleDinerEvents withdraws by the diner's ids and would
    // miss a reminder posted under the shared one.
    Notification notification(NotificationType::ExtraContentStart, 0, suffix);
    notification.Id = Notification::CreateId(NotificationType::DinerStart);
    ScheduleEventStart(notification, diner->GetNearestStartTimeSpan());
  }
  if (diner->IsEventActive()) {
    // Six hours before the end, measured by the game's time controller. In the event's last six
    // hours this is zero or negative and no reminder is posted.
    const TimeSpan end =
        diner->GetCurrentEventEndTime() - Controller_Time::Instance()->CleanInterpolatedTime() - TimeSpan::FromHours(6);
    if (end > TimeSpan()) {
      Notification notification(NotificationType::ExtraContentEnd, 0, suffix);
      notification.Id = Notification::CreateId(NotificationType::DinerEnd);
      ScheduleAfter(notification, end);
    }
  }
}

void Controller_Notifications::ScheduleCharityEventNotifications() {
  const NotificationType types[] = {NotificationType::CharityEventStart, NotificationType::CharityEventPreMiddle,
                                    NotificationType::CharityEventAfterMiddle, NotificationType::CharityEventEndSoon};
  for (const NotificationType type : types) CancelScheduledNotificationById(type);
  const auto& charity = Controller_Charity_Event::Instance();
  if (!GetEnabledState(CommonNotificationType::CharityEvent) || !charity || !charity->IsEventActive() ||
      !charity->IsEventsUnlocked()) {
    return;
  }
  const TimeSpan start = charity->GetNearestStartTimeSpan(), duration = charity->GetNearestDuration();
  ScheduleEventStart(Notification(types[0]), start);
  // The shares divide the event's length: for 100 hours the rings fall 35, 65 and 90 hours after
  // the start, and those already passed are skipped.
  ScheduleEventAtTime(types[1], start, duration, 0.35);
  ScheduleEventAtTime(types[2], start, duration, 0.65);
  ScheduleEventAtTime(types[3], start, duration, 0.9);
}

void Controller_Notifications::ScheduleChallengeCardNotifications() {
  const NotificationType types[] = {NotificationType::ChefCardStart, NotificationType::ChefCardPreMiddle,
                                    NotificationType::ChefCardAfterMiddle, NotificationType::ChefCardEnd};
  for (const NotificationType type : types) CancelScheduledNotificationById(type);
  const auto& card = Controller_Chef_Card::Instance();
  const auto& extra = Controller_Extra_Content_Event::Instance();
  // These share the daily task switch, so turning that group off silences them too. They are also
  // held back once the dish can be made, and until the extra-content events are unlocked.
  if (!GetEnabledState(CommonNotificationType::DailyTask) || !card || card->IsPossibleMakeDish() || !extra ||
      !extra->IsEventsUnlocked()) {
    return;
  }
  const TimeSpan start = card->GetNearestStartTimeSpan(), duration = card->GetNearestDuration();
  ScheduleEventStart(Notification(types[0]), start);
  ScheduleEventAtTime(types[1], start, duration, 0.35);
  ScheduleEventAtTime(types[2], start, duration, 0.65);
  ScheduleEventAtTime(types[3], start, duration, 0.9);
}

void Controller_Notifications::CancelAll(std::initializer_list<NotificationType> types) {
  for (const NotificationType type : types) CancelScheduledNotificationById(type);
}

void Controller_Notifications::ScheduleExtraMapEvents() {
  using enum NotificationType;
  // All three maps share one switch, so their ids are withdrawn together before it is checked.
  // After that each map is handled on its own, and a missing or locked one doesn't stop the
  // others.
  CancelAll({EventStart, EventMiddle, EventEndSoon, FoodCourtStart, FoodCourtMiddle, FoodCourtEndSoon,
             MegaFoodTruckStart, MegaFoodTruckProgress, MegaFoodTruckMiddle, MegaFoodTruckEndSoon});
  if (!GetEnabledState(CommonNotificationType::ExtraMapEvent)) return;

  if (const auto& truck = Controller_Extra_Map::Instance(); truck && truck->IsEventsUnlocked()) {
    const TimeSpan start = truck->GetNearestStartTimeSpan(), duration = truck->GetNearestDuration().Span;
    ScheduleEventStart(Notification(EventStart), start);
    ScheduleEventMiddle(EventMiddle, start, duration, true);
    ScheduleEventEndSoon(EventEndSoon, start, duration, true);
  }
  if (const auto& large = Controller_Large_FT::Instance();
      large && EventMaps::IsUnlocked(large->UnlockLevelId(), large->UnlocksByHistory())) {
    const SteppedMapEventInfo* event = large->GetEventInfo(large->GetCurrentOrAvailableEventName());
    // Without event info the duration is zero, and then the start reminder is the one that can
    // still be posted: the middle and the progress refuse the pair, and the end reminder lands
    // past its own limit.
    const TimeSpan start = large->GetNearestStartTimeSpan(), duration = event ? event->Duration.Span : TimeSpan();
    ScheduleEventStart(Notification(MegaFoodTruckStart), start);
    ScheduleEventMiddle(MegaFoodTruckMiddle, start, duration, true);
    ScheduleEventEndSoon(MegaFoodTruckEndSoon, start, duration, true);
    ScheduleMegaFoodTruckProgress(start, duration);
  }
  if (const auto& court = Controller_Food_Court::Instance(); court && court->IsEventsUnlocked()) {
    const TimeSpan start = court->GetNearestStartTimeSpan(), duration = court->GetNearestDuration().Span;
    ScheduleEventStart(Notification(FoodCourtStart), start);
    ScheduleEventMiddle(FoodCourtMiddle, start, duration, true);
    ScheduleEventEndSoon(FoodCourtEndSoon, start, duration, true);
  }
}

void Controller_Notifications::ScheduleMegaFoodTruckProgress(TimeSpan start, TimeSpan duration) {
  const auto& large = Controller_Large_FT::Instance();
  if (!IsValidPair(start, duration) || !large || !large->IsEventActive()) return;
  const SteppedMapEventInfo* event = large->CurEventInfo();
  if (!event || event->Steps.empty()) return;
  const int progress = large->CurProgressLevel();
  const int last = event->Steps.back().LevelCount;
  // Applies strictly between the first step and the last. With steps at 10, 20 and 30 levels, a
  // progress of 12 posts a reminder saying 18 are left, while 10 or 30 posts none.
  if (progress <= event->Steps.front().LevelCount || progress >= last) return;
  const TimeSpan end = start + duration;
  // A day after the start, or an hour before the end if that falls past it: a 20-hour event that
  // began 5 hours ago ends in 15, so the ring is in 14 hours rather than 19. A moment already
  // passed posts nothing.
  TimeSpan span = start + TimeSpan::FromHours(24);
  if (span > end) span = end - TimeSpan::FromHours(1);
  if (span <= TimeSpan()) return;
  ScheduleAfter(Notification(NotificationType::MegaFoodTruckProgress, 0, {}, ToText(last - progress)), span);
}

void Controller_Notifications::ScheduleExtraContentEventEvents() {
  using enum NotificationType;
  CancelAll({ExtraContentStart, ExtraContentPreMiddle, ExtraContentMiddle, ExtraContentAfterMiddle, ExtraContentEnd});
  const auto& extra = Controller_Extra_Content_Event::Instance();
  if (!GetEnabledState(CommonNotificationType::ExtraContentEvent) || !extra || !extra->IsEventsUnlocked()) return;
  const std::string city = extra->GetNearestEventCityName();
  if (city.empty()) return;
  // The city becomes part of the text key, so a city named Paris would give the suffix _Paris.
  // Without a city there is no text to choose, hence the return above.
  const std::string suffix = Format("_{0}", city);
  const auto* event = extra->GetEventInfo(extra->GetCurrentOrAvailableEventName());
  // The start reminder is posted unless the event's own settings turn it off; an event without
  // such settings keeps it. The later stages are not affected by that setting.
  if (!event || !event->NotificationTime || !event->NotificationTime->DisableFirstNotification) {
    ScheduleEventStart(Notification(ExtraContentStart, 0, suffix), extra->GetNearestStartTimeSpan());
  }
  for (const NotificationType type :
       {ExtraContentPreMiddle, ExtraContentMiddle, ExtraContentAfterMiddle, ExtraContentEnd}) {
    ScheduleEventStart(Notification(type, 0, suffix), extra->GetNearestEventTimeSpan(type));
  }
}

void Controller_Notifications::ScheduleBattlePassNotifications() {
  using enum NotificationType;
  // Both sets are withdrawn whichever is in use, because the pass may have switched between them
  // since the last posting and the other set's reminders would remain.
  CancelAll({BattlePassEventStart, BattlePassEventPreMiddle, BattlePassEventAfterMiddle, BattlePassEventEndSoon,
             BattlePassSpecialStart, BattlePassSpecialPreMiddle, BattlePassSpecialAfterMiddle,
             BattlePassSpecialEndSoon});
  const auto& pass = Controller_Battle_Pass::Instance();
  if (!GetEnabledState(CommonNotificationType::BattlePass) || !pass) return;
  const bool special = pass->UseSpecialNotification();
  const NotificationType types[] = {special ? BattlePassSpecialStart : BattlePassEventStart,
                                    special ? BattlePassSpecialPreMiddle : BattlePassEventPreMiddle,
                                    special ? BattlePassSpecialAfterMiddle : BattlePassEventAfterMiddle,
                                    special ? BattlePassSpecialEndSoon : BattlePassEventEndSoon};
  const TimeSpan start = pass->GetNearestStartTimeSpan(), duration = pass->GetNearestDuration().Span;
  ScheduleEventStart(Notification(types[0]), start);
  ScheduleEventAtTime(types[1], start, duration, 0.35);
  ScheduleEventAtTime(types[2], start, duration, 0.65);
  ScheduleEventAtTime(types[3], start, duration, 0.9);
}

void Controller_Notifications::ScheduleClansTournamentNotifications() {
  using enum NotificationType;
  CancelAll({ClansTournamentStart, ClansTournamentMiddle, ClansTournamentEnd, ClansLifeRequestReady});
  const auto& clans = Controller_Clans::Instance();
  if (!GetEnabledState(CommonNotificationType::Clans) || !clans || !clans->IsAvailable()) return;
  if (const auto& cups = Controller_Clans_Tournaments::Instance()) {
    const TimeSpan start = cups->GetNearestStartTimeSpan(), duration = cups->GetNearestDuration().Span;
    // Name and place are read once here and fixed into the texts, so they show how things stood
    // when the reminders were posted, not when they ring.
    const std::string clan = CurrentClanName(), place = ToText(cups->GetFinalPlace());
    ScheduleEventAtTime(Notification(ClansTournamentStart, 0, {}, clan), start, duration, 0.1);
    ScheduleEventAtTime(Notification(ClansTournamentMiddle, 0, {}, clan, place), start, duration, 0.5);
    ScheduleEventAtTime(Notification(ClansTournamentEnd, 0, {}, clan, place), start, duration, 0.9);
  }
  // Independent of the tournaments: it is posted even without their controller, as long as some
  // time remains until help can be asked for again.
  if (const TimeSpan help = clans->NextHelpTime().Span; help > TimeSpan::Zero()) {
    ScheduleAfter(Notification(NotificationType::ClansLifeRequestReady, 0, {}, CurrentClanName()), help);
  }
}

void Controller_Notifications::ScheduleTournamentEvents() {
  using enum NotificationType;
  CancelAll({TournamentStart, TournamentMiddle, TournamentEndSoon, TournamentDayAfter});
  const auto& tournament = Controller_Tournament::Instance();
  const auto& time = Controller_Time::Instance();
  if (!GetEnabledState(CommonNotificationType::Tournament) || !tournament ||
      !tournament->IsAvailableOrHasFutureTournaments() || !time || !time->IsAvailable()) {
    return;
  }
  const DateTime now = time->InterpolatedTime();
  // Looks a day ahead: the reminder is posted if a tournament will be running at the moment it was
  // meant to ring, before any shift for quiet hours.
  if (tournament->HasActiveTournamentAt(now.AddDays(1))) {
    ScheduleAfter(Notification(TournamentDayAfter), TimeSpan::FromDays(1));
  }
  const std::string next = tournament->GetNextTournamentName();
  if (!next.empty()) ScheduleEventStart(Notification(TournamentStart), tournament->GetTournamentStartTime(next) - now);
  const std::string current = tournament->GetCurrentTournamentName();
  // The middle and end reminders describe the current tournament, or the next one when none is
  // running. The start reminder above always concerns the next one.
  const std::string& shown = current.empty() ? next : current;
  if (shown.empty()) return;
  const DateTime begins = tournament->GetTournamentStartTime(shown);
  // A tournament without a start makes no pair.
  if (begins == DateTime() || begins == DateTime::MinValue()) return;
  const TimeSpan start = begins - now, duration = tournament->GetTournamentEndTime(shown) - begins;
  // Checked here although ScheduleEventMiddle checks it again, because ScheduleEventEndSoon looks
  // at the start alone and would accept a tournament whose end is not after its beginning.
  if (!IsValidPair(start, duration)) return;
  ScheduleEventMiddle(TournamentMiddle, start, duration);
  ScheduleEventEndSoon(TournamentEndSoon, start, duration);
}

void Controller_Notifications::ScheduleDailyEvents() {
  using enum NotificationType;
  CancelScheduledNotificationById(NewDailyTask);
  // These numbers match the day + 1 posted below for a last rewarded day of 3 to 5. Widening that
  // range means widening this list, or the new reminders could not be withdrawn here.
  for (const int add : {4, 5, 6}) CancelScheduledNotificationById(NewDailyReward, add);
  const auto& time = Controller_Time::Instance();
  if (!time || !time->IsAvailable()) return;
  const auto& tasks = Controller_Task::Instance();
  const DateTime clock = tasks ? tasks->CurrentTime() : Clock::Now();
  // A day already well played needs no nudge for the next one.
  if (GetEnabledState(CommonNotificationType::DailyTask) && tasks && tasks->IsOpen() && UpdateResetTime()) {
    const TimeSpan span = _state.ResetDate - clock;
    // Needs more than 4 hours until the new game day and at most 4 levels ended in this one; the
    // fifth drops the reminder. UpdateResetTime above has already cleared a count left from an
    // earlier day.
    if (span > TimeSpan::FromHours(4) && _state.LastDayGames <= 4) ScheduleAfter(Notification(NewDailyTask), span);
  }
  const auto& rewards = Controller_Daily_Rewards::Instance();
  if (!GetEnabledState(CommonNotificationType::DailyReward) || !rewards) return;
  const int day = rewards->LastRewardedDay();
  if (day < 3 || day > 5) return;
  // Seven in the evening of the next calendar day: at 10:00 that is 33 hours away, at 20:00 it is
  // 23.
  const TimeSpan span = clock.Date().AddDays(1).AddHours(19) - clock;
  ScheduleAfter(Notification(NewDailyReward, day + 1, ToText(day + 1)), span);
}

void Controller_Notifications::ScheduleExpiringTask() {
  CancelScheduledNotificationById(NotificationType::ExpiringTask);
  const auto& tasks = Controller_Task::Instance();
  // Meant for a player who has begun the tasks but not finished them: at least one is completed
  // and at least one is left.
  if (!GetEnabledState(CommonNotificationType::DailyTask) || !tasks || !tasks->IsOpen() ||
      tasks->IsAllTaskCompleted() || tasks->GetCompletedTaskCount() < 1) {
    return;
  }
  const DateTime clock = tasks->CurrentTime();
  const DateTime evening = clock.Date().AddHours(19);
  // The reminder belongs to the same day, so from 19:00 on there is none, rather than one for the
  // next evening.
  if (clock >= evening) return;
  NavAction action = NavAction::Empty();
  if (const std::string city = tasks->GetCurrentTaskCity(); !city.empty()) action = NavAction::ToCity(city);
  // Checked after the city so that the region, when there is one, takes its place. With neither,
  // the action stays empty and a tap leads nowhere special.
  if (const RegionId region = tasks->GetCurrentTaskRegion(); !region.IsEmpty()) action = NavAction::ToRegion(region);
  ScheduleNotificationWithSleepZone(Notification(NotificationType::ExpiringTask), evening, action);
}
