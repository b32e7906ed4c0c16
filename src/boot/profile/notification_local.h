#pragma once

#include <cstdint>
#include <string>

#include "base/date_time.h"
#include "base/enum.h"
#include "base/ordered_map.h"

class Fields;
DECLARE_NAMED_ENUM(ItemCategory);

enum class LocalPushType { Chest = 100, Energy = 200 };

/// A reminder, in the language that was current when it was made.
struct NotificationItem {
  void Describe(Fields& f);

  std::string titleText;
  std::string viewText;
  /// In ticks.
  int64_t showTime = 0;
};

/// The reminder that one board item is ready.
struct NotificationItemSpecific : NotificationItem {
  void Describe(Fields& f);

  /// An `ItemCategory`.
  int category = 0;
  int64_t itemID = 0;
};

/// The reminders to show while the game is closed. A new one replaces that of the same type or item.
struct NotificaltionLocal {
  void Describe(Fields& f);

  void AddNotification(LocalPushType type, DateTime time);
  void AddNotification(ItemCategory category, int64_t itemId, DateTime time);

  /// The name of an item chain in a reminder. The lobby registers it before the game starts, since the names are
  /// rows of its item table; without it the name is empty.
  inline static std::string (*ChainName)(ItemCategory category) = nullptr;

  /// By the number of the `LocalPushType`.
  OrderedMap<int, NotificationItem> notifications;
  OrderedMap<int64_t, NotificationItemSpecific> itemNotifications;
};
