#pragma once

#include <string>
#include <vector>

#include "analytics/events/live_event_reports.h"
#include "engine/scene/component.h"

class Image;
class Text;

/// A badge of the points that something earns for a seasonal event: hidden at 0, with a mark while the event
/// multiplies them.
class CanEarnEventPointView final : public Component {
 public:
  void Describe(Fields& f) override;

  /// The event's key or kind; empty for whichever event takes points now.
  const std::string& EventKey() const { return _event; }
  void SetApplyMultiple(bool on) { _applyMultiple = on; }
  void SetText(int points);

 private:
  void ShowEventIcon();

  Ref<Text> _point;
  Ref<Image> _icon;
  Ref<SceneObject> _multiple;
  std::string _event;
  bool _applyMultiple = false;
};

/// The badges of one view.
class CanEarnEventPointsObjView final : public Component {
 public:
  void Describe(Fields& f) override;

  const std::vector<Ref<CanEarnEventPointView>>& CanEarnEventPoints() const { return _badges; }
  /// What the view's task earns by; the pass-point badges beside these follow it.
  AnalyticsController::EventPointEarnedCategory EarnType() const { return _earnType; }

 private:
  std::vector<Ref<CanEarnEventPointView>> _badges;
  AnalyticsController::EventPointEarnedCategory _earnType = AnalyticsController::EventPointEarnedCategory::ETC;
};
