/*
 * Runs the daily tasks on a town's map: a small summary and a big panel, of which View_Daily_Task
 * shows one at a time. Both views take their state from Controller_Task and rebuild it in full on
 * each task event, with a done task going before the current one. Collecting has two steps: the
 * click composes the reward and shows it in a window, and closing that window grants it.
 */
#include "cooking/ui/tasks/daily_task_panel.h"

#include <algorithm>

#include "base/fields.h"
#include "base/singleton.h"
#include "cooking/delivery/loader_content.h"
#include "cooking/state/config/task_config.h"
#include "cooking/state/config/task_info.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/flow/controller_navigation.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/live_ops/controller_chef_card.h"
#include "cooking/state/live_ops/controller_chests.h"
#include "cooking/state/live_ops/controller_task.h"
#include "cooking/state/rules/controller_visitor_library.h"
#include "cooking/ui/animation/small_animations.h"
#include "cooking/ui/rewards/small_reward_windows.h"
#include "cooking/ui/sprites/city_collections.h"
#include "cooking/ui/tasks/daily_task_views.h"
#include "cooking/ui/tasks/dish_maker.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/app_events.h"
#include "events/chef_card_events.h"
#include "events/task_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(View_Daily_Task_Star);
REGISTER_COMPONENT(View_Daily_Task_Small);
REGISTER_COMPONENT(Anim_Daily_Task_Prize);
REGISTER_COMPONENT(DailyTask);
REGISTER_COMPONENT(UI_Daily_Task);
REGISTER_COMPONENT(View_Daily_Task);

namespace {

using Types = TaskInfo::Types;

// Null while there is no task controller, so callers test the result before they use it.
Controller_Task* Tasks() { return Controller_Task::Instance().Get(); }

struct FormOverride {
  // Empty means that nothing is overridden and the definitions decide.
  std::optional<bool> Button;
};

// The filled share of the progress bar: 3 of 4 gives 0.75. A missing controller or a target of 0
// gives 0, which also avoids the division, and negative progress counts as 0. There is no upper
// limit here: 6 of 4 gives 1.5.
float Fill(const TaskId& id) {
  auto* tasks = Tasks();
  const int target = tasks ? tasks->GetTarget(id) : 0;
  return target > 0 ? std::max(0.f, static_cast<float>(tasks->GetProgress(id)) / static_cast<float>(target)) : 0.f;
}

/// Every task event that changes what a panel shows.
template <class T>
void ListenToTasks(T* owner, bool on) {
  // Both branches must name the same events, or a disabled panel would go on being called for the
  // one left out. The owner needs a Refresh method without parameters.
  if (on) {
    EventManager::Subscribe<Task_Appear>(owner, &T::Refresh);
    EventManager::Subscribe<Task_Complete>(owner, &T::Refresh);
    EventManager::Subscribe<Task_Fail>(owner, &T::Refresh);
    EventManager::Subscribe<Task_DayComplete>(owner, &T::Refresh);
  } else {
    EventManager::Unsubscribe<Task_Appear>(owner, &T::Refresh);
    EventManager::Unsubscribe<Task_Complete>(owner, &T::Refresh);
    EventManager::Unsubscribe<Task_Fail>(owner, &T::Refresh);
    EventManager::Unsubscribe<Task_DayComplete>(owner, &T::Refresh);
  }
}

void Show(const Ref<Image>& image, bool shown) {
  if (image) image->SetEnabled(shown);
}

/// Only when both are there: the image takes the picture at its own size.
void SetupImage(const Ref<Image>& image, const Sprite& sprite) {
  if (!image || !sprite) return;
  image->SetSprite(sprite);
  image->SetNativeSize();
  image->SetEnabled(true);
}

}  // namespace

namespace DailyTaskViews {

bool IsButtonForm() {
  if (const auto& form = Global<FormOverride>().Button) return *form;
  const auto& defs = Controller_Defs::Instance();
  // Until the definitions are loaded this stays null, and the answer is then the button form.
  const auto* params = defs && defs->HasDefs() ? defs->TaskParams() : nullptr;
  return !params || params->IsButton_Daily_Task;
}

void OverrideButtonForm(std::optional<bool> button) { Global<FormOverride>().Button = button; }

}  // namespace DailyTaskViews

using DailyTaskViews::IsButtonForm;

// Stars

void View_Daily_Task_Star::Describe(Fields& f) {
  f("StarsObj", _starsObj);
  f("Stars", _stars);
  f("StarOn", _starOn);
  f("StarOff", _starOff);
  f("StarOnColor", _starOnColor);
  f("StarOffColor", _starOffColor);
}

// The count is the index of the last lit star, not a number of stars: 0 lights one, 2 lights
// three. SetupAllStars passes the size of the list, which is past the last index and so lights
// them all.
void View_Daily_Task_Star::SetupStars(int count) {
  if (_starsObj) _starsObj->SetActive(true);
  for (size_t i = 0; i < _stars.size(); ++i) {
    const Ref<Image>& star = _stars[i];
    if (!star) continue;
    star->SetEnabled(count >= 0);
    // The cast keeps the comparison signed. Compared as size_t, a count of -1 would become the
    // largest value and light every star.
    const bool lit = static_cast<int>(i) <= count;
    star->SetSprite(lit ? _starOn : _starOff);
    star->SetColor(lit ? _starOnColor : _starOffColor);
  }
}

void View_Daily_Task_Star::HideStars() {
  if (_starsObj) _starsObj->SetActive(false);
}

// The prize's pulse

void Prize_Pulse::Start(Component& owner, const Ref<Transform>& prize, Vector3 doneScale) {
  // Puts an earlier pulse's prize back to its rest scale before that scale is read below. Without
  // this, a restart in mid-pulse would record the swollen size as the rest size, and the prize
  // would grow with each refresh.
  Stop();
  if (!prize) return;
  _prize = prize;
  _scale = prize->LocalScale();
  // One round lasts 1.0: the prize swells from 0 to 0.4 and shrinks back from 0.4 to 1.0. It then
  // repeats until Stop.
  _seq = TweenSequence(&owner)
             .Insert(0.f, Tween::Scale(prize, doneScale, 0.4f))
             .Insert(0.4f, Tween::Scale(prize, _scale, 0.6f))
             .SetLoops(-1);
}

void Prize_Pulse::Stop() {
  if (!_seq.IsPlaying() && !_prize) return;
  _seq.Kill();
  // The pulse can be cut off at any point, so the recorded scale is written back.
  if (_prize) _prize->SetLocalScale(_scale);
  // Forgetting the prize turns a second Stop into a no-op, so it can't write an outdated scale
  // over a newer one.
  _prize = {};
}

// The small panel

void View_Daily_Task_Small::Describe(Fields& f) {
  f("StarView", _starView);
  f("TimerObject", _timerObject);
  f("Prize", _prize);
  f("DoneScale", _doneScale);
  f("ProgressBack", _progressBack);
  f("ProgressImage", _progressImage);
}

// The stars aren't touched, so they keep what was last set.
void View_Daily_Task_Small::Disable() {
  if (_prize) _prize->SetActive(false);
  if (_timerObject) _timerObject->SetActive(false);
  if (_progressBack) _progressBack->SetActive(false);
  _pulse.Stop();
}

void View_Daily_Task_Small::UpdateState() {
  auto* tasks = Tasks();
  if (!tasks) return Disable();
  const TaskId done = tasks->GetDoneTask();
  const bool complete = done.IsExists();
  const TaskId shown = complete ? done : tasks->GetCurrentTask();
  // The prize takes the place of the timer and the progress bar: with a done task only the prize
  // shows, otherwise only the other two.
  if (_prize) _prize->SetActive(complete);
  if (_timerObject) _timerObject->SetActive(!complete);
  if (_progressBack) _progressBack->SetActive(!complete);
  if (complete && _prize) {
    _pulse.Start(*this, &_prize->GetTransform(), _doneScale);
  } else {
    _pulse.Stop();
  }
  if (shown.IsExists()) {
    // Level counts from 0 here, so the first task of the day lights one star.
    if (_starView) _starView->SetupStars(shown.Level);
    if (_progressImage) _progressImage->SetFillAmount(Fill(shown));
  } else if (tasks->IsAllTaskCompleted()) {
    // No task is left and the day is complete. The timer, switched on above, stays on and is all
    // that shows beside the full row of stars.
    if (_starView) _starView->SetupAllStars();
    if (_prize) _prize->SetActive(false);
    if (_progressBack) _progressBack->SetActive(false);
  } else {
    Disable();
  }
  // Has to come last: it overrules whatever was set up above when there is no connection.
  if (!Controller_Download::Instance() || !Controller_Download::Instance()->IsConnected()) Disable();
}

void Anim_Daily_Task_Prize::Describe(Fields& f) {
  f("Prize", _prize).Required();
  f("DoneScale", _doneScale);
}

// No null check is needed on the prize, as Describe marks it as required.
void Anim_Daily_Task_Prize::OnEnable() { _pulse.Start(*this, &_prize->GetTransform(), _doneScale); }

// The task panel

void DailyTask::Describe(Fields& f) {
  f("StarView", _starView);
  f("RootTasks", _rootTasks);
  f("CollectButton", _collectButton);
  f("BodyText", _bodyText);
  f("BodyTextCollect", _bodyTextCollect);
  f("CafeButton", _cafeButton);
  f("CafeButtonText", _cafeButtonText);
  f("RewardBox", _rewardBox);
  f("ProgressBack", _progressBack);
  f("ProgressText", _progressText);
  f("ProgressImage", _progressImage);
  f("TimerObj", _timerObj);
  f("Timer", _timer);
  f("ChefImage", _chefImage);
  f("LikeTarget", _likeTarget);
  f("CityTarget", _cityTarget);
  f("VisitorTarget", _visitorTarget);
  f("WinStreakTarget", _winStreakTarget);
  f("CommonVisitorTarget", _commonVisitorTarget);
  f("FacebookTarget", _facebookTarget);
  f("BattlePassTarget", _battlePassTarget);
  f("LevelTarget", _levelTarget);
  f("ChefTarget", _chefTarget);
  f("FoodDish", _foodDish);
}

void DailyTask::OnWake() {
  if (_cafeButton) _cafeButton->OnClick.Add(this, &DailyTask::OpenCafe);
  if (_collectButton) _collectButton->OnClick.Add(this, &DailyTask::OnClickCollect);
  // Hides whatever the template left visible until the first UpdateState fills the panel.
  DefaultState();
}

void DailyTask::OnEnable() {
  if (!_window) _window = GetObject().GetComponent<Controller_Window>();
  ListenToTasks(this, true);
  EventManager::Subscribe<Settings_LanguageChange>(this, &DailyTask::Refresh);
  // The event type isn't spelled out because it follows from the parameter of OnTimer.
  EventManager::Subscribe(this, &DailyTask::OnTimer);
  // Events raised while the panel was disabled were missed, so the state is read afresh.
  UpdateState();
}

void DailyTask::OnDisable() {
  ListenToTasks(this, false);
  EventManager::Unsubscribe<Settings_LanguageChange>(this, &DailyTask::Refresh);
  EventManager::Unsubscribe(this, &DailyTask::OnTimer);
}

void DailyTask::ClearTargetImages() {
  for (const Ref<Image>& image : {_cityTarget, _visitorTarget, _likeTarget, _winStreakTarget, _chefTarget,
                                  _commonVisitorTarget, _levelTarget, _facebookTarget, _battlePassTarget})
    Show(image, false);
  if (_foodDish) _foodDish->HideAll();
}

// The blank panel with the "not available" text. TrySetupTask starts from it each time and then
// switches on only what the task needs, so nothing of the previous task is left behind. It doesn't
// touch _rootTasks.
void DailyTask::DefaultState() {
  ClearTargetImages();
  if (_cafeButton) _cafeButton->SetActive(false);
  if (_timerObj) _timerObj->SetActive(false);
  if (_progressImage) _progressImage->SetFillAmount(1);
  if (_collectButton) _collectButton->SetActive(false);
  if (_progressBack) _progressBack->SetActive(false);
  if (_starView) _starView->HideStars();
  if (_chefImage) _chefImage->SetActive(true);
  if (_bodyTextCollect) _bodyTextCollect->SetActive(false);
  if (_bodyText) {
    _bodyText->SetActive(true);
    _bodyText->SetText(Controller_Locale::Trans("MapUI.TaskUI.NotAvailable"));
  }
  _boxSeq.Kill();
}

void DailyTask::UpdateState() {
  auto* tasks = Tasks();
  if (!tasks) return DefaultState();
  const TaskId done = tasks->GetDoneTask();
  // A done task goes first, so its reward is offered before the next task is shown.
  done.IsExists() ? TrySetupTask(done, true) : TrySetupTask(tasks->GetCurrentTask(), false);
}

void DailyTask::TrySetupTask(const TaskId& id, bool isDone) {
  // Not checked for null, because UpdateState, which makes the call, has already returned when
  // there is no controller.
  auto* tasks = Tasks();
  if (!id.IsExists()) {
    DefaultState();
    // No task and the day not complete: the panel keeps the "not available" text.
    if (!tasks->IsAllTaskCompleted()) return;
    if (_rootTasks) _rootTasks->SetActive(true);
    if (_timerObj) _timerObj->SetActive(true);
    if (_bodyText) _bodyText->SetText(Controller_Locale::Trans("MapUI.TaskUI.DayDone"));
    if (_starView) _starView->SetupAllStars();
    // Makes UpdateTimer write the text even if the minute hasn't changed since the last time.
    _lastDayTimeMinutes = -1;
    return UpdateTimer();
  }
  const auto info = tasks->GetInfo(id);
  auto& loader = tasks->Loader_Content();
  if (_rootTasks) _rootTasks->SetActive(true);
  // Runs before the checks below, so a task without info, or one whose content is still loading,
  // shows as not available.
  DefaultState();
  if (!info) return;
  if (!loader.ContentReadyFor(id)) {
    // When the download reports back, Refresh starts over from the controller, so the panel shows
    // whichever task matters by then and not necessarily this one.
    loader.TryStartDownloadContentFor(id, {this, &DailyTask::Refresh});
    return;
  }
  const int target = info->Target;
  // A task with a target of 1 is either done or not, so it gets no bar. With a target of 5 and a
  // progress of 2, the bar is filled to 0.4 and the text says "2".
  if (_progressBack) _progressBack->SetActive(target > 1);
  if (target > 1) {
    if (_progressImage) _progressImage->SetFillAmount(Fill(id));
    if (_progressText) _progressText->SetText(std::to_string(tasks->GetProgress(id)));
  }
  if (_timerObj) _timerObj->SetActive(!isDone);
  _lastDayTimeMinutes = -1;
  UpdateTimer();
  if (_starView) _starView->SetupStars(id.Level);
  const std::string body = GetTaskBody(*info);
  if (isDone) {
    if (_bodyTextCollect) {
      _bodyTextCollect->SetActive(true);
      _bodyTextCollect->SetText(body);
    }
    // The default state switched the plain text on. It has to go, or the body would stand beside
    // its copy in the collect text.
    if (_bodyText) _bodyText->SetActive(false);
    if (_collectButton) {
      _collectButton->SetActive(true);
      AnimateBox();
    }
  } else if (_bodyText) {
    _bodyText->SetText(body);
  }
  SetupTargetImages(*info);
  loader.OnCompleteSetup();
}

// Compares by position in TaskInfo::Types, so reordering those kinds changes which tasks get
// words. Kinds after FacebookLogin give an empty string.
std::string DailyTask::GetTaskBody(const TaskInfo& info) {
  // The panel speaks only of the kinds of task it has pictures for.
  if (static_cast<int>(info.Type) > static_cast<int>(Types::FacebookLogin)) return {};
  return Item_Daily_Task::DescriptionOf(info);
}

// Picks the picture by the kind of task. The casts give null when the info isn't of the class the
// kind suggests, and visitor and level tasks then fall back on their common picture.
void DailyTask::SetupTargetImages(const TaskInfo& info) {
  ClearTargetImages();
  const auto sprite = [](const Ref<Image>& image) { return image ? image->GetSprite() : Sprite(); };
  switch (info.Type) {
    case Types::Visitor: {
      const auto* visitor = dynamic_cast<const VisitorTaskInfo*>(&info);
      if (!visitor || visitor->CityName.empty() || visitor->VisitorName.empty())
        return Show(_commonVisitorTarget, true);
      // The common picture stands in, at its native size, until the visitor's own icon arrives. If
      // none comes, it stays.
      SetupImage(_visitorTarget, sprite(_commonVisitorTarget));
      if (const auto& library = Controller_Visitor_Library::Instance()) {
        const Ref<Image> target = _visitorTarget;
        // The answer may come much later, so the callback holds the image itself and checks it
        // again before use.
        library->GetVisitorIconAsync(visitor->VisitorName).Then(target.Get(), [target](const Sprite& icon) {
          if (target && icon) target->SetSprite(icon);
        });
      }
      return;
    }
    case Types::Food:
      if (const auto* food = dynamic_cast<const FoodTaskInfo*>(&info); food && _foodDish) {
        // The dish's object is activated before anything is drawn on it.
        _foodDish->GetObject().SetActive(true);
        if (!DrawTaskFood(*_foodDish, food->RegionId, food->Food))
          Log::TraceErrorFormat(Tag_Cooking_Log::UI, "Can't show food: {0}", food->Food);
      }
      return;
    case Types::Like: return Show(_likeTarget, true);
    case Types::Level: {
      const auto* level = dynamic_cast<const LevelTaskInfo*>(&info);
      if (!level || level->CityName.empty()) return Show(_levelTarget, true);
      const Ref<Setup_City_Content> setup = Tasks()->Loader_Content().GetCityContent(level->CityName);
      // Without the city's content the sprite is empty and SetupImage does nothing, so the target
      // stays hidden.
      return SetupImage(_cityTarget, setup ? setup->CityImage : Sprite());
    }
    case Types::WinStreak: return Show(_winStreakTarget, true);
    case Types::FacebookLogin: return Show(_facebookTarget, true);
    // Other kinds show no picture: all were hidden at the top.
    default: return;
  }
}

void DailyTask::UpdateTimer() {
  auto* tasks = Tasks();
  if (!_timer || !tasks) return;
  const TimeDelta left = tasks->DayTimer();
  // The cast drops the fraction: 125.9 minutes left count as 125.
  const int minutes = static_cast<int>(left.Span.TotalMinutes());
  // The exchange stores the new minute and returns the old one, so however often the timer event
  // fires, the text is set only when the whole minute changes: at 125.9 and 125.2 it is written
  // once, at 124.9 again.
  if (std::exchange(_lastDayTimeMinutes, minutes) != minutes) _timer->SetText(left.PrettyShort());
}

// The box shakes now and then while its reward waits.
void DailyTask::AnimateBox() {
  _boxSeq.Kill();
  if (!_rewardBox) return;
  const Vector3 scale = _rewardBox->LocalScale();
  constexpr float Step = 0.41666666f;
  TweenSequence seq(this);
  // Only even steps start a shake, so there are six of them, at about 0, 0.83, 1.67, 2.5, 3.33 and
  // 4.17, before the sequence repeats.
  for (int i = 0; i <= 10; i += 2) {
    // Each shake ends by restoring the scale read at the start, so leftovers can't add up over the
    // loops.
    seq = seq.Insert(static_cast<float>(i) * Step,
                     Tween::ShakeScale(_rewardBox, 0.25f, Step, {.Vibrato = 2, .Randomness = 0, .FadeOut = true})
                         .OnComplete(this, [this, scale] { _rewardBox->SetLocalScale(scale); }));
  }
  _boxSeq = seq.SetLoops(-1);
}

void DailyTask::OnClickCollect() {
  auto* tasks = Tasks();
  const TaskId done = tasks ? tasks->GetDoneTask() : TaskId();
  // Checked at the click, since the task may have changed after the button was drawn.
  if (!done.IsExists()) return;
  Sound::Play(AudioEvent::MenuClick);
  // Must come before the calls below, which all work on this reward. It is kept as a member
  // because OnRewardWindowHide needs it after this method has returned.
  _curReward = tasks->GenReward(done);
  // The card's ingredients show with the task's prize; the task grants them with its prize, in the claim's write.
  if (const auto& chef = Controller_Chef_Card::Instance())
    chef->InitRewardForEvent(_curReward, std::to_string(done.Level), ChefCard::ScoringEventType::DailyTask, done.Level);
  if (const auto& chests = Controller_Chests::Instance())
    chests->CombineWithDefaultTickets(_curReward, Chests::ScoringEventType::DailyTask, done.Level, false);
  if (const auto& pass = Controller_Battle_Pass::Instance())
    pass->CombineWith(_curReward, BattlePass::ScoringEventType::DailyTask, done.Level);
  // The window's callback gets its own copy, so it doesn't depend on what happens to _curReward
  // later.
  const RewardInfo reward = _curReward;
  Manager_Window::Instance().ShowWindow<Window_Small_Reward>(
      [this, reward](Window_Small_Reward& window) { window.Show(reward, {this, &DailyTask::OnRewardWindowHide}); });
}

void DailyTask::OnRewardWindowHide() {
  auto* tasks = Tasks();
  const TaskId done = tasks ? tasks->GetDoneTask() : TaskId();
  // The done task is looked up again because time has passed while the window was open; if there
  // is none, nothing is granted. The reward applied is the one composed at the click, not a new
  // draw.
  if (done.IsExists()) tasks->ApplyReward(done, _curReward);
}

void DailyTask::OpenCafe() {
  // Nothing gives the panel a level or a region yet, so the default state keeps this button hidden.
  if (const auto& navigation = Controller_Navigation::Instance()) {
    // A level goes before a region when both are set.
    if (_levelId.IsExists()) {
      navigation->TryGoToLevel(_levelId);
    } else if (_regionId.IsExists()) {
      navigation->TryGoToRegion(_regionId);
    }
  }
  // The window closes even if there was nowhere to go.
  if (_window) _window->Hide();
}

// One state of the map's panel

void UI_Daily_Task::Describe(Fields& f) {
  f("TaskView", _taskView);
  f("Button", _button);
  f("Animation", _animation);
}

void UI_Daily_Task::Init(bool missClick, Action<> onClick) {
  if (_button) {
    // Clearing first keeps a repeated Init from stacking handlers, but it also removes any that
    // others have added to this button.
    _button->OnClick.Clear();
    _button->OnClick.Add(this, [this, onClick] {
      if (onClick) onClick();
      // Runs after the callback, so the view is refreshed once the panels have switched.
      UpdateState();
    });
  }
  // Only with missClick does the animation get the callback as well. The big panel asks for this,
  // the small one doesn't.
  if (_animation) _animation->Init(missClick ? onClick : Action<>());
}

void UI_Daily_Task::SetState(bool shown, bool force) {
  if (_animation) return _animation->SetState(shown, force);
  // Without an animation the object is switched at once, and force makes no difference.
  SetActive(shown);
}

void UI_Daily_Task::UpdateState() {
  if (_taskView) _taskView->UpdateState();
}

void UI_Daily_Task::OnEnable() {
  ListenToTasks(this, true);
  // Needed besides the common task events: once a reward is given, the done task on show is out of
  // date.
  EventManager::Subscribe<Task_RewardGiven>(this, &UI_Daily_Task::Refresh);
  UpdateState();
}

void UI_Daily_Task::OnDisable() {
  ListenToTasks(this, false);
  EventManager::Unsubscribe<Task_RewardGiven>(this, &UI_Daily_Task::Refresh);
}

// The map's panel

void View_Daily_Task::Describe(Fields& f) {
  f("SmallTaskUI", _smallTaskUI).Required();
  f("BigTaskUI", _bigTaskUI).Required();
}

void View_Daily_Task::OnWake() {
  // With the button form the tasks have their icon on the map's bar instead.
  if (IsButtonForm()) {
    // Set before the object is deactivated, so that OnEnable subscribes to nothing in this form.
    _standsDown = true;
    return SetActive(false);
  }
  // The two buttons mirror each other: a click on the summary opens the big panel, a click on the
  // big panel's button brings the summary back.
  _smallTaskUI->Init(false, {this, [this] { SetWindowStates(false, true, false); }});
  _bigTaskUI->Init(true, {this, [this] { SetWindowStates(true, false, false); }});
  // Forced, so both states start out hidden; ApplyState then brings in the summary if the tasks
  // are open.
  SetWindowStates(false, false, true);
  ApplyState();
}

void View_Daily_Task::SetWindowStates(bool small, bool big, bool force) {
  _smallTaskUI->SetState(small, force);
  _bigTaskUI->SetState(big, force);
}

void View_Daily_Task::ApplyState() {
  // Both are hidden first, so each event that leads here also folds an open big panel back into
  // the summary. If the tasks aren't open, neither is shown.
  SetWindowStates(false, false, false);
  if (Tasks() && Tasks()->IsOpen()) SetWindowStates(true, false, false);
}

void View_Daily_Task::OnEnable() {
  if (_standsDown) return;
  EventManager::Subscribe<ChefCard_ActiveChange>(this, &View_Daily_Task::ApplyState);
  EventManager::Subscribe<Task_Open>(this, &View_Daily_Task::ApplyState);
}

void View_Daily_Task::OnDisable() {
  EventManager::Unsubscribe<ChefCard_ActiveChange>(this, &View_Daily_Task::ApplyState);
  EventManager::Unsubscribe<Task_Open>(this, &View_Daily_Task::ApplyState);
}
