#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "framework/events/event_handler.h"

/// Stands for the payload of a bus that has none.
struct UntypedHandler {};

/// The half of `EventBus` that needs no type.
class BaseEventBus {
 public:
  BaseEventBus(const BaseEventBus&) = delete;
  BaseEventBus& operator=(const BaseEventBus&) = delete;

  void Unsubscribe(ListenerToken token) { _handler->Unsubscribe(token); }
  void CleanUp() { _handler->CleanUp(); }
  void FixWatchers() { _handler->FixWatchers(); }
  EventHandler& Handler() const { return *_handler; }
  /// "Untyped", or the payload's name without its namespace.
  std::string ToString() const;
  /// How many buses the housekeeping watches. Asking starts nothing.
  static size_t RegisteredCount();

 protected:
  explicit BaseEventBus(const std::type_info& payloadType);
  ~BaseEventBus();

  ListenerToken Add(EventCallback callback);
  void Deliver(const void* payload) const;

 private:
  std::shared_ptr<EventHandler> _handler;
};

/// One signal of one owner, under the rules of `EventManager`: `EventBus<bool> OnPause; EventBus<> OnQuit;`
template <class T = UntypedHandler>
class EventBus final : public BaseEventBus {
 public:
  EventBus() : BaseEventBus(typeid(T)) {}

  template <class Owner, class Function>
  ListenerToken Subscribe(Owner* owner, Function function) {
    if constexpr (std::is_member_pointer_v<Function>) {
      return Add(EventCallback::OfMethod<T>(owner, function));
    } else {
      return Add(EventCallback::OfFunction<T>(owner, std::move(function)));
    }
  }

  using BaseEventBus::Unsubscribe;
  template <class Owner, class Method>
  void Unsubscribe(Owner* owner, Method method) {
    Handler().Unsubscribe(EventCallback::OfMethod<T>(owner, method));
  }

  void Fire(T payload = {}) const { Deliver(&payload); }
};
