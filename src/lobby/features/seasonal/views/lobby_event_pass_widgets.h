#pragma once

#include <string>
#include <vector>

#include "base/disposable.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class Slider;
class Text;

/// A seasonal pass's step badge: the reached step ringed, reached steps apart from those ahead, step 0's own mark in
/// place of a number, and "MAX" past the pass's last step.
class LobbyEventPassLevelIconVIew final : public Component {
 public:
  void Describe(Fields& f) override;
  /// The step the run's points reach now; nothing without the run's record.
  void SetData(const std::string& eventKey);
  void SetData(const std::string& eventKey, int step);

 private:
  Ref<SceneObject> _goCurrentStep, _goUnlocked, _goLocked;
  std::vector<Ref<SceneObject>> _goZeros;
  std::vector<Ref<Text>> _textSteps;
};

/// A seasonal pass's bar within its current step, with the points into it and, on a badge, the step reached or the
/// next one. The first key it is given holds.
class LobbyEventPassSliderView final : public Component {
 public:
  void Describe(Fields& f) override;
  void SetKey(const std::string& eventKey);

 private:
  void Inject(Container& container) override;
  void Show(int points);

  Ref<Text> _textExp;
  Ref<LobbyEventPassLevelIconVIew> _levelIcon;
  bool _isCurrentLevel = true;
  Ref<Slider> _slider;
  std::string _key;
  Disposable _watchStep, _watchPoints;
  Tween _glide;
};

/// A bar of a small pass: within the current step, across the whole pass, or toward the first reward that waits;
/// with a badge of the step reached or the next. The first key it is given holds.
class MiniPassSliderView final : public Component {
 public:
  void Describe(Fields& f) override;
  void SetKey(const std::string& eventKey);

 private:
  void OnWake() override;
  void Apply();

  int _type = 0;
  Ref<Text> _textExp;
  Ref<LobbyEventPassLevelIconVIew> _levelIcon;
  bool _isCurrentLevel = true;
  int _targetStep = -1;
  bool _showMaxExp = false;
  Ref<Slider> _slider;
  std::string _key;
  Disposable _watch, _watchStep;
};

/// Shown while the run's ticket is bought, or with `ActiveWhenVip` false while it is not, following every purchase.
class OnOffyLobbyEventPassPurchased final : public Component {
 public:
  void Describe(Fields& f) override { f("ActiveWhenVip", _activeWhenVip); }
  void SetData(const std::string& eventKey);

 private:
  bool _activeWhenVip = true;
  std::string _key;
  Disposable _watch;
};
