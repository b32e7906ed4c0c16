#pragma once

#include <optional>
#include <vector>

#include "cooking/kitchen/scene/pause_kitchen_motion.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "ids/price_info.h"
#include "utils/cooking/holder_instances.h"

class Text;
class VectorClip;

/// Where a served customer's tip lies until it is tapped, or until the level's tip time has passed. Only the
/// holders with a tip on them are active, so `Instances()` lists exactly those.
class TipHolder : public Holder_Instances<TipHolder>, public IKitchenMotion {
 public:
  /// A tip does not lie down while the kitchen is paused.
  void HoldMotion(bool hold) override { HoldTween(_delaySeq, hold, _delayHeld); }
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  /// Lies down after `Delay`; a tip of no gold is not shown.
  void TryPutTip(const PriceInfo& tipValue);
  virtual void PutTip(const PriceInfo& tipValue);
  /// Lays down at once a tip still waiting for its delay, so that a level which ends meanwhile can book it.
  void PutPendingTip();
  /// The tap on a lying tip.
  void GrabTipClick();
  virtual void GrabTip();

  int TipIndex() const { return _tipIndex; }
  bool IsBusy() const { return GetObject().IsActiveSelf(); }
  bool IsFree() const { return !IsBusy(); }

  Ref<SceneObject> Effect;
  Ref<Text> ValueText;
  /// The coin stack of each size; the large one above 4 gold.
  Ref<SceneObject> SmallStack;
  Ref<SceneObject> LargeStack;
  float Delay = 1.5f;

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  virtual bool CheckDescription();
  /// What more a tip shows while the eco-food booster works.
  virtual void SetDoubleTip() {}

 private:
  void ShowEffect();

  float _grapTimer = 0;
  PriceInfo _tipValue;
  TweenSequence _effectSeq;
  TweenSequence _delaySeq;
  bool _delayHeld = false;
  std::optional<PriceInfo> _pendingTip;
  Vector3 _originalEffectPos;
  int _tipIndex = 0;
  bool _inited = false;
};

/// A tip holder whose coins drop in as clips, with a second stack that follows while the eco-food booster works.
class Swf_Tip_Holder_With final : public TipHolder {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void PutTip(const PriceInfo& tipValue) override;
  void GrabTip() override;
  /// A tap while the coins are still dropping in is not yet a grab.
  void TryGrabTipClick();

  /// One clip for each size of stack.
  std::vector<Ref<VectorClip>> GoldStackSwfs;
  std::vector<Ref<VectorClip>> DoubleTipSwfs;

 protected:
  void OnDestroy() override;
  bool CheckDescription() override;
  void SetDoubleTip() override;

 private:
  static bool IsPlaying(const std::vector<Ref<VectorClip>>& clips, int index);
  static void ShowAndPlay(const std::vector<Ref<VectorClip>>& clips, int index);
  static void Hide(const std::vector<Ref<VectorClip>>& clips, int index);

  TweenSequence _seq;
};
