#pragma once

#include <vector>

#include "base/enum.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class Checkpoint_Extra_Map;
class Idle_Swf_Play_Once_And;
class Level;
class PathMover;
class VectorClip;
struct ExtraMap_EventComplete;
struct ExtraMap_LevelLose;
struct ExtraMap_MapFirstOpen;
struct Factory_CakesCountChange;
struct UnboxingEffect_Finish;
struct Window_Hide;

/// A bus drives into an event's town the first time its map opens.
class Anim_Bus_Come final : public Component {
 public:
  void Describe(Fields& f) override;

  Ref<Idle_Swf_Play_Once_And> Animation;
  Ref<Transform> StartPoint, EndPoint;

 private:
  void OnWake() override;
  void OnDestroy() override;
  void OnFirstEnter(const ExtraMap_MapFirstOpen&);

  TweenSequence _seq;
};

/// Once an event is complete, every later close of its end window plays the clip and swaps the town's pieces.
class Finish_Swf_Anim_On_Event final : public Component {
 public:
  void Describe(Fields& f) override;

  Ref<VectorClip> SwfController;
  std::vector<Ref<SceneObject>> OpenItems, CloseItems;

 private:
  void OnWake() override;
  void OnDestroy() override;
  void OnEventComplete(const ExtraMap_EventComplete&) { _eventCompleted = true; }
  void PlayAnim(const Window_Hide& e);

  bool _eventCompleted = false;
};

/// A lost level of an event's road sends the crowd by the road running, one more for each level further on.
class Lose_Crowd_Escape_On final : public Component {
 public:
  void Describe(Fields& f) override;

  std::vector<Ref<Idle_Swf_Play_Once_And>> CrowdAnims;

 private:
  void OnWake() override;
  void OnDestroy() override;
  void OnLevelLose(const ExtraMap_LevelLose& e);
};

/// A token on a level's node that goes once the level is completed.
class Chip final : public Component {
 public:
  bool IsVisible() const;
  void CheckVisibleState();

 private:
  void OnWake() override;
  void OnStart() override { CheckVisibleState(); }
  void OnEnable() override;
  void OnDisable() override;
  void OnEffectFinish(const UnboxingEffect_Finish&) { CheckVisibleState(); }

  Ref<Level> _level;
};

/// A canoe by an event's road that sets off once the gift of its checkpoint has been shown, and idles at its goal
/// after that.
class Event_Canoe_In_Summer final : public Component {
 public:
  void Describe(Fields& f) override;

  void StartAnimation();
  void IdleEnd();

  Ref<Level> LevelNode;
  Ref<::Checkpoint_Extra_Map> Checkpoint;

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnWindowHide(const Window_Hide& e);
  void OnClipStopped(VectorClip&) { IdleEnd(); }

  Ref<VectorClip> _swfClipController;
  int _rewardLevel = -1;
  bool _subscribed = false, _waitsForStop = false;
};

/// Cable cars that run their routes each time the cupcake bakery's batch has been emptied; with `ReverseMove` two of
/// them trade directions after every run.
class Controller_Funicular_Animation final : public Component {
 public:
  NAMED_MEMBER_ENUM(MoveDirectionType, In, Out);
  struct Funicular {
    Ref<PathMover> Mover;
    MoveDirectionType Direction = MoveDirectionType::In;
    bool DisableOnIdle = false;
    void Describe(Fields& f);
  };

  void Describe(Fields& f) override;

  void StartChangeAnimation();

  std::vector<Funicular> Funiculars;
  std::vector<Ref<Transform>> InWaipoints, OutWaipoints;
  float Delay = 0;
  bool ReverseMove = false;

 private:
  void OnStart() override;
  void OnDisable() override;
  void OnCakesHadChanged(const Factory_CakesCountChange& e);
  void ChangeAnimation();
  void Play(Funicular& funicular);
  void OnMoveComplete();

  TweenSequence _seq;
  int _current = 0;
  bool _init = false, _subscribed = false;
};
