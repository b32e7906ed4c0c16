#pragma once

#include <vector>

#include "cooking/state/model/booster_name.h"
#include "engine/input/pointer.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

/// One piece of a reward in the collect window: a touch sends it to its counter.
class ItemHolder : public Component, public IHoverHandler {
 public:
  void Init(const Sprite& picture, Ref<Transform> target, Action<ItemHolder&> onTouch);
  void SetClickable(bool isClickable);
  void MoveOut(const TweenSequence& sequence, float speedScale);
  /// It has left, so its counter may show it.
  virtual void Spend() {}
  virtual bool IsAutoCollected() const { return false; }
  void OnPointerEnter(const PointerEvent&) override;

 private:
  void OnDisable() override { Spend(); }

  Ref<Transform> _target;
  Action<ItemHolder&> _onTouch;
};

/// Gold, spoons or event points.
class Holder_Balance final : public ItemHolder {
 public:
  static void UpdateCurrentBalance();
  void Spend() override;

 private:
  bool _isSpent = false;
};

/// A booster. Counters leave out those that are still on their way.
class Holder_Booster final : public ItemHolder {
 public:
  static int GetTotalDecrease(BoosterName booster);
  static int GetCurrentCount(BoosterName booster);
  static void UpdateAllCount();
  static void Clear();

  void InitDummy(BoosterName booster);
  void Spend() override;
  bool IsAutoCollected() const override { return _booster == BoosterName::Immortality; }

 private:
  BoosterName _booster{};
};
