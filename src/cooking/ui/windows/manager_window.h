#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "base/delegate.h"
#include "base/signal.h"
#include "cooking/ui/windows/window_class.h"
#include "cooking/ui/windows/window_type.h"

class Background_Window;
class Cache_Window;
class Canvas_Window;
class Controller_Window;
class Failure;
class FakeLoading;
class Loader_Window_Content;
struct CacheItem;
struct Window_StateChange;

/// Opens, stacks, queues and closes the cooking windows. See docs/cooking_ui.md.
///
///     Manager_Window::Instance().ShowWindow<Window_Dialog>([=](Window_Dialog& window) { window.Show(text, yes); });
///
/// An initialiser must end by showing its window; without one the window is simply shown. It may run frames later,
/// so it captures by value, or names its owner.
class Manager_Window final : public Object {
 public:
  /// The cooking context's. A change of the bundles' quality replaces it, so ask each time.
  static Manager_Window& Instance();

  Manager_Window(Ref<Loader_Window_Content> loader, Ref<Cache_Window> cache, Ref<Canvas_Window> canvas);
  /// Another manager takes over.
  void Destroy();

  /// At once, whatever is open, unless a T is active already.
  template <class T>
  void ShowWindow(std::type_identity_t<Action<T&>> init = {}) {
    ShowWindow(WindowClass::Of<T>(), Untyped<T>(std::move(init)));
  }
  /// After the open windows. Dropped if anything else is waiting for them.
  template <class T>
  void ShowOrEnqueueSingleWindow(std::type_identity_t<Action<T&>> init = {}) {
    ShowOrEnqueueSingleWindow(WindowClass::Of<T>(), Untyped<T>(std::move(init)));
  }
  void ShowWindow(WindowClass window, Action<Component&> init);
  void ShowOrEnqueueSingleWindow(WindowClass window, Action<Component&> init);
  /// One waiting entry runs each time the last window closes.
  void EnqueueCallback(Action<> callback);

  Ref<Controller_Window> CurrentWindow() const;
  /// Open, queued or loading.
  bool HasWindows() const;
  int QueueSize() const { return static_cast<int>(_queue.size()); }
  bool IsQueueEmpty() const { return _queue.empty(); }
  bool IsWindowLoading() const;
  /// The windows whose templates are on their way from a bundle.
  const std::vector<WindowClass>& LoadingWindows() const { return _loadingQueue; }
  /// After a template's load has ended, brought or failed, and its class has left `LoadingWindows`.
  Signal<> LoadFinished;
  /// The active ones include those that are closing, and those that were never shown.
  bool HasAnyActiveWindows() const { return !_activeWindows.empty(); }
  bool HasActiveWindowType(WindowType type) const { return static_cast<bool>(FindActiveWindow(type)); }
  Ref<Controller_Window> FindActiveWindow(WindowType type) const;
  bool HasWindowsWithBackground() const;
  /// Queued, or on top.
  bool IsTypeEnqueued(WindowClass window) const;

  Ref<Background_Window> Background();
  Ref<::FakeLoading> FakeLoading();
  bool IsFakeLoadingHide();

  void TryToHideByBackgroundClick();
  void TryToHideByBackButton();
  static bool IsClosableByBackButton(const Ref<Controller_Window>& window);
  /// From the top down, as far as the windows allow it.
  void TryToHideAllWindows(const Action<>& then = {});

  // For the scene starters
  void PrepareForSceneLoading();
  void RefreshSceneRelatedWindows();
  void OnSceneUnloaded();
  void OnApplicationQuit() { _isClosing = true; }

  // For the windows
  void AddActiveWindow(const Ref<Controller_Window>& window);
  void RemoveActiveWindow(const Ref<Controller_Window>& window);

 private:
  /// Waits for the stack to empty.
  struct Action_Window {
    std::optional<WindowClass> Window;
    Action<> Callback;
  };

  template <class T>
  static Action<Component&> Untyped(Action<T&> init) {
    if (!init) return {};
    return {init.Owner().Body(), [init](Component& window) { init(static_cast<T&>(window)); }};
  }

  void EnqueueWindow(WindowClass window, Action<Component&> init);
  std::optional<CacheItem> LoadFromCacheWithFallback(WindowClass window);
  bool TryLoadFromCache(WindowClass window, const Action<Component&>& init);
  void LoadWindow(WindowClass window, Action<Component&> init);
  void InitWindow(WindowClass window, const Ref<SceneObject>& original, const Action<Component&>& init);
  void OpenWindow(WindowClass window, SceneObject& object, const Action<Component&>& init, bool isCached = false);
  void FinishLoading(WindowClass window);
  void HandleWindowLoadingError(WindowClass window, const Failure& error);

  void OnStateChange(const Window_StateChange& e);
  void OnShow(const Ref<Controller_Window>& window, bool force);
  void OnHide(const Ref<Controller_Window>& window);
  void BringToTop(const Ref<Controller_Window>& window, bool force);
  void CommonRefresh();

  const Ref<Loader_Window_Content> _loader;
  const Ref<Cache_Window> _cache;
  const Ref<Canvas_Window> _canvas;
  std::vector<Ref<Controller_Window>> _activeWindows;
  /// The top is last.
  std::vector<Ref<Controller_Window>> _windows;
  std::deque<Action_Window> _queue;
  std::vector<WindowClass> _loadingQueue;
  Ref<Background_Window> _background;
  bool _isClosing = false;
};
