#pragma once

#include <memory>
#include <string>
#include <string_view>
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
  /// Who posted it and its number there, so that each sender withdraws only its own. The lobby's have neither.
  std::string Channel;
  int Id = 0;
};

/// The device's local notifications. A desktop has no tray to post to, so the default keeps what is pending for
/// those who ask, and shows nothing.
class LocalNotifications : public Replaceable<LocalNotifications> {
 public:
  static std::unique_ptr<LocalNotifications> CreateDefault();

  virtual ~LocalNotifications() = default;

  /// With `cancelScheduled`, withdraws every notification scheduled before on the default channel.
  virtual void Initialize(bool cancelScheduled);
  virtual bool WasOpenedFromNotification() const { return false; }
  virtual void Schedule(ScheduledNotification notification);
  virtual void Cancel(std::string_view channel, int id);
  virtual void CancelAll(std::string_view channel);

  const std::vector<ScheduledNotification>& Pending() const { return _pending; }

 private:
  std::vector<ScheduledNotification> _pending;
};
