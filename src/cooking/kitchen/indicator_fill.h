#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class CanvasGroup;
class Image;

/// A gauge that fills, punches at each change, throbs when full and shrinks away when empty.
class Indicator_Fill final : public Component {
 public:
  void Describe(Fields& f) override;

  /// 0 to 1.
  void UpdateIndicator(float amount);
  void TryStopPunch();

  Ref<CanvasGroup> Group;
  Ref<Image> BarImage;
  Ref<Image> BackImage;
  bool MirrorIndicator = false;
  bool NotHideEmpty = false;
  bool ResetScale = false;

 protected:
  void OnStart() override;
  void OnDestroy() override { _currentSequence.Kill(); }

 private:
  void StopSequence();
  TweenSequence& ReplaceSequence();
  void TryShowHidden();

  TweenSequence _currentSequence;
  bool _isHidden = false;
};
