/*
 * Shows the current city's build points as text on its map icon, and supplies the test for whether
 * that icon is shown. The city's name is taken once at start, and Redraw looks up the balance
 * under it, then and whenever a subscribed event arrives.
 */
#include "cooking/ui/map/view_city_build_points.h"

#include "base/fields.h"
#include "base/format.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/campaign/controller_map_build.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/ui/map/scroll_city_map_ui.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "events/balance_events.h"
#include "events/building_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(View_City_Build_Points);

namespace {

bool IsCityBuildPointsShown() { return Controller_Map_Build::Instance()->IsCurCityIsBuildMeta(); }

}  // namespace

// Stores the function's address, not its result, so the answer follows the current city each time
// it is asked.
const CityMapIconEntry CityBuildPointsIcon{UIIconType::CityBuildPoints, &IsCityBuildPointsShown};

void View_City_Build_Points::Describe(Fields& f) {
  f("Text", Text);
  f("AnimationAnchor", AnimationAnchor);
}

void View_City_Build_Points::DescribeOperations(Operations& op) {
  op("CheckDescription", &View_City_Build_Points::CheckDescription);
}

void View_City_Build_Points::CheckDescription() {
  if (!Text || !AnimationAnchor) Log::TraceError(Tag_Cooking_Log::UI, this, "Wrong Descriptions");
}

void View_City_Build_Points::OnStart() {
  // Must come before Redraw, which looks up the balance by this name.
  _cityName = CityHelper::CurCityName();
  Redraw();
}

void View_City_Build_Points::OnEnable() {
  // Both events lead to the same full redraw, which reads the balance afresh and needs nothing
  // from the event.
  EventManager::Subscribe<ExtraContent_MapUpgrade>(this, &View_City_Build_Points::Redraw);
  EventManager::Subscribe<Balance_Change>(this, &View_City_Build_Points::Redraw);
}

void View_City_Build_Points::OnDisable() {
  EventManager::Unsubscribe<ExtraContent_MapUpgrade>(this, &View_City_Build_Points::Redraw);
  EventManager::Unsubscribe<Balance_Change>(this, &View_City_Build_Points::Redraw);
}

void View_City_Build_Points::Redraw() {
  // Without a text the object's name is logged and the balance is not read.
  if (!Text) return Log::TraceError(Tag_Cooking_Log::UI, Format("Text field null {0}", GetObject().Name()));
  Text->SetText(ToText(Controller_Balance::Instance()->GetBuildPoints(_cityName)));
}
