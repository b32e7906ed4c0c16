/*
 * Schedules reminders on the device as the application is paused or quits. Start publishes the
 * instance and subscribes to both events, which meet in OnApplicationPuase. On leaving, that
 * method calls SetNotifications, which prunes expired records, then schedules the item reminders
 * from the user's data and, if wanted, one for full energy.
 */
#include "lobby/settings/local_notification_controller.h"

#include <vector>

#include "base/singleton.h"
#include "boot/lobby_bindings.h"
#include "boot/profile/notification_local.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "engine/injection/container.h"
#include "engine/scene/application.h"
#include "lobby/data/rows/item_rows.h"
#include "lobby/economy/energy_controller.h"
#include "lobby/shop/shop_controller.h"
#include "platform/local_notifications.h"
#include "utils/lobby/term_format.h"
#include "utils/lobby/time_util.h"

namespace {

const LobbyController<LocalNotificationController> Bound{LobbySlot::LocalNotificationController};

// The flag exists so that the lambda runs during static initialisation and installs ChainName. A
// category with no row gives an empty name.
const bool ChainNameRegistered = [] {
  NotificaltionLocal::ChainName = [](ItemCategory category) -> std::string {
    const auto* chain = GameData::Find<GameData::ItemCategoryData>(EnumName(category));
    return chain ? AppUtils::TermFormat(chain->NameKey) : "";
  };
  return true;
}();

}  // namespace

LocalNotificationController::LocalNotificationController(Container& container)
    : _userData(container.Resolve<UserData>()),
      _energyManager(container.TryResolve<EnergyController>()),
      _shopManager(container.TryResolve<ShopController>()) {
  Start();
}

// Leaves `_shopManager` empty; the energy controller may be empty too, and then no energy reminder
// is made.
LocalNotificationController::LocalNotificationController(std::shared_ptr<UserData> user, Ref<EnergyController> energy)
    : _userData(std::move(user)), _energyManager(std::move(energy)) {
  Start();
}

Ref<LocalNotificationController> LocalNotificationController::Instance() {
  return Global<Ref<LocalNotificationController>>();
}

void LocalNotificationController::Start() {
  // Set before the check, so Instance finds the controller even where notifications are disabled.
  Global<Ref<LocalNotificationController>>() = this;
  if (!IsEnabled()) return;
  LocalNotifications& device = LocalNotifications::Current();
  device.Initialize(true);
  (void)device.WasOpenedFromNotification();
  Application::PauseChanged().Add(this, [this](bool paused) { OnApplicationPuase(paused); });
  Application::Quitting().Add(this, [this] { OnApplicationPuase(true); });
}

void LocalNotificationController::OnApplicationPuase(bool pause) {
  if (!IsEnabled()) return;
  // Runs in both directions. On return it is the only step, and so the one that withdraws the
  // reminders; on leaving it clears the ground before the current set is scheduled.
  LocalNotifications::Current().Initialize(true);
  if (pause) SetNotifications();
}

// Item reminders do not depend on the energy option, which guards only the last part. Energy
// already full, or full at this very moment, adds nothing.
void LocalNotificationController::SetNotifications() {
  RemovePast();
  for (const auto& [id, item] : _userData->Notification->itemNotifications) AddNotification(item);
  if (!_userData->Settings->OptionNotification_Energy.Value() || !_energyManager) return;
  const DateTime full = _energyManager->FullChargeTime();
  if (TimeUtil::Now() < full) {
    AddNotification({AppUtils::TermFormat("App_Name"), AppUtils::TermFormat("Notification_Energy"), full.Ticks()});
  }
}

// Prunes the stored records themselves, not just this round's schedule. The comparison is strict:
// an entry due exactly now stays in the record, though AddNotification then passes over it for
// having no delay left.
void LocalNotificationController::RemovePast() {
  NotificaltionLocal& record = *_userData->Notification;
  const int64_t now = TimeUtil::Now().Ticks();
  // Keys first, removal after, so that neither dictionary changes while it is read.
  std::vector<int> pastTypes;
  for (const auto& [type, item] : record.notifications) {
    if (item.showTime < now) pastTypes.push_back(type);
  }
  for (const int type : pastTypes) record.notifications.Remove(type);
  std::vector<int64_t> pastItems;
  for (const auto& [id, item] : record.itemNotifications) {
    if (item.showTime < now) pastItems.push_back(id);
  }
  for (const int64_t id : pastItems) record.itemNotifications.Remove(id);
}

void LocalNotificationController::AddNotification(const NotificationItem& notiItem) {
  const TimeSpan delay = DateTime(notiItem.showTime) - TimeUtil::Now();
  // Whole seconds, cut toward zero: 1.9 s counts as 1 and is scheduled, 0.9 s counts as 0 and is
  // dropped, as is a time already past.
  if (delay.Ticks() / TimeSpan::TicksPerSecond < 1) return;
  LocalNotifications::Current().Schedule({notiItem.titleText, notiItem.viewText, delay, SmallIcon, "", CustomData});
}
