#pragma once

#include <list>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "cooking/kitchen/effects/watcher_cooking.h"
#include "engine/tween/tween.h"

class VectorClip;
struct Booster_StateChange;

/// The points that a pourer passes on its way from home to one place, and back.
struct Poits_Pre_Target {
  void Describe(Fields& f);

  std::vector<Ref<Transform>> Points;
  /// After which point it is drawn as the place is; -1 is after the last.
  int ChangeSortingIndex = -1;
};

/// A pourer that flies to each place as it starts cooking, in turn, pours there, leaves a picture on the place and
/// flies home when nothing is left. It plays faster the more places wait.
class Controller_Pour_Animation final : public Component, public IWatcher_CookingReceiver {
 public:
  struct ListTarget {
    void Describe(Fields& f);

    std::vector<Ref<Transform>> Points;
  };

  void Describe(Fields& f) override;

  void OnFoodChangedState(int id, CookingStage stage) override;

  bool IsBusy() const { return _busy; }
  int CurrentPourPlace() const { return _currentPourPlace; }
  const std::list<int>& Queue() const { return _pourQueue; }
  const Ref<VectorClip>& Clip() const { return _clip; }

  std::vector<Poits_Pre_Target> PreTargetPoints;
  std::vector<Ref<Transform>> TargetPoints;
  std::vector<ListTarget> ListTargetPoints;
  std::vector<std::string> PourSequence;
  std::vector<Ref<SceneObject>> Places;
  std::vector<Ref<SceneObject>> Replacers;
  std::vector<Vector3> LevelOffsets;
  std::string LevelType;
  int ReplacerAfterSeq = 0;
  Ref<Transform> AnimatedObject;
  Ref<SceneObject> IdleObject;
  float FlyTime = 0.5f;
  float SmallDelayTime = 0.1f;
  float BaseAnimSpeed = 1;
  float SpeedupMul = 1;
  bool ChangeSortingOrder = false;
  bool DontChangePatchSortingOrder = false;
  std::string ReturnSequence;
  int ReturnFrame = -1;

 private:
  void OnWake() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { _sequence.Kill(); }
  void OnUpdate() override;
  void OnBooster(const Booster_StateChange& e);

  void AddPlace(int place);
  int TakeNextPlace();
  void StartPouring();
  void MoveToPlace(int place, bool fromHome);
  Vector3 PourPoint(int place) const;
  void LiftSortingOrder(int place);
  void ArrivedAtPlace(int place);
  void FinishPour();
  void FlyHome();
  void ArrivedHome();
  void ShowReplacer(int place, bool show);
  std::vector<float> Shares(Vector3 from, const std::vector<Ref<Transform>>& points, Vector3 to) const;
  TweenSequence& ReplaceSequence();

  Ref<VectorClip> _clip;
  std::list<int> _pourQueue;
  TweenSequence _sequence;
  Vector3 _homePosition;
  bool _busy = false;
  bool _animationPlaying = false;
  bool _boosterUsed = false;
  bool _inited = false;
  int _defaultClipSortingOrder = 0;
  int _pourSequenceIndex = 0;
  int _currentPourPlace = -1;
  int _lastPourPlace = -1;
  int _foodUpgradeLvl = 0;
};
