#include "platform/local_notifications.h"

std::unique_ptr<LocalNotifications> LocalNotifications::CreateDefault() {
  return std::make_unique<LocalNotifications>();
}

void LocalNotifications::Initialize(bool cancelScheduled) {
  if (cancelScheduled) _pending.clear();
}

void LocalNotifications::Schedule(ScheduledNotification notification) { _pending.push_back(std::move(notification)); }
