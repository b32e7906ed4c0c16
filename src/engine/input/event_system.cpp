/*
 * Event systems join one shared list on waking and leave it on destruction, so a disabled one
 * keeps its entry and can lock input, while an empty list locks nothing.
 */
#include "engine/input/event_system.h"

#include <vector>

#include "base/singleton.h"

REGISTER_COMPONENT(EventSystem);

namespace {
struct WokenSystems : std::vector<EventSystem*> {};
}  // namespace

Ref<EventSystem> EventSystem::Current() {
  for (EventSystem* system : Global<WokenSystems>()) {
    if (system->IsActiveAndEnabled()) return system;
  }
  return nullptr;
}

bool EventSystem::IsLocked() { return !Global<WokenSystems>().empty() && !Current(); }

void EventSystem::OnWake() { Global<WokenSystems>().push_back(this); }
void EventSystem::OnDestroy() { std::erase(Global<WokenSystems>(), this); }
