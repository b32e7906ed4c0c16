#pragma once

#include <set>
#include <string>
#include <string_view>

#include "engine/animation/animated.h"
#include "engine/animation/clip_playback.h"

/// A state machine whose states are its clips. When enabled it starts afresh, unless `Play` has just chosen a state.
class Animator final : public ClipHost {
 public:
  void DescribeOperations(Operations& op) override;

  /// Shows that state at once, from a fraction of its length. Jumping ahead in the running state fires the events
  /// that lie between, so that nothing waits for them in vain.
  void Play(std::string_view state, float normalizedTime = 0);
  /// Advances by hand, enabled or not.
  void Update(float seconds) { Animate(seconds); }

  /// Stays set until a transition takes it. A trigger that no transition names starts the clip of its own name.
  void SetTrigger(std::string_view trigger);
  void ResetTrigger(std::string_view trigger) { _triggers.erase(std::string(trigger)); }
  void SetBool(std::string_view flag, bool value);
  bool GetBool(std::string_view flag) const { return _flags.contains(flag); }
  /// Whether any transition asks for that flag.
  bool HasBool(std::string_view flag) const;

  const AnimationClip* CurrentClip() const { return _playback.Clip(); }
  bool IsInState(std::string_view state) const { return CurrentClip() && CurrentClip()->Name == state; }
  /// 1 or more once the state has played through; a looping one goes on counting.
  float NormalizedTime() const;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnClipsChanged() override;
  void Animate(float seconds) override;

  void Enter(const AnimationClip* clip);
  void EnterStartState();
  void TakeTransition();
  bool Allows(const ClipTransition& transition) const;
  bool NamesTrigger(std::string_view trigger) const;
  void PlayFromStart(std::string_view state) { Play(state); }

  ClipPlayback _playback;
  std::set<std::string, std::less<>> _triggers;
  std::set<std::string, std::less<>> _flags;
  bool _reachedEnd = false;
  bool _stateChosen = false;
};
