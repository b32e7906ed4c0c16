#pragma once

#include <vector>

#include "base/enum.h"
#include "cooking/state/model/common_notification_type.h"
#include "engine/scene/component.h"
#include "views/base_popup.h"

class Button;
class Text;
class SceneObject;
class Toggle;
struct UserData;

/// A switch of one group of the cooking side's notifications.
struct ToggleNotification {
  void Describe(Fields& f);
  /// Off without a control.
  bool State() const;

  CommonNotificationType Type = CommonNotificationType::Unknown;
  Ref<Toggle> Control;
};

/// The energy notification of the lobby and the cooking side's groups. The energy switch waits until energy matters:
/// far enough into the first city and past the garden's quest.
class NotificationPopup final : public BasePopup {
 public:
  static constexpr int EnergyLevelsNeeded = 60;
  static constexpr int EnergyQuestNeeded = 2250;
  /// The city whose levels count, by its id; the hint names it as players know it.
  static constexpr const char* EnergyCity = "NewYork";

  /// The popup last shown.
  static Ref<NotificationPopup> Instance();

  void Describe(Fields& f) override;
  void Inject(Container& container) override;

  void OnEnergyNotiButtonClicked();
  void OnWheatNotiButtonClicked() {}
  void OnToggleValueChanged(const ToggleNotification& toggle);
  static bool IsEnergySwitchOpen(const UserData& user);

 protected:
  void OnStartShow() override;

 private:
  void InitToggles();
  void SetButtons();

  std::shared_ptr<UserData> _user;
  Ref<Button> _btnWheatNoti, _btnEnergyNoti;
  std::vector<Ref<SceneObject>> _objEnergyNoti, _objWheatNoti;
  Ref<Text> _energyHint;
  /// Over the energy switch while it cannot be switched, so that it does not look live.
  Ref<SceneObject> _energyLock;
  std::vector<ToggleNotification> _toggles;
};

NAMED_ENUM(PlatformTarget, Android, iOS);

/// Keeps an item of the settings only on the platform it is for.
class PlatformItemView final : public Component {
 public:
  void Describe(Fields& f) override { f("platformTarget", _platformTarget); }

 private:
  void OnWake() override;

  PlatformTarget _platformTarget = PlatformTarget::Android;
};
