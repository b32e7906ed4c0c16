#pragma once

#include <optional>

#include "cooking/state/links/controller_deep_link.h"
#include "cooking/ui/rewards/window_prize_on_hide.h"

/// The first waiting gift of a redeemed promo code. Whatever closes the window claims and credits it, once per showing.
class Window_Deeplinking_Promo_Prize final : public Window_Prize_On_Hide {
 public:
  void Show();

 private:
  void PayOnHide() override;

  std::optional<Controller_Deep_Link::Info_Deep_Link_Reward> _reward;
};
