#pragma once

#include "views/base_popup.h"

class Text;
class VipPerksView;

/// The lobby view "VipEquity": after an advert, a subscriber is reminded of what the subscription gives.
class VipEquityPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override;

 protected:
  void OnStartShow() override;

 private:
  Ref<VipPerksView> _perks;
  Ref<Text> _until;
};
