#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class CanvasGroup;
class Image;
class Text;
struct Booster_StateChange;
struct Kitchen_SellDish;
struct Kitchen_SellFood;
struct Pause_OnPauseChanged;
struct Tutorial_Change;
struct Tutorial_Finish;

/// The countdown of a combo: a bar that empties while the next sale may still add to the combo. A step lights up with
/// a short jolt that takes the first moments of the window, and a lit one only tops up.
class Indicator_Combo final : public Component {
 public:
  /// Seconds of the window that the lighting jolt takes.
  static constexpr float InitAnimTime = 0.2f;

  void Describe(Fields& f) override;

  /// Reads the length of the window, the super combo's when it waits longer.
  void Setup();
  /// Lights the step, or tops up a lit one.
  void Activate();
  /// Puts the step out at once; one still lighting up goes dark as its jolt ends.
  void Shut();
  /// Empties a lit step with a short slide.
  void FastEmpty();
  /// Tops a lit step up with a short slide.
  void FastFill();
  /// The window ran out: the step goes out with a sag.
  void Deactivate();
  /// Flashes the step's highlight.
  void ShowEffect();
  void UpdateMaxComboTime();
  float ActiveTime() const { return _comboTime - InitAnimTime; }
  bool IsActive() const { return _active; }
  bool IsActivating() const { return _activating; }
  float RemainingTime() const { return _remainingTime; }

  Ref<Image> ActiveState;
  Ref<CanvasGroup> EffectState;

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void ActivateComplete();
  void SetFill(float amount) const;
  void OnBoosterStateChange(const Booster_StateChange& e);

  bool _initied = false;
  bool _active = false;
  bool _timeEnabled = false;
  bool _activating = false;
  float _comboTime = 1;
  float _remainingTime = 0;
  TweenSequence _seq;
  TweenSequence _seqShowEffect;
};

/// The pay of one combo level, which pops up when that level is reached.
class Effect_Combo_Value final : public Component {
 public:
  void Describe(Fields& f) override;

  void Setup(int comboValue);
  /// Pops the pay up; during a combo lesson it stays up until the lesson lets it go.
  void Trigger();
  /// Ends its pop at once, so that the next level's pay, which pops beside it, never stands over it. A pay that a
  /// lesson holds up stays.
  void Settle() { _seq.Complete(false); }
  bool CheckDescription() const;

  Ref<CanvasGroup> CanvGroup;
  Ref<Text> ComboText;

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void Resume();
  void OnTutorialChange(const Tutorial_Change& e);
  void OnTutorialFinish(const Tutorial_Finish& e);
  void Unsubscribe();

  Vector3 _effectScale = Vector3::All(1.6f);
  TweenSequence _seq;
};

/// Counts the sales made in quick succession, and pays for each one from the first combo level that pays.
class ComboBoard final : public Component {
 public:
  /// One look of the board: the usual one, and the one of the super combo.
  struct PanelSetup {
    Ref<SceneObject> Root;
    Ref<Text> Counter;
    std::vector<Ref<Effect_Combo_Value>> ValueEffects;
    Ref<Image> ProgressBar;
    Ref<Indicator_Combo> Indicator;

    void Describe(Fields& f);
    void ResetBar() const;
  };

  void Describe(Fields& f) override;

  int CurCombo() const { return _curCombo; }
  float ComboTimer() const { return _comboTimer; }
  /// For the automatic player: the timer full, behind the debug gate.
  void SetupDebugComboTimer();

  std::vector<PanelSetup> Panels;
  /// What rises from the served order, one for each combo level (entry k for level k + 1; entries may be empty).
  /// Its "ComboText" names the level, "ComboTextIce" does so under the super combo, and "Gold" shows the pay.
  std::vector<Ref<SceneObject>> Effects;

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  PanelSetup* Current();
  void ReadSettings();
  /// The longer window of the super combo announces itself: the board swells in and its countdown throbs.
  void ApplyLongDelay();
  void ChoosePanel();
  void ResetupCombo();
  void InitComboRewards();
  /// Without a position, the serve filled no order and nothing rises.
  void OnSell(std::optional<Vector3> pos);
  void OnSellFood(const Kitchen_SellFood& e);
  void OnSellDish(const Kitchen_SellDish& e);
  void OnBooster(const Booster_StateChange& e);
  void OnTutorialChange(const Tutorial_Change& e);
  void OnPause(const Pause_OnPauseChanged& e);
  void LabelEffects();
  void ShowReward(Vector3 pos, int gold);

  int _curCombo = 0;
  float _comboTimer = 0;
  int _maxCombo = 0;
  float _comboTimeValue = 0;
  bool _boosterActive = false;
  TweenSequence _longDelaySeq;
  /// The rising effects' sequences, by entry: they stand still while the kitchen is paused.
  std::vector<TweenSequence> _effectSeqs;
};
