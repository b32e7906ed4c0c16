/*
 * Turns a reminder request into finished text and files it in one of two maps that are saved with
 * the profile. Both AddNotification overloads look up their text at the time of the call and pass
 * it to Reminder, which adds the title and converts the time to ticks.
 */
#include "boot/profile/notification_local.h"

#include "base/fields.h"
#include "utils/lobby/term_format.h"

namespace {

NotificationItem Reminder(std::string text, DateTime time) {
  return {AppUtils::TermFormat("App_Name"), std::move(text), time.Ticks()};
}

std::string TextOf(LocalPushType type) {
  switch (type) {
    case LocalPushType::Chest: return AppUtils::TermFormat("Notification_Chest");
    case LocalPushType::Energy: return AppUtils::TermFormat("Notification_Energy");
  }
  return {};
}

}  // namespace

void NotificationItem::Describe(Fields& f) {
  f("titleText", titleText);
  // An empty text is left out of the save.
  f("viewText", viewText).SkipDefault();
  f("showTime", showTime);
}

void NotificationItemSpecific::Describe(Fields& f) {
  // The base members go first, so an item reminder starts with the same three fields as a plain
  // one.
  NotificationItem::Describe(f);
  f("category", category);
  f("itemID", itemID);
}

void NotificaltionLocal::Describe(Fields& f) {
  f("notifications", notifications);
  f("itemNotifications", itemNotifications);
}

void NotificaltionLocal::AddNotification(LocalPushType type, DateTime time) {
  // Chest is stored under 100 and Energy under 200.
  notifications[static_cast<int>(type)] = Reminder(TextOf(type), time);
}

void NotificaltionLocal::AddNotification(ItemCategory category, int64_t itemId, DateTime time) {
  const std::string text = AppUtils::TermFormat("Notification_ItemActivationReady",
                                                NotificaltionLocal::ChainName ? ChainName(category) : "");
  // The item id alone is the key: the same id with another category still replaces the entry.
  itemNotifications[itemId] = {Reminder(text, time), static_cast<int>(category), itemId};
}
