#pragma once

#include "base/fields.h"
#include "cooking/kitchen/machines/cooking.h"
#include "cooking/utils/pool.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"

class CanvasGroup;
class Image;

/// The dial over a food that cooks: it fills while the food cooks, turns red while it burns, and pulses in the last
/// seconds. It counts nothing itself; it shows what its source reports.
class Timer_Cooking final : public Listener_I_Cooking, public IPoolHandler {
 public:
  struct State_Sprite {
    Sprite Bar;
    Sprite Back;
    void Describe(Fields& f) {
      f("Bar", Bar);
      f("Back", Back);
    }
    bool IsValid() const { return Bar && Back; }
  };

  static const std::vector<Ref<Timer_Cooking>>& Instances();

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  /// Names what the template lacks; a tool for whoever builds one, silent unless the debug gate is open.
  void Validate();
  void Register() override { Pool::Register(this); }
  void Init() override {}
  void Deinit() override;

  const Ref<ICooking>& Cooking() const { return _cooking; }
  void SetCooking(const Ref<ICooking>& cooking);
  void OnFoodChangedState(CookingStage stage) override;
  void OnCookingUpdate(float time, float targetTime) override;
  void TryUpdateBoostedState();
  /// Sizes the pictures, and mirrors the bar, for one place. The timer itself keeps scale 1, which its animations run
  /// to. Set outright, not multiplied, since the pool copies a timer that may be out in play and sized there.
  void SetDialScale(float scale, bool mirrorBar);
  /// Wears one place's pairs over its own; an invalid pair leaves its own showing. Kept apart from the described
  /// pairs, since the pool copies a timer that may be out in play and dressed there. Back in the pool, it undresses.
  void Dress(const State_Sprite& regular, const State_Sprite& boosted, const State_Sprite& red,
             const State_Sprite& danger);
  /// The pair it shows for one of its own, dressed or not.
  const State_Sprite& Worn(const State_Sprite& own) const;
  bool IsDangerTime() const { return _targetTime - _time < DangerTime; }
  bool IsDanger() const { return _overcookDanger; }
  CookingStage Stage() const { return _currentStage; }

  Ref<CanvasGroup> Group;
  Ref<Image> BarImage;
  Ref<Image> BackImage;
  State_Sprite RegularState, RegularBoostedState, RedState, RedDangerState;
  bool IgnoreChefHelping = false;
  float DangerTime = 3;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void SetSprites(const State_Sprite& state);
  TweenSequence Replace();
  void PlayAppear();
  void PlaySwitch(const State_Sprite& state);
  void PlayHide();
  void PlayDangerPulse();

  float _time = 0;
  float _targetTime = 1;
  CookingStage _currentStage = CookingStage::Off;
  Ref<ICooking> _cooking;
  TweenSequence _currentSequence;
  bool _overcookDanger = false;
  State_Sprite _skin[4];
};
