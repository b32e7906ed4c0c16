#pragma once

#include <string>
#include <vector>

#include "base/delegate.h"
#include "base/geometry.h"
#include "engine/scene/event_list.h"
#include "engine/tween/tween.h"
#include "ids/booster_name.h"
#include "utils/cooking/holder_instances.h"

class CanvasGroup;
class VectorClip;
struct Booster_StateChange;

/// Shows its children only while its booster is active in the level; as the level opens its indicator flies in.
class Scene_Booster_On final : public Holder_Instances<Scene_Booster_On> {
 public:
  void Describe(Fields& f) override;

  bool IsRequred() const;
  /// Shows or hides the children by the booster; true when it is active.
  bool TryActivate();
  void Animate(float delay, Action<> onStart);
  bool IsPlaying() const { return _animated; }

  BoosterName Booster = BoosterName::NotOvercook;
  bool CheckOnEnable = false;
  bool Active = false;

 private:
  void OnStart() override;
  void OnEnable() override;
  void OnDestroy() override;
  void OnBoosterStateChange(const Booster_StateChange& e);
  void SetChildren(bool shown);

  Vector2 _offset{-193, 650};
  float _duration = 1.45f;
  Ref<Transform> _indicator;
  Ref<CanvasGroup> _group;
  Ref<Transform> _activeItem;
  TweenSequence _seq;
  bool _animated = false;
};

/// The kitchen's opening look: the boosters standing in the scene fly in one after another, lowest first.
class Appear_Scene_Boosters final : public Component {
 public:
  void Describe(Fields& f) override;

  void Play();
  void Init();
  void PlayAnims();
  bool IsCompleted() const { return _sceneBoosters.empty(); }

  float BeginDelay = 0;
  float DelayBetweenBoosters = 0.1f;

 private:
  std::vector<Ref<Scene_Booster_On>> _sceneBoosters;
};

/// Switches a clip to its booster variant while the booster is active, from the frame it has reached.
class Scene_Anim_Booster_On final : public Component {
 public:
  void Describe(Fields& f) override;
  void TryChangeSeq();

  ::BoosterName BoosterName = ::BoosterName::NotOvercook;
  Ref<VectorClip> Clip;
  std::string BoosSeq;

 private:
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;
  void OnBoosterStateChange(const Booster_StateChange& e);
};

/// The stage's frost while a freeze runs: around the clock on a timed level, around the customers' count otherwise.
class Apply_Stage_UI_Freeze_Booster final : public Component {
 public:
  void Describe(Fields& f) override;

  std::vector<Ref<SceneObject>> TimerFrameObjects;
  std::vector<Ref<SceneObject>> VisitorsFrameObjects;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnBoosterStateChange(const Booster_StateChange& e);
};

/// Runs one of two scene actions by whether a booster is active, for a lesson to branch on.
class Checker_Booster final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void CheckActive_Booster();

  BoosterName Name = BoosterName::ChefHelping;
  EventList<> FalseActive;
  EventList<> TrueActive;
};
