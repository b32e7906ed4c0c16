#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "cooking/kitchen/effects/pour_commands.h"
#include "cooking/kitchen/effects/watcher_cooking.h"
#include "engine/tween/tween.h"

class Cup_Dependent_Anim;
class VectorClip;
struct Booster_StateChange;
struct Pause_OnPauseChanged;

/// A pourer, such as a coffee pot, that goes to each place as it starts cooking and pours there. Its clip runs faster
/// or slower so that the pouring keeps pace with the cooking it still has to visit.
class Animation_Pour final : public Component, public IWatcher_CookingReceiver {
 public:
  struct PourTarget {
    void Describe(Fields& f);

    Ref<ICooking> PlaceFry;
    /// Where the pour anchor must reach.
    Ref<Transform> PourDestination;
    /// Passed on the way, in order.
    std::vector<Ref<Transform>> Waypoints;
  };

  void Describe(Fields& f) override;

  void OnFoodChangedState(int id, CookingStage stage) override;
  /// The move tween exists and plays.
  bool IsPlayingSequence() const { return _moveSequence.IsActive() && _moveSequence.IsPlaying(); }
  /// The place it last moved to; -1 is home.
  int PlaceId() const { return _placeId; }
  size_t QueuedCommands() const { return _commands.size(); }
  /// The rate that the clip should play at now.
  float ComputeRateScale() const;
  /// Whether the clip holds every pour sequence. Run at set-up, where a missing one is logged and the pourer goes on
  /// without it: it plays nothing there and counts no time.
  bool CheckSequences() const;

  Ref<Transform> PourAnchor;
  Ref<VectorClip> PourClipController;
  std::vector<std::string> PrePourSequences;
  std::vector<std::string> PourSequences;
  std::vector<PourTarget> PourTargets;
  std::string IdleSequence;
  Ref<SceneObject> IdleObject;
  bool UsePauseEffect = true;
  std::vector<Ref<Cup_Dependent_Anim>> AnimCups;

 private:
  struct PourInfo {
    std::vector<Vector3> PathToPourTarets;
    int PlaceFrySortingOrder = 0;
    Ref<Watcher_Cooking> Watcher;
  };

  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { _moveSequence.Kill(); }

  void OnBooster(const Booster_StateChange& e);
  void OnPause(const Pause_OnPauseChanged& e);
  void OnClipStopped(VectorClip& clip);

  void AddMove(int place);
  void AddAnimation(PourState state);
  void RunNextCommand();
  void EndCommand();
  void ChefHelping();
  void PlayList(const std::vector<std::string>& sequences);
  void PlayNextName();
  void MoveTo(int place);
  float MoveDuration() const;
  float DurationOf(const Command_Pour& command) const;
  void ApplyRateScale(float rate);
  void SetIdle(bool idle);
  TweenSequence& ReplaceSequence();

  bool _isNeedToPlayIntro = true;
  float _prePourSequencesDuration = 0;
  float _pourSequencesDuration = 0;
  std::deque<std::shared_ptr<Command_Pour>> _commands;
  std::shared_ptr<Command_Pour> _currentCommand;
  TweenSequence _moveSequence;
  Vector2 _idlePosition;
  int _idleSortingOrder = 0;
  bool _chiefHelperActivated = false;
  std::vector<PourInfo> _pourInfos;
  PourState _pourState = PourState::Pour;
  std::optional<Playing_Animation_Queue> _queue;
  float _tempRateScale = 1;
  bool _isPause = false;
  int _placeId = -1;
  bool _started = false;
};
