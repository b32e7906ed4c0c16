#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "base/delegate.h"

/// Names one listener of a `Signal`, so that a lambda can be removed.
enum class ListenerToken : uint32_t { None };

/// Calls its listeners in the order they were added. One that is added during a call waits for the next; one that
/// is removed, or whose owner is destroyed, is not called again. An exception ends the call and reaches the caller.
template <class... Args>
class Signal {
 public:
  Signal() = default;
  /// Listeners belong to the original.
  Signal(const Signal&) {}
  Signal& operator=(const Signal&) { return *this; }
  ~Signal() {
    for (Delivery* delivery = _delivery; delivery; delivery = delivery->outer) delivery->signal = nullptr;
  }

  ListenerToken Add(Action<Args...> listener) {
    Compact();
    _listeners.push_back({std::move(listener), ListenerToken(++_lastToken)});
    return _listeners.back().token;
  }
  template <class Owner, class F>
  ListenerToken Add(const Owner& owner, F function) {
    return Add(Action<Args...>(owner, std::move(function)));
  }

  /// Removes the last listener equal to this one.
  void Remove(const Action<Args...>& listener) {
    for (size_t i = _listeners.size(); i-- > 0;) {
      if (_listeners[i].action == listener) return Remove(_listeners[i].token);
    }
  }
  template <class Owner, class M>
  void Remove(const Owner& owner, M method) {
    Remove(Action<Args...>(owner, method));
  }
  void Remove(ListenerToken token) {
    for (auto& listener : _listeners) {
      if (listener.token == token) listener.action = nullptr;
    }
  }
  void Clear() {
    for (auto& listener : _listeners) listener.action = nullptr;
  }

  bool IsEmpty() const {
    for (const auto& listener : _listeners) {
      if (listener.action) return false;
    }
    return true;
  }

  void operator()(Args... args) {
    Delivery delivery(this);
    for (size_t i = 0, count = _listeners.size(); i < count && delivery.signal; ++i) _listeners[i].action(args...);
  }

 private:
  struct Listener {
    Action<Args...> action;
    ListenerToken token;
  };

  /// A call in progress. It learns if a listener deletes the signal.
  struct Delivery {
    explicit Delivery(Signal* signal) : signal(signal), outer(std::exchange(signal->_delivery, this)) {}
    ~Delivery() {
      if (signal) signal->_delivery = outer;
    }
    Signal* signal;
    Delivery* outer;
  };

  void Compact() {
    if (_delivery) return;
    size_t kept = 0;
    for (auto& listener : _listeners) {
      if (listener.action) std::swap(_listeners[kept++], listener);
    }
    while (_listeners.size() > kept) _listeners.pop_back();
  }

  std::vector<Listener> _listeners;
  Delivery* _delivery = nullptr;
  uint32_t _lastToken = 0;
};
