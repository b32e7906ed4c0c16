#pragma once

#include <stdexcept>
#include <type_traits>

#include "cooking/state/social/controller_clans.h"
#include "cooking/ui/windows/manager_window.h"
#include "support/cooking_test.h"

/// The cooking state with the clan controller, for tests of the clan windows.
class ClanUiTest : public CookingTest {
 protected:
  static Controller_Clans& Clans() { return *Controller_Clans::Instance(); }

  /// Runs frames until the promise settles; a rejection throws its message.
  template <class T>
  static T Wait(const Promise<T>& promise) {
    for (int frame = 0; frame < 600 && promise.IsPending(); ++frame) RunFrames();
    if (promise.IsRejected()) throw std::runtime_error(promise.Error().Message());
    if constexpr (!std::is_void_v<T>) return promise.Value();
  }

  /// The window on top once its opening has played, or none when it is not a `T`.
  template <class T>
  static Ref<T> Shown() {
    RunFrames(90);
    const Ref<Controller_Window> window = Manager_Window::Instance().CurrentWindow();
    return window && window->IsVisible() ? window->GetComponent<T>() : nullptr;
  }
};
