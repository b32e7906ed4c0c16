#pragma once

#include <memory>
#include <string>

#include "base/date_time.h"

namespace NotificationsImpl {

struct Notification;

/// Where the cooking side's notifications go: the device, through one small interface.
class INotificationsCtrl {
 public:
  virtual ~INotificationsCtrl() = default;

  virtual bool IsNotificationsEnabled() = 0;
  /// Asks the platform for leave to post.
  virtual void RegisterForNotifications() = 0;
  /// Deals with the notifications that opened the game.
  virtual void ProcessReceivedNotifications() = 0;
  virtual void DiscardReceivedNotifications() = 0;
  virtual void CancelScheduledNotification(int id) = 0;
  virtual void CancelAllScheduledNotifications() = 0;
  /// `action` comes back to the game when the player opens the notification.
  virtual void ScheduleNotification(DateTime fireDate, const Notification& notification, const std::string& action) = 0;
};

/// Posts nothing.
class Ctrl_Verbose_Notifications : public INotificationsCtrl {
 public:
  bool IsNotificationsEnabled() override { return false; }
  void RegisterForNotifications() override {}
  void ProcessReceivedNotifications() override {}
  void DiscardReceivedNotifications() override {}
  void CancelScheduledNotification(int) override {}
  void CancelAllScheduledNotifications() override {}
  void ScheduleNotification(DateTime, const Notification&, const std::string&) override {}
};

/// Hands them to the device's local notifications, on a channel of their own beside the lobby's.
class Ctrl_Local_Notifications final : public Ctrl_Verbose_Notifications {
 public:
  static constexpr const char* Channel = "cooking";

  bool IsNotificationsEnabled() override { return true; }
  void CancelScheduledNotification(int id) override;
  void CancelAllScheduledNotifications() override;
  void ScheduleNotification(DateTime fireDate, const Notification& notification, const std::string& action) override;
};

}  // namespace NotificationsImpl
