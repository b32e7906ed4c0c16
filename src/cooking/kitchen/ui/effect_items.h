#pragma once

#include <vector>

#include "base/delegate.h"
#include "cooking/state/config/level_target.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class FlyEffect;
class Image;

/// Flies a number of target icons, one after another, from a source to a destination: the win window's count.
class Effect_Items final : public Component {
 public:
  void Describe(Fields& f) override;

  /// `itemArrived` runs as each of `iterations` items sets off, `allItemsArrived` once after the last has landed.
  void Init(LevelTarget::Types type, int iterations, Action<> itemArrived, Action<> allItemsArrived);
  void Execute();
  bool CheckDescription() const;
  bool IsComplete() const { return _complete; }

  float Delay = 0.5f;
  float MinTotalDuration = 0.75f, MaxTotalDuration = 2;
  float PreferredStepDuration = 0.5f;
  float MinStepDuration = 0.25f, MaxStepDuration = 0.75f;
  Ref<Image> Source;
  std::vector<Ref<Image>> Items;
  Ref<::FlyEffect> FlyEffect;
  float CurrentInterval = 0;
  Ref<Transform> Destination;
  float SpeedScale = 1;

 private:
  static void LockItem(const Ref<Image>& image);
  static void UnlockItem(const Ref<Image>& image);
  void OnLastItem();
  void OnItemArrived() {
    if (_itemArrived) _itemArrived();
  }
  void StartItem();
  void OnItemComplete(const Ref<Image>& image);
  void Finish();

  Action<> _itemArrived;
  Action<> _allItemsArrived;
  int _curIterations = 0;
  int _maxIterations = 0;
  LevelTarget::Types _currentType = LevelTarget::Types::Money;
  Sprite _itemSprite;
  bool _complete = false;
  TweenSequence _seq;
};
