#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "base/enum.h"
#include "base/ordered_map.h"
#include "cooking/state/core/controller_state.h"
#include "cooking/state/model/common_notification_type.h"

struct Level_End;
struct Level_Win;
struct NavAction;
struct NotificationsInfo;
struct Window_Show;
namespace NotificationsImpl {
class INotificationsCtrl;
struct Notification;
DECLARE_NAMED_ENUM(NotificationType);
}  // namespace NotificationsImpl

/// Turns the cooking side's timers into notifications for the device while the game is away, each group behind its
/// own switch. It also counts the levels finished and won in the game day, which runs from 09:00 to 09:00.
class Controller_Notifications final : public Controller_State<Controller_Notifications> {
 public:
  static constexpr int GameDayStartHour = 9;

  explicit Controller_Notifications(Ref<IGameState> owner);
  ~Controller_Notifications() override;

  void Init() override;
  void Load(XmlNode node) override;
  void Save(XmlNode node) override;
  void PostLoad() override { ProcessReceivedNotifications(); }
  /// Coming back withdraws what was posted; leaving posts the reminders again.
  void OnAppFocus(bool inFocus) override;
  void Reset() override;

  /// A group never set counts as enabled, and is written down as such.
  bool GetEnabledState(CommonNotificationType type);
  /// A change, or a first setting, saves and posts the reminders again.
  void SetEnabledState(CommonNotificationType type, bool enabled);

  /// The game's reminders and then every timed event's, posted each time the game is left.
  void ScheduleAllGameNotifications();
  /// The next day's tasks, and the daily gift of the days that are worth coming back for.
  void ScheduleDailyEvents();
  /// The evening before a day's begun tasks run out.
  void ScheduleExpiringTask();
  void ScheduleMarathonEvents();
  void ScheduleDinerEvents();
  void ScheduleCharityEventNotifications();
  void ScheduleChallengeCardNotifications();
  /// The food truck's, the large food truck's and the food court's.
  void ScheduleExtraMapEvents();
  void ScheduleExtraContentEventEvents();
  void ScheduleBattlePassNotifications();
  void ScheduleClansTournamentNotifications();
  void ScheduleTournamentEvents();
  void ForceUpdateNotifications();
  void ProcessReceivedNotifications();
  void DiscardNotifications();
  void CancelScheduledNotificationById(NotificationsImpl::NotificationType type, int add = 0);

  /// Asks the device for leave to notify; the desktop needs none.
  void TryOpenPermissionRequestWindow();
  /// Follows an opened notification's action, unless a kitchen is running; an empty one does nothing.
  void PerformNotificationAction(std::string_view action);
  /// For testers: everything rings within minutes of being posted, quiet hours or not.
  void SwitchDebugMode() { _debugMode = !_debugMode; }
  bool IsDebugMode() const { return _debugMode; }
  bool IsTaskNotifyEnabled() { return GetEnabledState(CommonNotificationType::DailyTask); }

  /// Moves a moment hour by hour until it lies within the hours that may ring.
  static DateTime ShiftOutOfQuietHours(DateTime fireDate, const NotificationsInfo& hours);
  /// Refreshes the game day; false while there is no server time, and the counts then stay as they are.
  bool UpdateResetTime();
  DateTime ResetDate() const { return _state.ResetDate; }
  int LastDayGames() const { return _state.LastDayGames; }
  int LastDayWins() const { return _state.LastDayWins; }

 private:
  struct State {
    /// By the group's member name.
    OrderedMap<std::string, bool> Types;
    DateTime ResetDate;
    int LastDayGames = 0;
    int LastDayWins = 0;
  };

  void OnLevelEnd(const Level_End& e);
  void OnLevelWin(const Level_Win& e);
  void OnWindowShow(const Window_Show& e);

  void ScheduleLivesRestored();
  void ScheduleCakesRestored();
  void ScheduleReturnToGame();
  void ScheduleAfter(const NotificationsImpl::Notification& notification, TimeSpan span);
  void ScheduleMegaFoodTruckProgress(TimeSpan start, TimeSpan duration);
  /// Withdraws each of them, of variant 0.
  void CancelAll(std::initializer_list<NotificationsImpl::NotificationType> types);
  /// An event's start, `start` from now; nothing when it is unknown or past.
  void ScheduleEventStart(const NotificationsImpl::Notification& notification, TimeSpan start);
  /// With `withHours`, the text's {0} is the hours left from the moment it rings.
  void ScheduleEventMiddle(NotificationsImpl::NotificationType type, TimeSpan start, TimeSpan duration,
                           bool withHours = false);
  void ScheduleEventEndSoon(NotificationsImpl::NotificationType type, TimeSpan start, TimeSpan duration,
                            bool withHours = false);
  /// At `fraction` of the event's run.
  void ScheduleEventAtTime(NotificationsImpl::NotificationType type, TimeSpan start, TimeSpan duration,
                           double fraction);
  void ScheduleEventAtTime(const NotificationsImpl::Notification& notification, TimeSpan start, TimeSpan duration,
                           double fraction);
  /// Moved past now and out of the quiet hours, then dropped unless it still rings before `limit` from now. The
  /// event ends `eventSpan` from now.
  void ScheduleTimed(NotificationsImpl::NotificationType type, TimeSpan span, TimeSpan eventSpan, TimeSpan limit,
                     bool withHours);
  void ScheduleNotificationWithSleepZone(const NotificationsImpl::Notification& notification, DateTime fireDate,
                                         const NavAction& action);

  State _state;
  std::unique_ptr<NotificationsImpl::INotificationsCtrl> _notifsCtrl;
  bool _debugMode = false;
  float _debugScheduleTime = 60;
};
