#pragma once

namespace detail {
void RegisterGlobalReset(void (*reset)());
}

/// The one `T` of this game, made on first use. All mutable global state lives in these, so that `ResetGlobals` can
/// start a fresh game in the same process. Main thread only.
template <class T>
T& Global() {
  static T* instance = nullptr;
  if (!instance) {
    instance = new T();
    detail::RegisterGlobalReset([] {
      // Still reachable while its destructor runs, since what it holds may call back.
      delete instance;
      instance = nullptr;
    });
  }
  return *instance;
}

/// Deletes every `Global`, the youngest first, and collects the objects that this destroys.
void ResetGlobals();
