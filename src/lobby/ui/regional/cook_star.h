#pragma once

#include <string>

#include "engine/scene/component.h"

class Animator;
class Slider;
class Text;
class Tooltip;
class UINotification;
struct Grind_StateChange;

/// A city star of the region popup: progress toward a billboard's level, and its reward once that level is reached.
class CookStar final : public Component {
 public:
  void Describe(Fields& f) override;

  /// `level` is the billboard's level number in the city. A full star whose reward is not recorded pays it.
  void SetUp(float progress, int level, const std::string& cityName);
  void ShowReward();
  bool IsLocked() const;

 private:
  Task<> RewardSequence();

  Ref<Slider> _slider;
  Ref<SceneObject> _normal;
  Ref<SceneObject> _completed;
  Ref<Transform> _canReceive;
  Ref<Text> _txtNormal;
  Ref<Animator> _animator;
  /// Says which level fills the star: the number alone told players nothing.
  Ref<Tooltip> _tip;
  bool _isCompleted = false;
  std::string _cityName;
  int _cityIdx = 0;
  Task<> _reward;
};

/// Lit while one of the city's grind levels is open and ready.
class GrindRedDot final : public Component {
 public:
  void Describe(Fields& f) override;
  void SetInit(const std::string& cityName);
  void SetRedDot();

 private:
  void OnWake() override;
  void OnDestroy() override;
  void GrindStateRedDot(const Grind_StateChange&) { SetRedDot(); }

  Ref<UINotification> _redDot;
  std::string _cityName;
};
