#pragma once

#include "analytics/events/live_event_reports.h"
#include "base/enum.h"
#include "base/reactive_property.h"
#include "engine/scene/component.h"

class CanEarnEventPointsObjView;
class Image;
class SceneObject;
class Text;
DECLARE_NAMED_ENUM(ItemType);

/// The pass points that a task pays, shown while the pass runs and only for the kinds of task that pay them.
class CanEarnPeriodicalEventPointView final : public Component {
 public:
  void Describe(Fields& f) override;
  void Inject(Container& container) override;
  /// Hidden for none.
  void SetText(int point);

 private:
  bool Earns() const;

  Ref<Text> _textPoint;
  AnalyticsController::EventPointEarnedCategory _earnType =
      AnalyticsController::EventPointEarnedCategory::FlowerBoard_Task;
  /// The lobby-event badges of the same task, whose earn kind wins over the one set here.
  Ref<CanEarnEventPointsObjView> _parent;
  ReactiveProperty<int> _rxPoint{0};
};

/// The pass-point badges of one view; with none named, every one below it, hidden ones too.
class CanEarnPeriodicalEventPointsObjView final : public Component {
 public:
  void Describe(Fields& f) override;
  void Inject(Container& container) override;
  const std::vector<Ref<CanEarnPeriodicalEventPointView>>& CanEarnEventPoints() const { return _badges; }
  void Test_SetCanEarnPeriodicalEventPointView();

 private:
  std::vector<Ref<CanEarnPeriodicalEventPointView>> _badges;
};

/// One item of a season's chain: in colour once found, faded with a mark before.
class PeriodicalBookItemView final : public Component {
 public:
  void Describe(Fields& f) override;
  void SetView(ItemType type);

 private:
  Ref<Image> _icon;
  Ref<SceneObject> _notCollected;
};
