#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "utils/cooking/audio_event.h"
#include "views/top_ui_type.h"
#include "views/ui_view_controller.h"

/// Binds the `UIView` of its object to the view stack and the HUD. See docs/lobby_ui.md.
/// An override of `Describe`, `Inject` or a hook calls this class's.
class BasePopup : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void Inject(Container& container) override;

  /// Unless `instant` is set, the stack decides whether there is an animation. The arguments are for subclasses.
  virtual void Show(bool instant = false, const ViewArguments& arguments = {});
  virtual void Hide(bool instant = false);
  /// Whether the player may close it now.
  virtual bool CanHide() const { return true; }

  /// What a close button does: it clicks, and hides if it may.
  void Close();
  /// At once, and off the stack even if it is not the top.
  void HideForce();
  void ClearStack() { _viewManager->ClearStack(); }
  void PlayShowAudio() const;
  /// While the shop is open, it alone decides what the top HUD shows.
  bool IsPushingTop() const;

  const Ref<UIView>& GetView() const { return _view; }
  bool UseBackButton() const { return _useBackButton; }
  void SetBackButton(bool use) { _useBackButton = use; }
  /// From the start of a show to the start of a hide.
  bool IsShown() const { return _isShown; }

 protected:
  // These also run when the stack covers and uncovers the popup.
  virtual void OnStartShow();
  virtual void OnStartHide();
  virtual void OnFinishedShow() {}
  virtual void OnFinishedHide() {}

  void SetShown(bool shown) { _isShown = shown; }

  Ref<UIViewController> _viewManager;

 private:
  void JoinStack();

  bool _useStack = true;
  bool _useBackButton = true;
  std::vector<TopUIType> _topUIType{TopUIType::All};
  AudioEvent _showAudio{};
  Ref<UIView> _view;
  bool _isShown = false;
};
