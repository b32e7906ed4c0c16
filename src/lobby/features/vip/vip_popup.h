#pragma once

#include "base/disposable.h"
#include "base/task.h"
#include "views/base_popup.h"

class Button;
class Text;
class VipPerksView;

/// The lobby view "Vip": the player's VIP level and its perks, how long the subscription still runs, and the
/// weekly subscription for sale while none runs.
class VipPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void Inject(Container& container) override;

 protected:
  void OnStartShow() override;

 private:
  void Refresh();
  void Buy();
  Task<> Purchase();

  Ref<VipPerksView> _perks;
  Ref<Text> _status;
  Ref<Button> _buy;
  Ref<Text> _price;
  Ref<SceneObject> _subscribed;
  Disposable _priceWatch;
  Task<> _purchase;
};
