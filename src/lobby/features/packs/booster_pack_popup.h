#pragma once

#include "views/base_popup.h"

class ShopItemView;

/// The lobby's popup "BoosterPack": the booster pack that waits on the map, with its price and what it holds.
class BoosterPackPopup final : public BasePopup {
 public:
  static constexpr const char* ShopKey = "BoosterPack_0";
  /// Its key in the profile's `FirstViewTime`: once there, the pack's announcing dialogue stays quiet.
  static constexpr const char* FirstViewKey = "BoosterPack";

  void Describe(Fields& f) override;

 protected:
  void OnStartShow() override;

 private:
  Ref<ShopItemView> _item;
};
