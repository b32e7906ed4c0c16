#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "platform/replaceable.h"

/// One notice for the player while the game is away.
struct ScheduledNotification {
  std::string Title;
  std::string Text;
  TimeSpan Delay;
  std::string SmallIcon;
  std::string LargeIcon;
  std::string Data;
};

/// The device's local notifications. A desktop has no tray to post to, so the default keeps what is pending for
/// those who ask, and shows nothing.
class LocalNotifications : public Replaceable<LocalNotifications> {
 public:
  static std::unique_ptr<LocalNotifications> CreateDefault();

  virtual ~LocalNotifications() = default;

  /// With `cancelScheduled`, withdraws every notification scheduled before.
  virtual void Initialize(bool cancelScheduled);
  virtual bool WasOpenedFromNotification() const { return false; }
  virtual void Schedule(ScheduledNotification notification);

  const std::vector<ScheduledNotification>& Pending() const { return _pending; }

 private:
  std::vector<ScheduledNotification> _pending;
};
