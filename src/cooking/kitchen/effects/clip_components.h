#pragma once

#include <string>
#include <vector>

#include "base/geometry.h"
#include "cooking/kitchen/scene/pause_kitchen_motion.h"
#include "engine/animation/animation_clip.h"
#include "engine/scene/event_list.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

class Animator;
class ParticleSystem;
class VectorClip;

/// A delivery animal that walks in loaded, stands while it is unloaded, and walks away empty.
class Animation_Camel_Swf final : public Component, public IKitchenMotion {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void Delivery(float time);
  void Leave();
  void HoldMotion(bool hold) override { HoldTween(_sequence, hold, _held); }

  Ref<VectorClip> ClipController;
  std::string MoveFullSeq, PeaceFullSeq, PeaceEmptySeq, MoveEmptySeq;
  Ref<Transform> StartPos, PeacePos, EndPos;
  float TimeLeave = 3.0f;
  float PachMove = 0.5f;
  float DelayGive = 3.0f;

 private:
  void OnWake() override;
  void Switch(const std::string& sequence);
  void Replace(TweenSequence sequence);
  Vector3 LocalOf(const Ref<Transform>& spot) const;

  float _timeMoveStart = 0;
  TweenSequence _sequence;
  bool _held = false;
};

/// Plays one of its object's clips, chosen at random, after a random wait; and again and again if asked.
class Animation_Randomize final : public Component, public IKitchenMotion {
 public:
  void Describe(Fields& f) override;
  /// Its waits stand still while held; the clip itself is held with the kitchen's clip players.
  void HoldMotion(bool hold) override { _held = hold; }

  float StartAnimationDelayRange = 5.0f;
  bool Repeat = false;
  float MinRepeatDelay = 0, MaxRepeatDelay = 0;

 private:
  void OnWake() override;
  Task<> Run(float delay);
  Task<> WaitSeconds(float seconds);

  Ref<Animator> _animator;
  std::string _clip;
  float _length = 0;
  bool _held = false;
};

/// Walks a clip round a looped route: each step plays a sequence while it moves to a point.
class Animation_Swf_Move final : public Component, public IKitchenMotion {
 public:
  void Describe(Fields& f) override;
  int StepCount() const;
  void HoldMotion(bool hold) override { HoldTween(_sequence, hold, _held); }

  Ref<VectorClip> SwfController;
  Curve AnimEase = Ease::Linear;
  std::vector<std::string> SequenceNames;
  std::vector<float> SequenceTime;
  std::vector<Vector2> DestinationPoints;

 private:
  void OnStart() override;
  void OnDestroy() override { _sequence.Kill(); }
  void NextStep();

  int _seqIndex = -1;
  TweenSequence _sequence;
  bool _held = false;
};

/// Gives a clip the asset, speed, place and sequence of the player's upgrade levels.
class Animation_Tiered_Swf final : public Component {
 public:
  void Describe(Fields& f) override;

  std::string FoodType, MachineType;
  Ref<VectorClip> TargetController;
  std::vector<float> AnimationSpeed;
  std::vector<ClipSet> Animations;
  std::vector<Vector3> CustomPosition;
  std::vector<std::string> CustomSequence;

 private:
  void OnStart() override;

  int _level = 0, _timeLevel = 0;
};

/// A clip for each upgrade level, played and stopped by scene events, hidden while its kit is locked.
class Animation_Upgrade_Depended_Play_Swf final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void Play(bool rewind);
  void Stop(bool rewind);
  void PlayIfStopped();
  void DeInit();

  std::string Upgrade, Kit;
  std::vector<Ref<VectorClip>> LevelClipControllers;
  bool ChangeSceneObjectActive = false;
  bool PlayOnStart = false;
  EventList<> OnPlayAction, OnStopPlayingAction;

 private:
  void OnStart() override;
  void OnDestroy() override { DeInit(); }
  void Setup();
  Ref<VectorClip> Usable() const;
  void OnClipStarted(VectorClip&) { OnPlayAction(); }
  void OnClipStopped(VectorClip&) { OnStopPlayingAction(); }

  int _upgradeLevel = 0;
  bool _isKitAvailable = false;
  Ref<VectorClip> _attached;
};

/// Plays a clip each time it is shown, and reveals an item when the clip ends.
class Item_Play_Animation_And_Activate final : public Component {
 public:
  void Describe(Fields& f) override;

  Ref<VectorClip> AnimationController;
  Ref<SceneObject> ItemToActivate;

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStopped(VectorClip&);
};

/// The particles of a machine's appearance, shown when it is played.
class Effect_Appear final : public Component {
 public:
  void DescribeOperations(Operations& op) override;
  void Play();

 private:
  void OnStart() override;

  std::vector<Ref<ParticleSystem>> _systems;
};
