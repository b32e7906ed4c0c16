/*
 * Runs a window through its states: Hidden, Appear, Shown, Disappear and back to Hidden, with
 * Suspended for a window that has stepped aside but is still open. Open, Close, Suspend and WakeUp
 * each change the state and start the matching animation, held in the one sequence _seq.
 * ChangeState tells the listeners, and a listener may change the state again from inside that
 * call, so callers check the state afterwards. Every way to Hidden ends in ProcessHide, which runs
 * the hiding callback and then destroys the window or returns it to the cache.
 */
#include "cooking/ui/windows/controller_window.h"

#include <algorithm>

#include "cooking/state/core/context_cooking.h"
#include "cooking/ui/animation/helper_tween.h"
#include "cooking/ui/windows/loader_window_content.h"
#include "cooking/ui/windows/manager_window.h"
#include "cooking/ui/windows/window_system.h"
#include "engine/render/canvas.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "utils/cooking/sound.h"

namespace {

constexpr Vector2 Left{-1, 0}, Right{1, 0}, Up{0, 1}, Down{0, -1};

Tween Jolt(Transform& window, Vector2 strength, float seconds) {
  return Tween::ShakePosition(window, strength, seconds, {.Vibrato = 5, .Randomness = 0}).Snapped();
}

Tween Wobble(Transform& window, Vector2 strength, float seconds) {
  return Tween::PunchScale(window, strength, seconds, {.Vibrato = 5}).SetEase(Ease::InOutBounce);
}

}  // namespace

REGISTER_COMPONENT(Controller_Window);

void Controller_Window::Describe(Fields& f) {
  f("Type", Type);
  f("HideButton", HideButton);
  f("OptionalHideButton", OptionalHideButton);
  f("StartAnim", StartAnim);
  f("EndAnim", EndAnim);
  f("BackgroundHide", BackgroundHide);
  f("ShowSounds", ShowSounds);
  f("HideSounds", HideSounds);
  f("OverrideCanvas", OverrideCanvas);
  f("MaxOrderInLayer", MaxOrderInLayer);
  f("WithBackground", WithBackground);
  f("UseCustomBgColor", UseCustomBgColor);
  f("CustomBgColor", CustomBgColor);
  f("ShowFadeTime", _showFadeTime);
  f("ShowMoveTime", _showMoveTime);
  f("ShowRotateTime", _showRotateTime);
  f("ShowOffset", _showOffset);
  f("ShowShakePosTime", _showShakePosTime);
  f("ShowShakeScaleTime", _showShakeScaleTime);
  f("ShowScaleDown", _showScaleDown);
  f("ShakeForce", _shakeForce);
  f("CallbackDelay", _callbackDelay);
  f("ShowScaleUpTime", _showScaleUpTime);
  f("HideFadeDelay", _hideFadeDelay);
  f("HideFadeTime", _hideFadeTime);
  f("HideScaleUp", _hideScaleUp);
  f("HideScaleUpTime", _hideScaleUpTime);
  f("HideScaleDownTime", _hideScaleDownTime);
  f("HideMoveFadeTime", _hideMoveFadeTime);
  f("HideOffset", _hideOffset);
}

void Controller_Window::DescribeOperations(Operations& op) {
  op("Show", &Controller_Window::Show);
  op("Hide", &Controller_Window::Hide);
}

void Controller_Window::CheckDescription() {
  if (Type == WindowType::None)
    Log::TraceError(Tag_Cooking_Log::Window, this, "Controller_Window: Unknown window type!");
}

void Controller_Window::Init() {
  // A cached window is opened many times; a second pass would add Hide to the buttons again.
  if (std::exchange(_inited, true)) return;
  CheckDescription();
  _canvasGroup = GetComponent<CanvasGroup>();
  for (const Ref<Button>& button : {HideButton, OptionalHideButton}) {
    if (button) button->OnClick.Add(this, &Controller_Window::Hide);
  }
}

void Controller_Window::OnEnable() {
  _manager = &Manager_Window::Instance();
  _manager->AddActiveWindow(this);
}

// The wait for a cover ends here too, so a disabled window is no longer subscribed to changes of
// the top window.
void Controller_Window::OnDisable() {
  StopAwaitingCover();
  if (_manager) _manager->RemoveActiveWindow(this);
}

void Controller_Window::Open(bool force) {
  // Without force, a window that is appearing, shown or disappearing ignores the call. Suspended
  // is let through because DelayedShow opens from that state.
  if (!force && _state != WindowState::Hidden && _state != WindowState::Suspended) return;
  Init();
  ChangeState(WindowState::Appear, force);
  // A listener may have closed it again, and that animation must run to its end.
  if (_state != WindowState::Appear) return;
  PlayShowSequence();
  if (force) {
    _seq.Complete();
    FinishAppearing();
  } else {
    // Inserted at a time of its own rather than appended, so the window can count as shown while
    // the last shakes still play.
    _seq.InsertCallback(CallbackTime(), [this] { FinishAppearing(); });
  }
}

void Controller_Window::FinishAppearing() {
  // The window may have been closed or suspended before the callback came; it must not jump back
  // to Shown.
  if (_state == WindowState::Appear) ChangeState(WindowState::Shown);
}

void Controller_Window::Close(bool force) {
  if (!force && !IsInteractable()) return;
  ChangeState(WindowState::Disappear);
  // A queued request may have opened it again.
  if (_state != WindowState::Disappear) return;
  StopSequence(true);
  // A forced close still passes through Disappear, so its sound and event are not skipped, only
  // the animation.
  if (force) return ChangeState(WindowState::Hidden);
  _seq = GetHideSequence().AppendCallback([this] { ChangeState(WindowState::Hidden); });
}

void Controller_Window::Suspend() {
  ChangeState(WindowState::Suspended);
  StopSequence(true);
  // Stored after the show animation is stopped and before the hide animation moves the window. A
  // second Suspend keeps the first value, or the place off screen would be taken for the resting
  // place.
  if (!_suspendedAt) _suspendedAt = GetTransform().AnchoredPosition();
  // Nothing is appended to change the state, unlike in Close, so the window stays open and
  // Suspended.
  _seq = GetHideSequence();
}

void Controller_Window::WakeUp() {
  // Shown is set before the animation starts, and Appear is skipped, so its sound and event are
  // not repeated.
  ChangeState(WindowState::Shown);
  PlayShowSequence();
}

void Controller_Window::OpenOver(const Action<>& open) {
  // Stepping aside before the other one is on top would leave this one on the stack off screen, and then nothing
  // could close it, nor the dim beneath it.
  if (!std::exchange(_awaitsCover, true)) EventManager::Subscribe(this, &Controller_Window::OnTopWindowChange);
  open();
  Manager_Window& manager = Manager_Window::Instance();
  // With nothing loading, the other window has either opened during the call or will not come.
  if (!manager.IsWindowLoading()) return StopAwaitingCover();
  // One from a bundle comes a few frames later, or fails to come, and then this one must not step aside for the next
  // window that opens. Another load may end first, so the wait lasts until every load in flight now has ended; a
  // scene refresh ends them all at once. The listeners outlive the wait harmlessly; taking them out first keeps them
  // single.
  _awaitedLoads = manager.LoadingWindows();
  Loader_Window_Content& loader = *Context_Cooking::Instance().Windows->Loader;
  loader.LoadingEnded.Remove(this, &Controller_Window::CheckAwaitedLoads);
  loader.LoadingEnded.Add(this, &Controller_Window::CheckAwaitedLoads);
  manager.LoadFinished.Remove(this, &Controller_Window::CheckAwaitedLoads);
  manager.LoadFinished.Add(this, &Controller_Window::CheckAwaitedLoads);
}

void Controller_Window::CheckAwaitedLoads() {
  const std::vector<WindowClass>& loading = Manager_Window::Instance().LoadingWindows();
  // Loads begun after the wait started are not added. If two were awaited, one ended and a third
  // began, one is still awaited.
  std::erase_if(_awaitedLoads,
                [&](const WindowClass& window) { return std::ranges::find(loading, window) == loading.end(); });
  if (_awaitedLoads.empty()) StopAwaitingCover();
}

void Controller_Window::OnTopWindowChange(const Window_TopWindowChange& e) {
  StopAwaitingCover();
  // The first change of the top window ends the wait, whatever it was. The window steps aside only
  // if another one took the top.
  if (e.Window != this && IsInteractable()) Suspend();
}

void Controller_Window::StopAwaitingCover() {
  if (std::exchange(_awaitsCover, false)) EventManager::Unsubscribe(this, &Controller_Window::OnTopWindowChange);
}

void Controller_Window::DelayedShow(float delay) {
  Init();
  // Moves the window aside first; the delayed Show then restores its position through
  // PlayShowSequence.
  Suspend();
  _seq = Helper_Tween::ReplaceSequence(this, _seq, true).AppendInterval(delay).AppendCallback([this] {
    // Showing stops the running sequence, which must not be the one that is calling.
    _seq = {};
    Show();
  });
}

// Skips Disappear, so there is no hide sound, but listeners still hear that the window is hidden.
// Does nothing more if it was hidden already.
void Controller_Window::Kill() {
  StopSequence(false);
  ChangeState(WindowState::Hidden);
}

// Sets the state directly, so no event is fired. The hiding callback still runs if it has not yet
// run for this opening.
void Controller_Window::KillSilently() {
  StopSequence(false);
  _state = WindowState::Hidden;
  ProcessHide();
}

// Bypasses the states: no events, sounds or animation, and the hiding callback runs at each
// deactivation.
void Controller_Window::SetActive(bool active) {
  active ? Init() : _hidingCallback(*this);
  GetObject().SetActive(active);
}

void Controller_Window::ChangeState(WindowState state, bool force) {
  // Setting the same state again has no effect, so events and sounds come once per change.
  if (std::exchange(_state, state) == state) return;
  if (_canvasGroup) _canvasGroup->SetInteractable(IsInteractable());

  switch (state) {
    case WindowState::Hidden: EventManager::Fire(Window_Hide{this}); break;
    case WindowState::Appear:
      // Each opening allows the hiding callback to run once more.
      _isFinished = false;
      GetObject().SetActive(true);
      Sound::PlayAll(ShowSounds);
      EventManager::Fire(Window_Appear{this});
      break;
    case WindowState::Shown: EventManager::Fire(Window_Show{this}); break;
    case WindowState::Disappear:
      Sound::PlayAll(HideSounds);
      EventManager::Fire(Window_Disapper{this});
      break;
    case WindowState::Suspended: break;
  }
  // If a listener above changed the state, the nested call has already reported the newer one, and
  // reporting this one now would put the two out of order.
  if (_state == state) EventManager::Fire(Window_StateChange{this, state, force});
  ProcessHide();
}

void Controller_Window::ProcessHide() {
  if (_state != WindowState::Hidden) return;
  // A window can be killed twice in one frame, and the callback may be one that grants something.
  if (!std::exchange(_isFinished, true)) _hidingCallback(*this);
  _suspendedAt.reset();
  if (!Cached()) return DestroyObject();
  GetObject().SetActive(false);
  GetTransform().SetParent(CacheRoot, false);
}

void Controller_Window::StopSequence(bool complete) { _seq = Helper_Tween::ResetSequence(_seq, complete); }

void Controller_Window::PlayShowSequence() {
  StopSequence(true);
  // Must come before the sequence is built, because BeginSlideIn takes the current position as the
  // place to slide to.
  if (_suspendedAt) GetTransform().SetAnchoredPosition(*std::exchange(_suspendedAt, std::nullopt));
  _seq = GetShowSequence();
}

// Seconds from the start of the show animation until the window counts as shown. From the top only
// half the move is waited for: a move of 0.4 and a delay of 0.1 give 0.3, while from the left they
// give 0.5.
float Controller_Window::CallbackTime() const {
  switch (StartAnim) {
    case StartAnimType::NoAnim: return _callbackDelay;
    case StartAnimType::ScaleUp: return _showFadeTime + _callbackDelay;
    case StartAnimType::FromTop: return _showMoveTime / 2 + _callbackDelay;
    case StartAnimType::RotateScaleUp: return _showRotateTime + _callbackDelay;
    default: return _showMoveTime + _callbackDelay;
  }
}

TweenSequence Controller_Window::GetShowSequence() {
  // The last closing may have left it transparent and shrunk, and not every opening sets both.
  if (_canvasGroup) _canvasGroup->SetAlpha(1);
  // ScaleUp is left out because it grows from the scale it finds, such as the 0 that ScaleDown
  // ends on. Setting 1 here would leave it nothing to animate.
  if (StartAnim != StartAnimType::ScaleUp) GetTransform().SetLocalScale(1);

  switch (StartAnim) {
    case StartAnimType::NoAnim: break;
    case StartAnimType::ScaleUp: return GetShowSequence_Scaled();
    case StartAnimType::FromLeft: return GetShowSequence_From(Left);
    case StartAnimType::FromRight: return GetShowSequence_From(Right);
    case StartAnimType::FromTop: return GetShowSequence_From(Up);
    case StartAnimType::FromDown: return GetShowSequence_From(Down);
    case StartAnimType::RotateScaleUp: return GetShowSequence_RotateScaled();
    case StartAnimType::EventStartShow: return GetShowSequence_EventStartShow();
  }
  return Helper_Tween::CreateSequence(this);
}

TweenSequence Controller_Window::BeginFadeIn() {
  if (_canvasGroup) _canvasGroup->SetAlpha(0);
  return Helper_Tween::CreateSequence(this).Append(Tween::Fade(_canvasGroup, 1, _showFadeTime));
}

// Reads the resting place, moves the window away from it at once, then animates it back during the
// fade. With rest at 0, direction Left and an offset of 1000, it starts at x = -1000.
TweenSequence Controller_Window::BeginSlideIn(Vector2 direction, float at, float seconds) {
  Transform& window = GetTransform();
  const Vector2 rest = window.AnchoredPosition();
  window.SetLocalScale(1);
  window.SetAnchoredPosition(rest + direction * _showOffset);
  return BeginFadeIn().Insert(at, Tween::AnchoredMove(window, rest, seconds));
}

TweenSequence Controller_Window::GetShowSequence_Scaled() {
  // Growth begins when the fade ends, so a window that starts at scale 0 shows nothing during the
  // fade.
  return BeginFadeIn().Insert(_showFadeTime, Tween::Scale(this, 1, _showScaleUpTime));
}

TweenSequence Controller_Window::GetShowSequence_From(Vector2 direction) {
  // The jolt points onward along the way the window came: from the left, a force of 30 gives a
  // strength of 30 to the right.
  return BeginSlideIn(direction, 0, _showMoveTime)
      .Append(Jolt(GetTransform(), direction * -_shakeForce, _showShakePosTime))
      .Append(Wobble(GetTransform(), direction * _showScaleDown, _showShakeScaleTime));
}

TweenSequence Controller_Window::GetShowSequence_EventStartShow() {
  // Timings are fixed here: the slide runs from 0.05 to 0.55 seconds. If the fade is over by then,
  // the jolt lasts until 0.85 and the wobble at 0.6 overlaps it.
  return BeginSlideIn(Left, 0.05f, 0.5f)
      .Append(Jolt(GetTransform(), {100, 0}, 0.3f))
      .Insert(0.6f, Wobble(GetTransform(), Left * (2 * _showScaleDown), _showShakeScaleTime));
}

TweenSequence Controller_Window::GetShowSequence_RotateScaled() {
  GetTransform().SetLocalScale(0);
  GetTransform().SetLocalAngle(0);
  // Growth and one full turn share the same time. There is no fade, so the window relies on the
  // alpha of 1 set by GetShowSequence.
  return Helper_Tween::CreateSequence(this)
      .Append(Tween::Scale(this, 1, _showRotateTime))
      .Join(Tween::LocalRotate(this, 360, _showRotateTime));
}

TweenSequence Controller_Window::GetHideSequence() {
  switch (EndAnim) {
    case EndAnimType::NoAnim: break;
    case EndAnimType::ScaleDown: return GetHideSequence_Scaled();
    case EndAnimType::ToLeft: return GetHideSequence_To(Left);
    case EndAnimType::ToRight: return GetHideSequence_To(Right);
    case EndAnimType::ToTop: return GetHideSequence_To(Up);
    case EndAnimType::ToDown: return GetHideSequence_To(Down);
  }
  // Even without an animation a sequence is returned, since Close appends the step to Hidden to
  // it.
  return Helper_Tween::CreateSequence(this);
}

// The window swells first, then shrinks to nothing: with 0.1 seconds up and 0.2 down, it is gone
// at 0.3. The fade runs alongside on its own delay.
TweenSequence Controller_Window::GetHideSequence_Scaled() {
  return Helper_Tween::CreateSequence(this)
      .Insert(_hideFadeDelay, Tween::Fade(_canvasGroup, 0, _hideFadeTime))
      .Insert(0, Tween::Scale(this, _hideScaleUp, _hideScaleUpTime))
      .Insert(_hideScaleUpTime, Tween::Scale(this, 0, _hideScaleDownTime));
}

// The target is counted from where the window stands now. The move takes _showMoveTime, so
// changing that value alters the closing as well as the opening.
TweenSequence Controller_Window::GetHideSequence_To(Vector2 direction) {
  Transform& window = GetTransform();
  window.SetLocalScale(1);
  return Helper_Tween::CreateSequence(this)
      .Append(Tween::Fade(_canvasGroup, 0, _hideMoveFadeTime))
      .Insert(0, Tween::AnchoredMove(window, window.AnchoredPosition() + direction * _hideOffset, _showMoveTime));
}
