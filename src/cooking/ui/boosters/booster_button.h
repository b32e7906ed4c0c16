#pragma once

#include <string>
#include <vector>

#include "base/geometry.h"
#include "cooking/ui/windows/window_type.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "ids/booster_name.h"

class Animator_Swf_Sleep;
class Button;
class Tooltip;
struct Booster_CountChange;
struct Booster_EndlessStatusChange;
struct Booster_EndlessTimerChange;
struct Window_StateChange;

/// One booster of the row before a level: its stock or timer, whether it is chosen, and the way to more.
class Booster_Button final : public Component {
 public:
  void Describe(Fields& f) override;

  /// `onClick` also runs when the booster has just been bought from here.
  void Init(bool isRecommended, Action<BoosterName> onClick);
  void SetupLock(bool isSelected);
  /// A mark only, for a booster the game keeps no record of: a tap on it still goes to the slot.
  void MarkLocked(bool isLocked);
  void SelectBooster(bool isChosen);
  void SetBooster_Button();
  bool HasBooster() const;

  void OnClick();
  void ShowTooltip() { SetTooltipShown(true); }
  void HideTooltip() { SetTooltipShown(false); }
  void Pause() const;
  void Resume() const;
  void HideEffects() const;

  BoosterName Id = BoosterName::AdvComp;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnCountChange(const Booster_CountChange& e);
  void OnEndlessStatusChange(const Booster_EndlessStatusChange& e);
  void OnEndlessTimerChange(const Booster_EndlessTimerChange& e);
  void OnLockClick();
  void SetTooltipShown(bool isShown);
  bool IsEndless() const;

  Ref<SceneObject> _addBooster;
  Ref<CanvasGroup> _choseGroup;
  float _chosenAlpha = 1;
  float _unchosenAlpha = 0.5f;
  Ref<SceneObject> _chosenBoosterGlow;
  Ref<Image> _icon;
  Ref<Button> _customButton;
  Ref<Animator_Swf_Sleep> _anim;
  Ref<SceneObject> _lock;
  Ref<SceneObject> _haveBack;
  Ref<SceneObject> _endless;
  Ref<SceneObject> _counterBack;
  Ref<Text> _haveValue;
  Ref<Text> _duration;
  std::string _normalTextId;
  Ref<Tooltip> _tooltip;
  Ref<SceneObject> _recomTooltip;
  Ref<SceneObject> _timerRoot;

  Action<BoosterName> _clickCallback;
  bool _isBuying = false;
  bool _isRecommended = false;
  /// The count the button last heard of, or found when it began to listen.
  int _lastBoostCount = 0;
};

/// Fits a grid of booster buttons to their number.
class Display_Boosters final : public Component {
 public:
  struct FineTuningParam {
    int BoostersCount = 0;
    float BoosterScale = 1;
    Vector2 GridSpacing;
    void Describe(Fields& f);
  };

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void UpdateDisplay();
  int ShownBoostersCount() const;
  FineTuningParam CurFineTuningParam() const;
  /// Takes every button below as the row, when there is one; an authoring tool, so it acts only while the debug
  /// gate is open.
  void FindButtons();
  /// The tuning rows mean nothing while tuning is off, so a field inspector may hide them.
  bool IsHideFineTuningParams() const { return !FineTuning; }

  /// By the level at which they open.
  std::vector<Ref<Booster_Button>> Boosters;
  bool FineTuning = false;
  std::vector<FineTuningParam> FineTuningParams;

 private:
  void OnStart() override;
  void OnDestroy() override;

  FineTuningParam _defFineTuningParam;
};

/// A bar that fills, from where the player last saw it, towards the level at which a booster opens.
class Indicator_Booster_Progress final : public Component {
 public:
  static constexpr float TweenDuration = 2;

  void Describe(Fields& f) override;
  float Progress() const;

  ::WindowType WindowType = ::WindowType::PlayWindow;
  BoosterName Booster = BoosterName::NotOvercook;
  Ref<Image> FillImage;

 private:
  void OnWake() override;
  void OnDisable() override { _tween.Kill(); }
  void OnDestroy() override;
  void OnWindowStateChange(const Window_StateChange& e);

  Tween _tween;
};
