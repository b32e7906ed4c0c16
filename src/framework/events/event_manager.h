#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "framework/events/event_handler.h"

/// The game-wide event bus. An event is identified by its payload type, and is delivered before `Fire` returns.
///
///     EventManager::Subscribe(this, &Sign::OnDoorOpened);           // void OnDoorOpened(const Door_Opened&)
///     EventManager::Subscribe<Door_Closed>(this, &Sign::Refresh);   // void Refresh()
///     EventManager::Fire(Door_Opened{2.f});
///
/// An owner that is an `Object` and is destroyed without unsubscribing is still called, safely, until the next
/// scene load. Any other owner must unsubscribe before it goes.
class EventManager {
 public:
  /// Leave `T` out where the method's parameter tells it.
  template <class T = void, class Owner, class Class, class Signature>
  static void Subscribe(Owner* owner, Signature Class::* method) {
    using Payload = PayloadOf<T, Signature>;
    HandlerOf(KeyOf<Payload>()).Subscribe(EventCallback::OfMethod<Payload>(owner, method));
  }
  template <class T = void, class Owner, class Class, class Signature>
  static void Unsubscribe(Owner* owner, Signature Class::* method) {
    using Payload = PayloadOf<T, Signature>;
    if (EventHandler* handler = Find(KeyOf<Payload>())) {
      handler->Unsubscribe(EventCallback::OfMethod<Payload>(owner, method));
    }
  }

  /// A lambda is unsubscribed by its token.
  template <class T, class Owner, class Function>
    requires(!std::is_member_pointer_v<Function>)
  static ListenerToken Subscribe(const Owner* owner, Function function) {
    return HandlerOf(KeyOf<T>()).Subscribe(EventCallback::OfFunction<T>(owner, std::move(function)));
  }
  template <class T>
  static void Unsubscribe(ListenerToken token) {
    if (EventHandler* handler = Find(KeyOf<T>())) handler->Unsubscribe(token);
  }

  /// Takes a copy, so that every subscriber sees the same value whatever the earlier ones change.
  template <class T>
  static void Fire(T payload = {}) {
    HandlerOf(KeyOf<T>()).Fire(&payload);
  }

  template <class T>
  static bool HasWatchers() {
    const EventHandler* handler = Find(KeyOf<T>());
    return handler && handler->HasWatchers();
  }

  // For the keeper, `EventHelper`.
  static std::vector<EventHandler*> Handlers();
  static void CheckHandlersOnLoad();
  static void CleanUp();

 private:
  /// Numbers the payload types, which makes finding a handler an index into an array.
  struct Key {
    explicit Key(const std::type_info& type);
    const std::type_info& Type;
    size_t Index;
  };

  template <class Signature>
  struct ParameterOf {};
  template <class R, class Parameter>
  struct ParameterOf<R(Parameter)> : std::remove_cvref<Parameter> {};
  template <class R, class Parameter>
  struct ParameterOf<R(Parameter) const> : std::remove_cvref<Parameter> {};
  template <class T, class Signature>
  using PayloadOf = std::conditional_t<std::is_void_v<T>, ParameterOf<Signature>, std::type_identity<T>>::type;

  template <class T>
  static const Key& KeyOf() {
    static const Key key(typeid(T));
    return key;
  }

  static EventHandler& HandlerOf(const Key& key);
  static EventHandler* Find(const Key& key);
};
