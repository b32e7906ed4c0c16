#include "framework/events/event_manager.h"

#include "base/singleton.h"
#include "framework/events/event_helper.h"

namespace {

struct HandlerTable {
  /// By `Key::Index`; empty for a type that was never subscribed or fired.
  std::vector<std::unique_ptr<EventHandler>> Handlers;

  HandlerTable() { EventHelper::Start(); }
  ~HandlerTable() {
    // Letting the owners go may run destructors that unsubscribe, so the table has to be whole meanwhile.
    EventHelper::ClearEventHandlers();
  }
};

std::vector<std::unique_ptr<EventHandler>>& Table() { return Global<HandlerTable>().Handlers; }

size_t NextKeyIndex() {
  static size_t count = 0;
  return count++;
}

}  // namespace

EventManager::Key::Key(const std::type_info& type) : Type(type), Index(NextKeyIndex()) {}

std::vector<EventHandler*> EventManager::Handlers() {
  std::vector<EventHandler*> handlers;
  for (const auto& handler : Table()) {
    if (handler) handlers.push_back(handler.get());
  }
  return handlers;
}

void EventManager::CheckHandlersOnLoad() {
  for (EventHandler* handler : Handlers()) handler->FixWatchers();
}

void EventManager::CleanUp() {
  // Not through `Handlers`: this runs in otherwise idle frames, which allocate nothing.
  for (size_t i = 0; i < Table().size(); ++i) {
    if (Table()[i]) Table()[i]->CleanUp();
  }
}

EventHandler& EventManager::HandlerOf(const Key& key) {
  auto& table = Table();
  if (key.Index >= table.size()) table.resize(key.Index + 1);
  if (!table[key.Index]) table[key.Index] = std::make_unique<EventHandler>(key.Type);
  return *table[key.Index];
}

EventHandler* EventManager::Find(const Key& key) {
  const auto& table = Table();
  return key.Index < table.size() ? table[key.Index].get() : nullptr;
}
