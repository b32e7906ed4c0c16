#include "framework/events/event_bus.h"

#include <algorithm>
#include <vector>

#include "base/singleton.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scenes.h"
#include "framework/time/custom_timer.h"

namespace {

class EventBusManager;
/// Set while the manager lives, so that asking after it never makes one.
EventBusManager* LiveManager = nullptr;

/// Does for the buses that have subscribers what `EventHelper` does for the game-wide bus. It keeps none alive.
class EventBusManager final : public Object {
 public:
  EventBusManager() {
    LiveManager = this;
    Scenes::Loaded().Add(this, [this](Scene&, SceneMode) { CheckEventBuses(&EventHandler::FixWatchers); });
    FrameLoop::On(FramePhase::Update).Add(this, [this] {
      if (_cleanUpTimer.DeltaTick()) CheckEventBuses(&EventHandler::CleanUp);
    });
  }

  ~EventBusManager() override { LiveManager = nullptr; }

  size_t Count() const { return _eventBuses.size(); }

  void TryRegister(const std::shared_ptr<EventHandler>& handler) {
    if (std::ranges::none_of(_eventBuses, [&](const auto& bus) { return bus.lock() == handler; })) {
      _eventBuses.push_back(handler);
    }
  }

 private:
  static constexpr float CleanUpInterval = 5;

  template <class Operation>
  void CheckEventBuses(Operation operation) {
    for (size_t i = 0; i < _eventBuses.size(); ++i) {
      if (const auto handler = _eventBuses[i].lock()) (*handler.*operation)();
    }
    std::erase_if(_eventBuses, [](const auto& bus) { return bus.expired() || !bus.lock()->HasWatchers(); });
  }

  std::vector<std::weak_ptr<EventHandler>> _eventBuses;
  CustomTimer _cleanUpTimer{CleanUpInterval};
};

}  // namespace

BaseEventBus::BaseEventBus(const std::type_info& payloadType) : _handler(std::make_shared<EventHandler>(payloadType)) {}

BaseEventBus::~BaseEventBus() = default;

std::string BaseEventBus::ToString() const {
  if (_handler->PayloadType() == typeid(UntypedHandler)) return "Untyped";
  const std::string name = TypeName(_handler->PayloadType());
  const size_t scope = name.rfind("::", name.find('<'));
  return scope == std::string::npos ? name : name.substr(scope + 2);
}

size_t BaseEventBus::RegisteredCount() { return LiveManager ? LiveManager->Count() : 0; }

ListenerToken BaseEventBus::Add(EventCallback callback) {
  Global<EventBusManager>().TryRegister(_handler);
  return _handler->Subscribe(std::move(callback));
}

void BaseEventBus::Deliver(const void* payload) const {
  // A subscriber may delete the bus's owner.
  const std::shared_ptr<EventHandler> handler = _handler;
  handler->Fire(payload);
}
