/*
 * Passes the cooking side's notifications to the device's local notifications, with every call on
 * the one `Channel`. The id given when scheduling is the one to cancel by.
 */
#include "cooking/state/messaging/notifications_ctrl.h"

#include "cooking/state/messaging/notification.h"
#include "platform/local_notifications.h"
#include "utils/lobby/term_format.h"

namespace NotificationsImpl {

void Ctrl_Local_Notifications::CancelScheduledNotification(int id) {
  LocalNotifications::Current().Cancel(Channel, id);
}

void Ctrl_Local_Notifications::CancelAllScheduledNotifications() { LocalNotifications::Current().CancelAll(Channel); }

void Ctrl_Local_Notifications::ScheduleNotification(DateTime fireDate, const Notification& notification,
                                                    const std::string& action) {
  // The platform takes a delay, not a date, so it is measured from now; a date already past gives
  // a negative one.
  LocalNotifications::Current().Schedule({.Title = AppUtils::TermFormat("App_Name"),
                                          .Text = notification.Message,
                                          .Delay = fireDate - Clock::Now(),
                                          .Data = action,
                                          .Channel = Channel,
                                          .Id = notification.Id});
}

}  // namespace NotificationsImpl
