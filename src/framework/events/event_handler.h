#pragma once

#include <array>
#include <concepts>
#include <cstring>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "base/delegate.h"
#include "base/object.h"
#include "base/signal.h"
#include "framework/exceptions.h"

/// A subscriber threw. It is logged; the one who fired never sees it.
struct EventCallbackException : WrapperException {
  EventCallbackException(const std::type_info& payloadType, const std::exception& inner);
};

/// A subscriber with its payload type erased, so that all events share one compiled core.
class EventCallback {
 public:
  /// A method that takes a `Payload`, or nothing. Equal to any other made from the same pair.
  template <class Payload, class Receiver, class Class, class Signature>
  static EventCallback OfMethod(Receiver* receiver, Signature Class::* method) {
    EventCallback callback(receiver);
    callback._receiver = const_cast<Class*>(static_cast<const Class*>(receiver));
    std::memcpy(callback._method.data(), &method, sizeof method);
    callback._callMethod = [](const EventCallback& self, const void* payload) {
      Signature Class::* stored;
      std::memcpy(&stored, self._method.data(), sizeof stored);
      // Reported like any failing subscriber, rather than calling through nothing.
      if (!stored) throw NullReferenceException("The event callback is empty.");
      Class* target = static_cast<Class*>(self._receiver);
      if constexpr (requires { (target->*stored)(); }) {
        (target->*stored)();
      } else {
        (target->*stored)(*static_cast<const Payload*>(payload));
      }
    };
    return callback;
  }

  /// A lambda that takes a `Payload`, or nothing.
  template <class Payload, class Owner, class Function>
  static EventCallback OfFunction(const Owner* owner, Function function) {
    EventCallback callback(owner);
    callback._function = [function](const void* payload) mutable {
      if constexpr (requires { function(); }) {
        function();
      } else {
        function(*static_cast<const Payload*>(payload));
      }
    };
    return callback;
  }

 private:
  friend class EventHandler;

  template <class Owner>
  explicit EventCallback(const Owner* owner)
      : _owner(detail::OwnerOf(owner)), _ownerType(owner ? &typeid(Owner) : nullptr) {}

  /// Holds a destroyed owner's body, because it is still called until the next sweep.
  Pin _owner;
  const std::type_info* _ownerType;
  void* _receiver = nullptr;
  std::array<char, 2 * sizeof(void*)> _method{};
  void (*_callMethod)(const EventCallback&, const void*) = nullptr;
  Action<const void*> _function;
};

/// The subscribers of one event, in the order in which they first subscribed.
///
/// Unsubscribing only marks a subscriber; the marks are applied after the outermost delivery, so the list never
/// shifts under one. A subscriber added during a delivery is called by that same delivery.
class EventHandler {
 public:
  /// Who stands behind one subscription.
  struct Watcher {
    /// Not set for an owner that is no `Object`.
    ObjectHandle Owner;
    std::string TypeName;
  };

  explicit EventHandler(const std::type_info& payloadType) : _payloadType(payloadType) {}

  const std::type_info& PayloadType() const { return _payloadType; }

  /// Subscribing twice changes nothing, except that it takes back a pending removal.
  ListenerToken Subscribe(EventCallback callback);
  void Unsubscribe(const EventCallback& callback);
  void Unsubscribe(ListenerToken token);
  void UnsubscribeAll();
  void Fire(const void* payload);

  /// Applies the pending removals.
  void CleanUp();
  /// Drops the subscriptions of destroyed owners; true if there were none.
  bool FixWatchers();

  /// Pending removals still count.
  bool HasWatchers() const { return !_subscriptions.empty(); }
  std::vector<Watcher> Watchers() const;

 private:
  struct Subscription {
    EventCallback Callback;
    ListenerToken Token;
    bool IsRemoved = false;
  };

  Subscription* Find(const EventCallback& callback);
  void MarkRemoved(Subscription& subscription);
  void Call(const EventCallback& callback, const void* payload) const;

  const std::type_info& _payloadType;
  std::vector<Subscription> _subscriptions;
  uint32_t _lastToken = 0;
  int _deliveryDepth = 0;
  bool _hasRemovals = false;
};
