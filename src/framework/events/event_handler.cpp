#include "framework/events/event_handler.h"

#include <algorithm>
#include <utility>

#include "base/format.h"
#include "framework/log/log.h"

namespace {

std::string ShortName(const std::type_info& type) {
  const std::string name = TypeName(type);
  const size_t scope = name.rfind("::", name.find('<'));
  return scope == std::string::npos ? name : name.substr(scope + 2);
}

/// A sweep of forgotten subscriptions is routine after every scene load: it says nothing unless this is turned on.
constexpr bool LogsEnabled = false;

/// Only an owner that lived on the stack or as a member can go while it is pinned.
bool IsGone(const Pin& owner) { return owner.IsSet() && !owner.Body(); }

}  // namespace

EventCallbackException::EventCallbackException(const std::type_info& payloadType, const std::exception& inner)
    : WrapperException(Format("Failed to call event callback for {0}", ShortName(payloadType)), inner) {}

ListenerToken EventHandler::Subscribe(EventCallback callback) {
  if (Subscription* existing = Find(callback)) {
    existing->IsRemoved = false;
    return existing->Token;
  }
  _subscriptions.push_back({std::move(callback), ListenerToken(++_lastToken)});
  return _subscriptions.back().Token;
}

void EventHandler::Unsubscribe(const EventCallback& callback) {
  if (Subscription* subscription = Find(callback)) MarkRemoved(*subscription);
}

void EventHandler::Unsubscribe(ListenerToken token) {
  const auto found = std::ranges::find(_subscriptions, token, &Subscription::Token);
  if (found != _subscriptions.end()) MarkRemoved(*found);
}

void EventHandler::UnsubscribeAll() {
  for (Subscription& subscription : _subscriptions) MarkRemoved(subscription);
  CleanUp();
}

void EventHandler::Fire(const void* payload) {
  ++_deliveryDepth;
  for (size_t i = 0; i < _subscriptions.size(); ++i) {
    if (!_subscriptions[i].IsRemoved) Call(_subscriptions[i].Callback, payload);
  }
  --_deliveryDepth;
  CleanUp();
}

void EventHandler::CleanUp() {
  if (_deliveryDepth > 0 || !std::exchange(_hasRemovals, false)) return;
  // One at a time, with the list whole in between: letting an owner go may run its destructor, which may come back.
  for (size_t i = _subscriptions.size(); i-- > 0;) {
    if (i >= _subscriptions.size() || !_subscriptions[i].IsRemoved) continue;
    const Subscription released = std::move(_subscriptions[i]);
    _subscriptions.erase(_subscriptions.begin() + static_cast<ptrdiff_t>(i));
  }
}

bool EventHandler::FixWatchers() {
  CleanUp();
  int swept = 0;
  for (Subscription& subscription : _subscriptions) {
    const Pin& owner = subscription.Callback._owner;
    if (!owner.IsSet() || owner) continue;
    MarkRemoved(subscription);
    ++swept;
  }
  if (swept == 0) return true;
  CleanUp();
  if constexpr (LogsEnabled) {
    Log::TraceErrorFormat(LogTag::Event, "{0} destroyed scripts subscribed to event {1}.", swept,
                          ShortName(_payloadType));
  }
  return false;
}

std::vector<EventHandler::Watcher> EventHandler::Watchers() const {
  std::vector<Watcher> watchers;
  for (const Subscription& subscription : _subscriptions) {
    const EventCallback& callback = subscription.Callback;
    watchers.push_back({callback._owner, callback._ownerType ? TypeName(*callback._ownerType) : "null"});
  }
  return watchers;
}

EventHandler::Subscription* EventHandler::Find(const EventCallback& callback) {
  if (!callback._receiver) return nullptr;
  for (Subscription& subscription : _subscriptions) {
    const EventCallback& other = subscription.Callback;
    // A new object may sit at the address of one that is gone.
    if (other._receiver == callback._receiver && other._method == callback._method && !IsGone(other._owner)) {
      return &subscription;
    }
  }
  return nullptr;
}

void EventHandler::MarkRemoved(Subscription& subscription) {
  subscription.IsRemoved = true;
  _hasRemovals = true;
}

void EventHandler::Call(const EventCallback& callback, const void* payload) const {
  if (IsGone(callback._owner)) return;
  try {
    // Neither call looks at `callback` again once the subscriber runs, so the list is free to grow.
    if (callback._callMethod) {
      callback._callMethod(callback, payload);
    } else {
      callback._function(payload);
    }
  } catch (const std::exception& error) {
    Log::TraceException(EventCallbackException(_payloadType, error), true);
  } catch (...) {
    // Whatever a subscriber throws, the one who fired must not see it.
    Log::TraceException(EventCallbackException(_payloadType, Exception("Unknown exception.")), true);
  }
}
