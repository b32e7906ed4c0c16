/*
 * Drives a popup through the events of its `UIView`. `Show` and `Hide` only ask the view to
 * change; with `_useStack` set, the view's events then push or pop it and run the hooks that tell
 * the HUD. `Inject` must come first, since it fills the view and the manager that the other
 * methods use.
 */
#include "views/base_popup.h"

#include "base/format.h"
#include "engine/injection/container.h"
#include "engine/scene/scene_object.h"
#include "framework/log/debug.h"
#include "utils/cooking/sound.h"
#include "views/view_stack_hooks.h"

REGISTER_COMPONENT(BasePopup);

void BasePopup::Describe(Fields& f) {
  f("UseStack", _useStack);
  f("UseBackButton", _useBackButton);
  f("TopUI", _topUIType);
  f("ShowAudio", _showAudio);
}

void BasePopup::DescribeOperations(Operations& op) { op("Close", &BasePopup::Close); }

void BasePopup::Inject(Container& container) {
  container.Fill(_viewManager);
  _view = GetComponent<UIView>();
  if (_useStack) JoinStack();
}

void BasePopup::JoinStack() {
  _view->OnShowStarted.Add(this, [this] {
    // When `Pop` uncovers this view and shows it again, this push finds it already on top and does
    // nothing.
    _viewManager->Push(_view);
    GetTransform().SetAsLastSibling();
    OnStartShow();
  });
  _view->OnHideStarted.Add(this, [this] {
    _viewManager->Pop(_view);
    OnStartHide();
  });
  _view->OnShowFinished.Add(this, [this] {
    OnFinishedShow();
    PlayShowAudio();
  });
  _view->OnHideFinished.Add(this, &BasePopup::OnFinishedHide);
}

void BasePopup::Show(bool instant, const ViewArguments&) {
  if (_view->IsShowing() || _view->IsVisible()) return;
  _view->Show(instant || _viewManager->ShowsInstantly(*_view));
}

void BasePopup::Hide(bool instant) {
  if (_view->IsHidden() || _view->IsHiding()) return;
  if (const auto hook = ViewStackHooks::Registered().Hiding) hook(_view->ViewName());
  _view->Hide(instant || _viewManager->HidesInstantly(*_view));
}

void BasePopup::Close() {
  if (const auto hook = ViewStackHooks::Registered().Clicked) hook();
  // Only the player's ways of closing ask `CanHide`; `Hide` itself does not.
  if (CanHide()) Hide();
}

void BasePopup::HideForce() {
  if (_view->IsHidden() || _view->IsHiding()) {
    Debug::LogError(Format("UI HideForce 错误 / {0} / IsHidden: {1}, IsHiding: {2}, activeSelf: {3}", Name(),
                           _view->IsHidden(), _view->IsHiding(), IsActiveSelf()));
  } else {
    _view->Hide(true);
  }
  // The pop that a hide triggers ignores a view that is not on top, so a covered one has to be
  // removed here.
  _viewManager->Remove(_view);
}

void BasePopup::PlayShowAudio() const {
  if (_showAudio != AudioEvent{}) Sound::PlayAll(_showAudio);
}

bool BasePopup::IsPushingTop() const {
  return _view->ViewName() == ViewDB::Shop || !UIViewController::CheckView(ViewDB::Shop);
}

void BasePopup::OnStartShow() {
  _isShown = true;
  TopUIType mask = TopUIType::Empty;
  // The default list holds just `All`, which gives 16 + 32 + 256 = 304; an empty list gives
  // `Empty`.
  for (const TopUIType flag : _topUIType) mask = mask | flag;
  if (const auto hook = ViewStackHooks::Registered().PopupShown) hook(_view->ViewName(), mask, IsPushingTop());
}

void BasePopup::OnStartHide() {
  // A hide without a show before it is not reported to the HUD.
  if (_isShown) {
    if (const auto hook = ViewStackHooks::Registered().PopupHidden) hook(_view->ViewName());
  }
  _isShown = false;
}
