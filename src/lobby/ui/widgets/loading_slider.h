#pragma once

#include "base/task.h"
#include "engine/scene/component.h"

class CanvasGroup;
class Slider;
class Text;

/// A bar that pops up, fills and fades away: what the pass bars that show points earned have in common. Each run
/// begins with `Init`, which stops what the run before left behind; switching the bar off ends the run where it is.
/// The object carries a canvas group, whose alpha fades the whole bar.
class LoadingSlider : public Component {
 public:
  static constexpr float EffectDuration = 1.0f;
  static constexpr float AppearDuration = 0.25f;

  void Describe(Fields& f) override;

  /// Stops the run before, and shows the bar unscaled and transparent, filled to `from`.
  void Init(float from);
  /// Stops the running tweens and the run.
  void Dispose();
  /// `Init` at `from`, then fills to `to` without waiting.
  void SetEffectAsync(float from, float to);
  /// Pulses in, fills (through full when `to` lies below the start), waits and fades out.
  Task<> StartEffect(float to);

 protected:
  /// Once a run, as the bar begins its last move.
  virtual void DuringEffect() {}
  /// A subclass's own sequence, run as the bar's run so that switching the bar off ends it.
  void Run(Task<> run) { _run = std::move(run); }
  /// A tween of the bar's value, which ends with the run.
  Task<> MoveBar(float to, float seconds);
  Task<> Fade(float alpha, float seconds);

  void OnWake() override;
  void OnDisable() override;
  void OnDestroy() override;

  Ref<Slider> _slider;
  Ref<Text> _text, _textRate;
  Ref<CanvasGroup> _canvasGroup;
  float _from = 0;

 private:
  Task<> _run;
};
