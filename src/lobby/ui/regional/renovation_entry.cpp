// The lobby's way into the renovation event: its button in the event column, which goes straight to its town.

#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "lobby/ui/hud/event_column.h"

namespace {

Controller_Extra_Content_Event* Event() { return Controller_Extra_Content_Event::Instance().Get(); }

bool IsLive() { return Event() && Event()->IsEventAvailable(); }

std::optional<DateTime> EndsAt() {
  if (!Event()) return std::nullopt;
  return Event()->GetCurrentEventEndTime();
}

/// The lobby holds its town's map as open, which hands over to the event's; the town's back key leads to that map,
/// whose Home comes back here.
void Open() {
  if (!IsLive() || Event()->IsMapActive() || MapHandler::TryGoToCustomMap(LevelType::ExtraContent)) return;
  Event()->StartMap(Controller_Progress::Instance()->LastFinishCityName());
}

const EventColumnEntry ExtraContentEntry{"ExtraContent", {.IsLive = &IsLive, .EndsAt = &EndsAt, .Open = &Open}};

}  // namespace
