#include "lobby/features/seasonal/views/can_earn_event_points_view.h"

#include "base/format.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(CanEarnEventPointView);
REGISTER_COMPONENT(CanEarnEventPointsObjView);

void CanEarnEventPointView::Describe(Fields& f) {
  f("Text_Point", _point).Required();
  f("Obj_Multiple", _multiple);
  f("Event", _event);
}

void CanEarnEventPointView::SetText(int points) {
  SetActive(points > 0);
  if (points <= 0) return;
  _point->SetText(Format("+{0:N0}", points));
  if (_multiple) _multiple->SetActive(_applyMultiple);
}

void CanEarnEventPointsObjView::Describe(Fields& f) {
  f("CanEarnEventPoints", _badges);
  f("EarnType", _earnType);
}
