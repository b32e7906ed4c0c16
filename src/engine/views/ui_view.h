#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/event_list.h"
#include "engine/tween/tween.h"

class CanvasGroup;
class ViewMotion;

NAMED_ENUM(ViewVisibility, Visible, NotVisible, Hiding, Showing);
/// What a view does when it starts, unless it was shown or hidden before.
NAMED_ENUM(ViewStart, DoNothing, Hide, PlayShowAnimation);

/// A named popup or panel that shows and hides with the `ViewMotion`s on and below it. Hidden, its object is inactive.
class UIView final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  /// The object's name unless content gives another.
  const std::string& ViewName() const { return _viewName.empty() ? Name() : _viewName; }
  const std::string& ViewCategory() const { return _category; }
  void SetStartBehaviour(ViewStart behaviour) { _startBehaviour = behaviour; }

  /// Both raise their start and finish events, also when instant. The opposite motion, if under way, never finishes.
  /// Nothing happens if the view is there already; if it is on its way, `instant` hurries it.
  void Show(bool instant = false);
  void Hide(bool instant = false);

  ViewVisibility Visibility() const { return _visibility; }
  bool IsVisible() const { return _visibility == ViewVisibility::Visible; }
  bool IsShowing() const { return _visibility == ViewVisibility::Showing; }
  bool IsHiding() const { return _visibility == ViewVisibility::Hiding; }
  bool IsHidden() const { return _visibility == ViewVisibility::NotVisible; }

  /// The views from their show's start to their hide's start, oldest first. Copy it before hiding any.
  static const std::vector<Ref<UIView>>& VisibleViews();
  static Ref<UIView> FindVisible(std::string_view name);
  /// In the open scenes, hidden or not.
  static Ref<UIView> Find(std::string_view name);
  /// Hides the visible view of that name, if there is one.
  static void HideView(std::string_view name, bool instant = false);
  static bool IsAnyMoving();

  EventList<> OnShowStarted;
  EventList<> OnShowFinished;
  EventList<> OnHideStarted;
  EventList<> OnHideFinished;

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override;

  void ShowAnimated() { Show(); }
  void HideAnimated() { Hide(); }
  void Begin(ViewVisibility motion, bool instant);
  void Play(bool showing);
  void Pose(float seconds);
  void Finish();
  /// Stops any motion and changes the state without raising events.
  void Become(ViewVisibility visibility);
  void CollectMotions(Transform& transform);

  std::string _viewName;
  std::string _category = "General";
  ViewStart _startBehaviour = ViewStart::DoNothing;

  ViewVisibility _visibility = ViewVisibility::NotVisible;
  /// Counts the changes of state, so that a listener that makes another one is noticed.
  int _changes = 0;
  Ref<CanvasGroup> _group;
  /// Its alpha while it is kept from flashing up before it starts.
  std::optional<float> _veiledAlpha;
  std::vector<Ref<ViewMotion>> _motions;
  Tween _tween;
};
