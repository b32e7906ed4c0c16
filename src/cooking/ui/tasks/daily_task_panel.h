#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/color.h"
#include "base/geometry.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "ids/level_id.h"
#include "ids/reward_info.h"
#include "ids/task_id.h"

class Activate_Animated;
class Button;
class Controller_Window;
class DishMaker;
class Image;
class Text;
struct TaskInfo;
struct Task_TimerChange;

namespace DailyTaskViews {

/// The definitions' choice: the map's icon and the lobby's popup, or the map's side panel.
bool IsButtonForm();
/// For play scripts: the other form than the definitions give; none puts their choice back.
void OverrideButtonForm(std::optional<bool> button);

}  // namespace DailyTaskViews

/// The stars that count the day's tasks: those up to the task's place are lit.
class View_Daily_Task_Star final : public Component {
 public:
  void Describe(Fields& f) override;

  /// -1 disables every star.
  void SetupStars(int count);
  void SetupAllStars() { SetupStars(static_cast<int>(_stars.size())); }
  void HideStars();

 private:
  Ref<SceneObject> _starsObj;
  std::vector<Ref<Image>> _stars;
  Sprite _starOn, _starOff;
  Color _starOnColor = Color::White(), _starOffColor = Color::White();
};

/// A view that a task panel refreshes.
class View_Daily_Task_Updatable : public Component {
 public:
  virtual void UpdateState() = 0;
};

/// A prize that swells and settles, over and over, while a reward waits.
class Prize_Pulse {
 public:
  void Start(Component& owner, const Ref<Transform>& prize, Vector3 doneScale);
  void Stop();

 private:
  Ref<Transform> _prize;
  Vector3 _scale{1, 1, 1};
  TweenSequence _seq;
};

/// The collapsed panel: the stars, the task's progress and the day's timer, or the pulsing prize of a done task.
class View_Daily_Task_Small final : public View_Daily_Task_Updatable {
 public:
  void Describe(Fields& f) override;
  void UpdateState() override;

 private:
  void OnDisable() override { _pulse.Stop(); }
  void Disable();

  Ref<View_Daily_Task_Star> _starView;
  Ref<SceneObject> _timerObject, _prize, _progressBack;
  Vector3 _doneScale{1, 1, 1};
  Ref<Image> _progressImage;
  Prize_Pulse _pulse;
};

/// Pulses its prize while it is shown.
class Anim_Daily_Task_Prize final : public Component {
 public:
  void Describe(Fields& f) override;

 private:
  void OnEnable() override;
  void OnDisable() override { _pulse.Stop(); }

  Ref<SceneObject> _prize;
  Vector3 _doneScale{1, 1, 1};
  Prize_Pulse _pulse;
};

/// The open panel: the one task that matters now, its progress and the day's time, and its collect button.
class DailyTask final : public View_Daily_Task_Updatable {
 public:
  void Describe(Fields& f) override;
  void UpdateState() override;

  void Refresh() { UpdateState(); }
  /// The task's words, as the panel says them.
  static std::string GetTaskBody(const TaskInfo& info);

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { _boxSeq.Kill(); }
  void OnTimer(const Task_TimerChange&) { UpdateTimer(); }
  void DefaultState();
  void TrySetupTask(const TaskId& id, bool isDone);
  void SetupTargetImages(const TaskInfo& info);
  void ClearTargetImages();
  void UpdateTimer();
  void AnimateBox();
  void OnClickCollect();
  void OnRewardWindowHide();
  void OpenCafe();

  Ref<View_Daily_Task_Star> _starView;
  Ref<SceneObject> _rootTasks;
  Ref<Button> _collectButton, _cafeButton;
  Ref<Text> _bodyText, _bodyTextCollect, _cafeButtonText, _progressText, _timer;
  Ref<Transform> _rewardBox;
  Ref<SceneObject> _progressBack, _timerObj, _chefImage;
  Ref<Image> _progressImage;
  Ref<Image> _likeTarget, _cityTarget, _visitorTarget, _winStreakTarget, _commonVisitorTarget, _facebookTarget,
      _battlePassTarget, _levelTarget, _chefTarget;
  Ref<DishMaker> _foodDish;

  int _lastDayTimeMinutes = -1;
  RegionId _regionId;
  LevelId _levelId;
  RewardInfo _curReward;
  /// The window that holds the panel, when one does.
  Ref<Controller_Window> _window;
  TweenSequence _boxSeq;
};

/// One of the map panel's two states, with its button and its show and hide.
class UI_Daily_Task final : public Component {
 public:
  void Describe(Fields& f) override;

  void Init(bool missClick, Action<> onClick);
  void SetState(bool shown, bool force);
  void UpdateState();
  void Refresh() { UpdateState(); }

 private:
  void OnEnable() override;
  void OnDisable() override;

  Ref<View_Daily_Task_Updatable> _taskView;
  Ref<Button> _button;
  Ref<Activate_Animated> _animation;
};

/// The daily tasks at the side of a town's map, when the definitions give them no button: a small summary that opens
/// into the task panel, and back.
class View_Daily_Task final : public Component {
 public:
  void Describe(Fields& f) override;

  void OpenTaskView() { SetWindowStates(false, true, true); }
  void SetWindowStates(bool small, bool big, bool force);

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void ApplyState();

  Ref<UI_Daily_Task> _smallTaskUI, _bigTaskUI;
  bool _standsDown = false;
};
