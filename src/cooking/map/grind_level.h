#pragma once

#include "base/enum.h"
#include "cooking/state/model/level_id.h"
#include "utils/cooking/holder_instances.h"

class Button;
class Text;
struct Grind_StateChange;
struct Grind_TimerChange;

/// The wait of a region's endless level, shown on its node.
class Panel_Grind_Timer final : public Component {
 public:
  void Describe(Fields& f) override;

  void OpenPanel() { SetActive(true); }
  void ClosePanel() { SetActive(false); }

 private:
  void OnWake() override;
  void OnDestroy() override;
  void OnTimerChange(const Grind_TimerChange& e);

  Ref<Text> _timerText;
};

/// A region's endless level on the city map: playable, waiting for its timer, or not yet unlocked.
class GrindLevel final : public Holder_Instances<GrindLevel> {
 public:
  NAMED_MEMBER_ENUM(GrindLevelState, None, Available, Locked, Wait);

  void Describe(Fields& f) override;

  const LevelId& GetLevelId();
  Vector3 Center() const;
  GrindLevelState State() const { return _curState; }
  void SetState(GrindLevelState state);
  void TryInit();

 private:
  void OnStart() override;
  void OnDestroy() override;
  void SetupState();
  void Apply(bool unlocked, bool ready);
  void OnGrindStateChange(const Grind_StateChange& e);
  void OnClick();
  void ShowState();

  Ref<::Button> _button;
  Ref<SceneObject> _activeItem;
  Ref<Transform> _root;
  int _regionIndex = 0;
  Ref<Panel_Grind_Timer> _timerPanel;
  ::RegionId _regionId;
  GrindLevelState _curState = GrindLevelState::None, _prevState = GrindLevelState::None;
  bool _isInited = false, _subscribed = false;
  LevelId _levelId;
};
