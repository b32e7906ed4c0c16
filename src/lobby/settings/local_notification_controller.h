#pragma once

#include <memory>

#include "engine/injection/service.h"

class EnergyController;
class ShopController;
struct NotificationItem;
struct UserData;

/// Puts the lobby's reminders on the device while the game is away: one for each producer that recharges meanwhile,
/// and one for full energy if the player wants it. Coming back withdraws them all.
class LocalNotificationController final : public Service {
 public:
  static constexpr const char* SmallIcon = "default_icon";
  static constexpr const char* CustomData = "Custom Data";

  explicit LocalNotificationController(Container& container);
  LocalNotificationController(std::shared_ptr<UserData> user, Ref<EnergyController> energy);

  /// Empty outside the lobby.
  static Ref<LocalNotificationController> Instance();
  /// Off only where the device's notifications misbehave; a desktop has none such.
  static bool IsEnabled() { return true; }

  /// True on leaving or quitting, false on returning.
  void OnApplicationPuase(bool pause);
  void SetNotifications();
  void RemovePast();
  void AddNotification(const NotificationItem& notiItem);

 private:
  void Start();

  std::shared_ptr<UserData> _userData;
  Ref<EnergyController> _energyManager;
  Ref<ShopController> _shopManager;
};
