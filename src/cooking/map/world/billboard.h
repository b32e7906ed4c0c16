#pragma once

#include <string>
#include <vector>

#include "cooking/map/level_locks.h"
#include "cooking/utils/pool.h"
#include "engine/render/sprite.h"
#include "ids/level_id.h"

class Billboard;
class Effect_Unboxing_Levels_On_Map;
class Image;
class Text;

/// The plate under a billboard that grades its stretch of road: the lowest tier won on it.
class Star_Billboard final : public Component {
 public:
  void Describe(Fields& f) override;

  /// Shows the grade, and pays the reward when it has risen past a grade of at least 1 since last seen.
  void SetupState(Billboard& billboard);
  void ToggleWindow();

  std::vector<Sprite> Stars;
  int UpgradeLevel = 0;
  bool WindowEnabled = true;

 private:
  void OnStart() override;
  void OnDestroy() override;
  void ShowGrade(int index);
  void RewardAppear(int grade);

  int _regionIndex = 0, _billboardIndex = 0;
  Ref<Image> _image;
  TweenSequence _seq;
};

/// The key counter that an Available billboard borrows from the map's pool, and keeps for the scene's life.
class Counter_Billboard final : public Component, public IPoolHandler {
 public:
  void Describe(Fields& f) override;
  void Register() override { Pool::Register(this); }
  void Init() override {}
  void Deinit() override {}

  Ref<::Text> Text;
};

/// A billboard across the city's road: what is behind it stays hidden until enough keys are won before it.
class Billboard final : public Locker_Levels_Road {
 public:
  static constexpr float AutoOpenTime = 3;

  void Describe(Fields& f) override;

  static const std::vector<Ref<Billboard>>& Instances();

  void TryOpenWindow();
  /// Makes the stretch's unfinished levels jump, as a hint of what to play for this tier.
  void TryShowJumpAnimForLevels(int subLevel);
  /// The lowest tier reached over its levels; the largest int for none.
  int GetMinProgress() const;
  bool CheckOpened() const { return LockState() == State::Opened; }
  Ref<CanvasGroup> CachedBoxesCanvasGroup();
  Ref<CanvasGroup> CachedTopBoxCanvasGroup();
  /// "{0}/{1}": keys won in the city against the keys that the road up to its level asks for.
  static std::string CounterText(const LevelId& level);

  int Index = 0;
  int RegionIndex = 0;
  Ref<::Level> Level;
  Ref<Image> Locked;
  Ref<Star_Billboard> Star;
  Ref<Transform> Boxes;
  /// Where the borrowed counter stands, and how it is drawn among its neighbours.
  Vector3 CounterPosition;
  bool OverrideCounterPosition = false;
  bool OverrideCounterOrder = false;
  std::string CounterLayer;
  int CounterOrder = 0;
  bool Auto = false;

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnStateChanged() override;
  void TryAutoOpen();
  void OnUnboxingComplete();
  void TakeCounter();
  LevelId BillboardLevelId() const;

  Ref<Counter_Billboard> _counter;
  Ref<Effect_Unboxing_Levels_On_Map> _effect;
  Ref<CanvasGroup> _canvasGroup, _boxes, _topBox;
  TweenSequence _seq;
};
