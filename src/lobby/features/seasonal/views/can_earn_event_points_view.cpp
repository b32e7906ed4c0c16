/*
 * Shows the points that something earns as a badge that hides itself at zero or below, and
 * otherwise sets the number, the multiplier mark and the event's token together. The multiplier
 * flag is only stored by its setter and read in SetText, so it has to be set before that call.
 */
#include "lobby/features/seasonal/views/can_earn_event_points_view.h"

#include "base/format.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/features/seasonal/lobby_event_controller.h"

REGISTER_COMPONENT(CanEarnEventPointView);
REGISTER_COMPONENT(CanEarnEventPointsObjView);

void CanEarnEventPointView::Describe(Fields& f) {
  f("Text_Point", _point).Required();
  f("Obj_Multiple", _multiple);
  f("Event", _event);
  f("Icon", _icon);
}

void CanEarnEventPointView::SetText(int points) {
  SetActive(points > 0);
  if (points <= 0) return;
  _point->SetText(Format("+{0:N0}", points));
  if (_multiple) _multiple->SetActive(_applyMultiple);
  ShowEventIcon();
}

// The badge wears the token of the event it counts for; naming none, of the first running event that has one.
void CanEarnEventPointView::ShowEventIcon() {
  const auto events = LobbyEventController::Instance();
  if (!_icon || !events) return;
  std::vector<std::string> keys{LobbyEventController::KeyOf(_event)};
  if (_event.empty()) keys = events->GetCurrentEvents();
  for (const std::string& key : keys) {
    const auto* row = LobbyEventController::GetRow(key);
    // A run without a row or an item category is passed over. The first with both ends the search,
    // even if its sprite is not found; the icon then keeps what it showed.
    if (!row || row->ItemCategoryName.empty()) continue;
    if (const Sprite token = Sprite::Find("seasonal/point_" + row->ItemCategoryName)) _icon->SetSprite(token);
    return;
  }
}

void CanEarnEventPointsObjView::Describe(Fields& f) {
  f("CanEarnEventPoints", _badges);
  f("EarnType", _earnType);
}
