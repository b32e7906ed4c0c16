#pragma once

#include <vector>

#include "base/disposable.h"
#include "base/geometry.h"
#include "engine/scene/component.h"

class Image;
class Text;

/// One element of the top HUD, or its place in the row. Its graphics must be opaque, since it fades them to 1.
class TopHudView final : public Component {
 public:
  void Describe(Fields& f) override;

  void OnOff(bool onOff);
  /// Fades in from nothing, or out; with `forceFadeOff` it vanishes at once.
  void ShowY(bool onOff, bool forceFadeOff, bool hasDelayOn);
  /// Fades out where it is, and in at `position`.
  void Show(bool onOff, Vector3 position);
  bool IsView() const { return _isView; }

 private:
  void TryInitUI();
  void SetAlpha(float alpha);
  void FadeIn();
  void FadeAlpha(bool onOff, float imageSeconds, float textSeconds);
  void FadeActive(bool onOff, float seconds);

  /// Switched on and off with the element.
  Ref<SceneObject> _flexibleView;
  std::vector<Ref<Image>> _images;
  std::vector<Ref<Text>> _texts;
  bool _isView = true;
  Disposable _timer;
};
