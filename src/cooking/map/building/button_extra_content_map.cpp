/*
 * Puts a countdown on a map icon and sends a tap on to the event's start window or its map. The
 * label is filled once when the component is enabled and after that by timer events, so both
 * routes end in the same handler. A separate icon entry carries the test for whether the event can
 * be entered now.
 */
#include "cooking/map/building/button_extra_content_map.h"

#include "base/fields.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/ui/map/scroll_city_map_ui.h"
#include "cooking/ui/window_events/window_event_start.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/extra_map_events.h"
#include "framework/events/event_manager.h"

REGISTER_COMPONENT(Button_Extra_Content_Map);

namespace {

bool IsRenovationRunning() {
  const Ref<Controller_Extra_Content_Event>& event = Controller_Extra_Content_Event::Instance();
  return event && event->IsEventAvailable();
}

// Holds the function itself, not its answer, so the entry is not tied to the event's state at
// program start.
const CityMapIconEntry ExtraContentIcon{UIIconType::ExtraContent, &IsRenovationRunning};

}  // namespace

void Button_Extra_Content_Map::Describe(Fields& f) { f("TimerText", TimerText); }

void Button_Extra_Content_Map::OnWake() {
  if (const Ref<Button> button = GetComponent<Button>()) button->OnClick.Add(this, &Button_Extra_Content_Map::OnClick);
}

void Button_Extra_Content_Map::OnEnable() {
  EventManager::Subscribe(this, &Button_Extra_Content_Map::OnTimerChange);
  const Ref<Controller_Extra_Content_Event>& event = Controller_Extra_Content_Event::Instance();
  // Subscribing brings only later changes, so the current timer is passed through the same handler
  // to fill the label at once.
  if (event) OnTimerChange({LevelType::ExtraContent, event->IsTimerAvailable(), event->EventTimer()});
}

void Button_Extra_Content_Map::OnDisable() {
  EventManager::Unsubscribe(this, &Button_Extra_Content_Map::OnTimerChange);
}

void Button_Extra_Content_Map::OnTimerChange(const ExtraMap_TimerChange& e) {
  if (e.LevelType != LevelType::ExtraContent || !TimerText) return;
  TimerText->SetText(e.IsAvailable ? e.Timer.PrettyShortWithDays() : std::string());
}

void Button_Extra_Content_Map::OnClick() {
  // Travel is the fallback: when the start window reports that it was shown, the map is not
  // entered.
  if (!EventStartWindows::TryShowFor(LevelType::ExtraContent)) MapHandler::TryGoToCustomMap(LevelType::ExtraContent);
}
