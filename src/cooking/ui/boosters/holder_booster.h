#pragma once

#include "cooking/ui/rewards/item_holder.h"
#include "engine/render/sprite.h"
#include "ids/booster_name.h"

/// A booster on its way to its counter. It is granted already, so counters leave it out until it is spent.
class Holder_Booster final : public ItemHolder {
 public:
  /// Spends all that are on their way.
  static void Clear();
  static void UpdateAllCount();
  static int GetTotalDecrease(BoosterName booster);
  /// The stock that a counter should show.
  static int GetCurrentCount(BoosterName booster);

  void Init(BoosterName booster, const Sprite& sprite, Action<ItemHolder&> onCollect, bool active = true);
  /// Counts as on its way, but shows nothing.
  void InitDummy(BoosterName booster) { Init(booster, {}, {}, false); }

  void Spend() override;
  Ref<Transform> GetTarget() const override;
  bool IsAutoCollected() const override { return _booster == BoosterName::Immortality; }

 private:
  BoosterName _booster{};
};
