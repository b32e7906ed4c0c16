#pragma once

#include "cooking/state/core/controller_unbuilt.h"
#include "cooking/state/model/common_notification_type.h"

/// The cooking side's own notifications, by group.
class Controller_Notifications final : public Controller_Unbuilt<Controller_Notifications> {
 public:
  UNBUILT("cooking notifications: the groups' switches and their schedule");
  using Controller_Unbuilt::Controller_Unbuilt;

  /// A group never set counts as enabled.
  bool GetEnabledState(CommonNotificationType) const { return true; }
  void SetEnabledState(CommonNotificationType, bool) {}
};
REGISTER_STATE_CONTROLLER(Controller_Notifications);
