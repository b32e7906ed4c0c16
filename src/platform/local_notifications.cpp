/*
 * Keeps scheduled notifications in a list, in the order they came, and drops them again by channel
 * and number.
 */
#include "platform/local_notifications.h"

std::unique_ptr<LocalNotifications> LocalNotifications::CreateDefault() {
  return std::make_unique<LocalNotifications>();
}

void LocalNotifications::Initialize(bool cancelScheduled) {
  // The empty name is the default channel; senders with a channel of their own keep theirs.
  if (cancelScheduled) CancelAll("");
}

void LocalNotifications::Schedule(ScheduledNotification notification) { _pending.push_back(std::move(notification)); }

void LocalNotifications::Cancel(std::string_view channel, int id) {
  std::erase_if(_pending, [&](const ScheduledNotification& n) { return n.Channel == channel && n.Id == id; });
}

void LocalNotifications::CancelAll(std::string_view channel) {
  std::erase_if(_pending, [&](const ScheduledNotification& n) { return n.Channel == channel; });
}
