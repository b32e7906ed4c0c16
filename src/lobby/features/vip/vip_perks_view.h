#pragma once

#include "engine/scene/component.h"

class Text;

/// What the player's VIP level gives a subscriber: more room for cakes, more coins for a won level and more gems
/// from the kitchens' packs. The VIP view and the subscriber's reminder after an advert share it.
class VipPerksView final : public Component {
 public:
  void Describe(Fields& f) override;
  void Refresh();

 private:
  Ref<Text> _level;
  Ref<Text> _points;
  Ref<Text> _cakes;
  Ref<Text> _coins;
  Ref<Text> _gems;
};
