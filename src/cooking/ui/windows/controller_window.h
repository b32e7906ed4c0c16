#pragma once

#include <optional>
#include <vector>

#include "base/color.h"
#include "cooking/ui/windows/window_class.h"
#include "cooking/ui/windows/window_type.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "ids/window_state.h"
#include "utils/cooking/audio_event.h"

class Button;
class Canvas;
class Manager_Window;
struct Window_TopWindowChange;

/// Opens, animates and closes a cooking window. It sits beside the window's own component; see docs/cooking_ui.md.
class Controller_Window final : public Component {
 public:
  NAMED_MEMBER_ENUM(StartAnimType, NoAnim, ScaleUp, FromLeft, FromRight, FromTop, FromDown, RotateScaleUp,
                    EventStartShow);
  NAMED_MEMBER_ENUM(EndAnimType, NoAnim, ScaleDown, ToLeft, ToRight, ToTop, ToDown);

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  // Unless forced, a request in the wrong state is ignored.
  void Show() { Open(false); }
  void ForceShow() { Open(true); }
  void DelayedShow(float delay);
  void Hide() { Close(false); }
  void ForceHide() { Close(true); }
  /// Leaves the screen but not the stack, and wakes by itself when it is on top again.
  void Suspend();
  void WakeUp();
  /// Opens another window over this one, which steps aside once that one is on top and wakes when it closes. If none
  /// comes (one of its class is still on its way out, or its loading failed), this one stays on screen.
  void OpenOver(const Action<>& open);
  void Kill();
  void KillSilently();
  /// Switching off also calls the hiding callback.
  void SetActive(bool active);
  /// Called whenever the window is finished, however it was closed.
  void SetHidingCallBack(Action<Controller_Window&> callback) { _hidingCallback = std::move(callback); }

  WindowState State() const { return _state; }
  bool IsSuspended() const { return _state == WindowState::Suspended; }
  bool IsVisible() const { return _state == WindowState::Shown; }
  bool IsInteractable() const { return _state == WindowState::Appear || _state == WindowState::Shown; }
  bool Cached() const { return static_cast<bool>(CacheRoot); }

  // Each sets the starting pose at once and gives a playing sequence.
  TweenSequence GetShowSequence();
  TweenSequence GetShowSequence_Scaled();
  TweenSequence GetShowSequence_From(Vector2 direction);
  TweenSequence GetShowSequence_EventStartShow();
  TweenSequence GetShowSequence_RotateScaled();
  TweenSequence GetHideSequence();
  TweenSequence GetHideSequence_Scaled();
  TweenSequence GetHideSequence_To(Vector2 direction);

  WindowType Type = WindowType::None;
  Ref<Button> HideButton;
  Ref<Button> OptionalHideButton;
  StartAnimType StartAnim = StartAnimType::FromLeft;
  EndAnimType EndAnim = EndAnimType::ScaleDown;
  /// A tap on the background, the back key and `TryToHideAllWindows` may close it.
  bool BackgroundHide = false;
  AudioEvent ShowSounds = AudioEvent::WindowShow;
  AudioEvent HideSounds = AudioEvent::WindowHide;
  /// Gives the window a sorting order of its own; the background is sorted just below it.
  Ref<Canvas> OverrideCanvas;
  int MaxOrderInLayer = 0;
  bool WithBackground = true;
  bool UseCustomBgColor = false;
  Color CustomBgColor{0, 0, 0, 0.6f};
  /// Set by the cache. Such a window rests there when it closes; any other is destroyed.
  Ref<Transform> CacheRoot;

 private:
  void OnWake() override { Init(); }
  void OnEnable() override;
  void OnDisable() override;

  void CheckDescription();
  void Init();
  void Open(bool force);
  void Close(bool force);
  void ChangeState(WindowState state, bool force = false);
  void ProcessHide();
  void FinishAppearing();
  void PlayShowSequence();
  void OnTopWindowChange(const Window_TopWindowChange& e);
  void StopAwaitingCover();
  void CheckAwaitedLoads();
  void StopSequence(bool complete);
  float CallbackTime() const;
  TweenSequence BeginFadeIn();
  TweenSequence BeginSlideIn(Vector2 direction, float at, float seconds);

  WindowState _state = WindowState::Hidden;
  Ref<CanvasGroup> _canvasGroup;
  TweenSequence _seq;
  Ref<Manager_Window> _manager;
  bool _inited = false;
  bool _isFinished = false;
  bool _awaitsCover = false;
  /// The loads in flight when this one opened another over itself; one of them brings that other.
  std::vector<WindowClass> _awaitedLoads;
  Action<Controller_Window&> _hidingCallback;
  std::optional<Vector2> _suspendedAt;

  float _showFadeTime = 0.255f;
  float _showMoveTime = 0.5f;
  float _showRotateTime = 0.5f;
  float _showOffset = 3000;
  float _showShakePosTime = 0.35f;
  float _showShakeScaleTime = 1.5f;
  float _showScaleDown = 0.015f;
  float _shakeForce = 200;
  float _callbackDelay = 0.5f;
  float _showScaleUpTime = 0.34f;
  float _hideFadeDelay = 0.136f;
  float _hideFadeTime = 0.255f;
  float _hideScaleUp = 1.2f;
  float _hideScaleUpTime = 0.068f;
  float _hideScaleDownTime = 0.34f;
  float _hideMoveFadeTime = 1.5f;
  float _hideOffset = 3000;
};

/// A convenient base for a window's own component.
class Window_Base : public Component {
 public:
  Controller_Window& Controller() const { return *GetComponent<Controller_Window>(); }

 protected:
  /// Tells this window's events from those of the others.
  bool IsOwn(const Ref<Controller_Window>& window) const { return window && &window->GetObject() == &GetObject(); }
};
