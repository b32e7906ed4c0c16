#pragma once

#include <string>

#include "cooking/state/economy/controller_boosters.h"
#include "engine/tween/tween.h"
#include "framework/time/time_delta.h"
#include "ids/booster_name.h"
#include "utils/cooking/holder_instances.h"

class Animator_Swf_Sleep;
class Button;
class Text;
struct Booster_CountChange;
struct Booster_EndlessStatusChange;
struct Booster_EndlessTimerChange;
struct Booster_StateChange;
struct Tutorial_Change;
struct Window_Disapper;
struct Window_TopWindowChange;

/// A booster button inside a level: it uses the freeze, applies a booster that is chosen before a level, or offers
/// to buy one. In the pause window a tap only selects, and the booster is used as the window closes.
class Button_In_Game_Booster final : public Holder_Instances<Button_In_Game_Booster> {
 public:
  void Describe(Fields& f) override;

  /// Each time the pause window shows.
  void Init();
  void UpdateState();
  void SetSelection(bool selected);
  void UpdateSelection() { SetSelection(!_selected); }
  void ResumeSelection() { SetSelection(_selected); }
  void HideSelection();
  /// A selected booster is used now.
  void ConfirmSelection();
  /// Uses or applies the booster, or with a selectable button toggles its selection; false when it cannot.
  bool ApplyOrUse(bool force);
  void OnClick();

  bool CanUse() const;
  bool IsUsed() const;
  bool IsLocked() const;
  bool IsAvaillableForBuy() const;
  bool IsBoosterRecommended() const;
  bool Selected() const { return _selected; }

  void Pause() const;
  void Resume() const;
  void UnlockEffect();
  void EndTutorial();
  void PlayCantUseAnim();
  void UpdateTimerValue(TimeDelta left);
  /// Minutes and seconds; hours fold into the minutes, days are not shown.
  static std::string EndlessTimeText(TimeDelta left);

  BoosterName Booster = BoosterName::AdvComp;
  Ref<Button> UseButton;
  Ref<SceneObject> CountRoot;
  Ref<Text> CountText;
  Ref<SceneObject> ActiveItem;
  Ref<SceneObject> EndlessItem;
  Ref<Text> EndlessText;
  bool OnlyBuy = false;
  Ref<SceneObject> Icon;
  Ref<Animator_Swf_Sleep> AnimClip;
  bool Selectable = false;
  Ref<SceneObject> SelectMark;
  Ref<SceneObject> UsedMark;
  bool CanBuy = false;
  Ref<SceneObject> AddItem;
  Ref<SceneObject> RecomTooltip;
  Ref<SceneObject> LockedIcon;
  Ref<SceneObject> Locked;
  Ref<SceneObject> Unlock;

 private:
  void OnWake() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void ReadType();
  void SetAnimation();
  void OnCountChange(const Booster_CountChange& e);
  void OnStateChange(const Booster_StateChange& e);
  void OnEndlessTimerChange(const Booster_EndlessTimerChange& e);
  void OnEndlessStatusChange(const Booster_EndlessStatusChange& e);
  void OnWindowDisappear(const Window_Disapper& e);
  void OnTopWindowChange(const Window_TopWindowChange& e);
  void OnTutorialChange(const Tutorial_Change& e);

  BoosterType _type = BoosterType::Custom;
  bool _selected = false;
  TweenSequence _useSeq;
};
