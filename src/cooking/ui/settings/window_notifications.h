#pragma once

#include <vector>

#include "cooking/state/model/common_notification_type.h"
#include "cooking/ui/windows/controller_window.h"

class Button_Toggle;

/// The kitchens' reminders, one switch for each group of them.
class Window_Notifications final : public Window_Base {
 public:
  /// One switch and the group that it turns on and off.
  struct Toggle_Notification {
    void Describe(Fields& f);
    /// Off without its button.
    bool State() const;

    CommonNotificationType Type = CommonNotificationType::Unknown;
    Ref<Button_Toggle> Control;
  };

  void Describe(Fields& f) override;
  void Init();

  const std::vector<Toggle_Notification>& Toggles() const { return _toggles; }

 private:
  void OnWake() override;
  void OnToggleChanged(size_t index);

  std::vector<Toggle_Notification> _toggles;
};
