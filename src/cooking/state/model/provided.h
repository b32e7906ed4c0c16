#pragma once

/// Base of an interface through which the value types reach a controller without depending on it. Whoever implements
/// the interface is its provider from construction to destruction. Main thread only.
template <class Interface>
class Provided {
 public:
  /// The youngest provider, or null when that one is gone.
  static const Interface* Current() { return static_cast<const Interface*>(_current); }

  Provided(const Provided&) = delete;
  Provided& operator=(const Provided&) = delete;

 protected:
  Provided() { _current = this; }
  ~Provided() {
    if (_current == this) _current = nullptr;
  }

 private:
  static inline const Provided* _current = nullptr;
};
