#pragma once

#include <string>
#include <vector>

#include "base/cancellation.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "lobby/guide/navigation_info.h"

class Animator;
class Transform;

/// Marks a button that a navigation hint leads to. The first live marker of a step wins.
class Navigation final : public Component {
 public:
  NAMED_MEMBER_ENUM(PositionType, Top_Left, Top_Right, BottomLeft, BottomRight);

  void Describe(Fields& f) override;
  static Ref<Navigation> Find(NavigationStep step);

  /// The corner that the finger points at, in world space.
  Vector3 PointedPoint() const;

  NavigationStep Key = NavigationStep::AfterFixTaskRegional;
  PositionType PosType = PositionType::BottomRight;

 private:
  void OnWake() override;
  void OnDestroy() override;
};

/// The lobby's one navigation finger: it points at a marked button three times, once per step for the install, and
/// the first tap anywhere ends it.
class Navigator final : public Component {
 public:
  static constexpr int Plays = 3;
  static constexpr float StepSeconds = 0.5f;
  static constexpr const char* FingerState = "finger";

  static Ref<Navigator> Instance();

  void Describe(Fields& f) override;

  /// Does nothing for a step already shown, unless `isRepeat`, or whose button is not there.
  void StartNavigate(NavigationStep key, bool isRepeat, bool isTween);
  /// Ends the hint and records its step as shown.
  void StopNavigate();
  /// Once any hint has started in this scene.
  bool IsRunning() const { return !CurrentKey.empty(); }
  NavigationInfo& Info() const;

  Ref<Navigation> Current;
  std::string CurrentKey;

 private:
  void OnWake() override;
  void OnDestroy() override;
  void OnUpdate() override;
  void ResetImage();
  void Orient();
  void PlayTween();
  Task<> PlayPulses(CancellationToken token);

  Ref<Transform> _handNode;
  std::vector<Ref<Transform>> _handTarget;
  Ref<Transform> _handOnFocus;
  Ref<SceneObject> _light;
  Ref<Animator> _animator;
  Tween _sequence;
  std::optional<CancellationSource> _pulses;
};

namespace NavigationStarter {

/// Starts the hint after `delaySeconds` of game time, whatever happens meanwhile.
void AsyncDelayStartNavigation(NavigationStep step, bool isTween, float delaySeconds, bool isRepeat);

}  // namespace NavigationStarter

namespace NavigationCaseHelper {

bool IsValid(const std::string& key);
/// After the second level is won and while task 1020 is not done.
bool HandleAfter2L();

}  // namespace NavigationCaseHelper
