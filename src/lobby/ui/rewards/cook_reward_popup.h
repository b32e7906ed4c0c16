#pragma once

#include <string>
#include <vector>

#include "base/unbuilt.h"
#include "lobby/ui/rewards/ui_event_handle_manage.h"
#include "lobby/ui/views/base_popup.h"

/// Shows rewards that have just been granted.
class CookRewardPopup final : public BasePopup {
 public:
  void Init(const std::vector<UIEventHandleManage::RewardDisplay>& /*items*/, const std::string& /*titleKey*/) {
    UNBUILT("cooking reward popup");
  }
};
