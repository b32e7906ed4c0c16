/*
 * Keeps the event bus tidy and reports who listens. A frame system adds up frame time and has
 * pending removals applied each time the sum passes `CleanUpInterval`, while the listener added by
 * `Start` drops the subscriptions of destroyed owners after a scene load. The other functions walk
 * `EventManager::Handlers()` to describe or unsubscribe the listeners.
 */
#include "framework/events/event_helper.h"

#include "base/console.h"
#include "base/frame_time.h"
#include "base/singleton.h"
#include "engine/scene/component.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scenes.h"
#include "framework/events/event_manager.h"

namespace {

struct CleanUpClock {
  float Seconds = 0;
};

// No scene object carries this: events are also fired while the scenes are being torn down.
const FrameSystem TryCleanUp{FramePhase::Update, [] {
                               float& seconds = Global<CleanUpClock>().Seconds;
                               // The sum is tested before this frame's time is added, so a sweep
                               // comes on the frame after the sum passes 10, and that frame's own
                               // time is not counted.
                               if (seconds > EventHelper::CleanUpInterval) {
                                 seconds = 0;
                                 EventManager::CleanUp();
                               } else {
                                 seconds += FrameTime::Delta();
                               }
                             }};

}  // namespace

void EventHelper::Start() {
  Scenes::Loaded().Add([](Scene&, SceneMode) { EventManager::CheckHandlersOnLoad(); });
}

std::vector<EventData> EventHelper::Fill() {
  std::vector<EventData> events;
  for (const EventHandler* handler : EventManager::Handlers()) {
    EventData& data = events.emplace_back(EventData{TypeName(handler->PayloadType()), &handler->PayloadType()});
    for (const auto& [owner, typeName] : handler->Watchers()) {
      // A null body casts to null, so such an owner is listed by its type name.
      if (dynamic_cast<Component*>(owner.Body())) {
        data.SceneWatchers.push_back(owner);
      } else {
        data.OtherWatchers.push_back(typeName);
      }
    }
  }
  return events;
}

void EventHelper::CheckEventHandlers() {
  for (const EventHandler* handler : EventManager::Handlers()) {
    const std::string name = TypeName(handler->PayloadType());
    if (handler->HasWatchers()) Console::Info(name);
    for (const EventHandler::Watcher& watcher : handler->Watchers()) Console::Info(name + " => " + watcher.TypeName);
  }
}

void EventHelper::ClearEventHandlers() {
  for (EventHandler* handler : EventManager::Handlers()) handler->UnsubscribeAll();
}
