/*
 * Opens cooking windows, keeps the stack of those on screen and holds back requests that must wait
 * their turn. A request is served from the cache or through a bundle load, and both ways end in
 * `OpenWindow`. That method doesn't touch the stack: a window announces its state through the
 * event manager, and `OnStateChange` adds it on `Appear` and removes it when it leaves. Removing
 * one brings up the window below or, when the stack is empty, starts the next entry of the queue.
 */
#include "cooking/ui/windows/manager_window.h"

#include <algorithm>

#include "boot/title/fake_loading.h"
#include "cooking/ui/common_windows/window_notice.h"
#include "cooking/ui/windows/cache_window.h"
#include "cooking/ui/windows/canvas_window.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/loader_window_content.h"
#include "cooking/ui/windows/window_exceptions.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

namespace {

constexpr int Tag = Tag_Cooking_Log::Window;

bool Holds(const auto& list, const auto& item) { return std::ranges::find(list, item) != list.end(); }

}  // namespace

Manager_Window::Manager_Window(Ref<Loader_Window_Content> loader, Ref<Cache_Window> cache, Ref<Canvas_Window> canvas)
    : _loader(std::move(loader)), _cache(std::move(cache)), _canvas(std::move(canvas)) {
  EventManager::Subscribe(this, &Manager_Window::OnStateChange);
}

// Unloading a scene closes the windows but keeps the subscription made in the constructor; only
// this method ends it.
void Manager_Window::Destroy() {
  OnSceneUnloaded();
  EventManager::Unsubscribe(this, &Manager_Window::OnStateChange);
  MarkDestroyed();
}

// Opening

void Manager_Window::ShowWindow(WindowClass window, Action<Component&> init) {
  // A second tap while the template loads must not open a second copy.
  if (Canvas_Window::HasActiveWindow(window) || Holds(_loadingQueue, window)) return;
  // The cache attempt takes `init` by reference and leaves it whole on failure, so it can still be
  // moved into the load.
  if (!TryLoadFromCache(window, init)) LoadWindow(window, std::move(init));
}

// Any waiting entry, a callback included, makes this drop the request. Otherwise it acts as
// `EnqueueWindow`.
void Manager_Window::ShowOrEnqueueSingleWindow(WindowClass window, Action<Component&> init) {
  if (_queue.empty()) EnqueueWindow(window, std::move(init));
}

// With nothing open, waiting or loading, the window is shown at once. Otherwise a class that is on
// top or already waiting is dropped: with A on top, a request for A is ignored, a first B waits
// and a second B is ignored.
void Manager_Window::EnqueueWindow(WindowClass window, Action<Component&> init) {
  if (!HasWindows()) return ShowWindow(window, std::move(init));
  if (IsTypeEnqueued(window)) return;
  _queue.push_back({window, [this, window, init] { ShowWindow(window, init); }});
  EventManager::Fire(Window_WindowEnqueued{window.Type()});
}

// Shares the queue with windows, so callbacks and windows run in the order they were added. The
// entry has no window class, so it never counts as a duplicate.
void Manager_Window::EnqueueCallback(Action<> callback) {
  if (!callback) return Log::TraceError(Tag, "Manager_Window.EnqueueCallback: callback is null!");
  if (!HasWindows()) return callback();
  _queue.push_back({std::nullopt, std::move(callback)});
  EventManager::Fire(Window_ActionEnqueued{});
}

// On a miss, a built-in template is loaded on the spot and saved, then the cache is asked again,
// so callers get a cache item and not the bare template. The result stays empty for a bundle
// window that is not cached yet.
std::optional<CacheItem> Manager_Window::LoadFromCacheWithFallback(WindowClass window) {
  const std::string name = window.Name();
  if (!_cache->Load(name)) {
    if (const Ref<SceneObject> original = _loader->LoadFromResourcesImmediate(window)) _cache->Save(name, original);
  }
  return _cache->Load(name);
}

bool Manager_Window::TryLoadFromCache(WindowClass window, const Action<Component&>& init) {
  const std::optional<CacheItem> item = LoadFromCacheWithFallback(window);
  if (!item) return false;
  // The order matters: `FindOn` needs the scene object, so that one is tested first.
  const char* fault = !item->SceneObject                   ? "invalid SceneObject!"
                      : !item->Controller                  ? "Invalid Controller!"
                      : !window.FindOn(*item->SceneObject) ? "Invalid Component!"
                                                           : nullptr;
  if (fault) {
    Log::TraceErrorFormat(Tag, "Manager_Window.TryLoadFromCache({0}): {1}", window.Name(), fault);
    return false;
  }
  OpenWindow(window, *item->SceneObject, init);
  return true;
}

void Manager_Window::LoadWindow(WindowClass window, Action<Component&> init) {
  // A cached item that could not be opened is not fetched again from its bundle.
  if (const std::optional<CacheItem> item = LoadFromCacheWithFallback(window)) {
    return OpenWindow(window, *item->SceneObject, init, true);
  }
  // Both marks are made before the load starts. `InitWindow` opens nothing for a class missing
  // from the queue, and `FinishLoading` takes both marks back.
  _loader->PauseForLoading();
  _loadingQueue.push_back(window);
  _loader->LoadWindowFromBundle(window)
      .Then(this,
            [=, this](const Ref<SceneObject>& original) {
              // Opening comes before `FinishLoading`, which would remove the class that
              // `InitWindow` looks for.
              InitWindow(window, original, init);
              FinishLoading(window);
            })
      .Catch(this, [=, this](const Failure& error) {
        Log::TraceException(Exception_Window_Load(window.Name(), error));
        FinishLoading(window);
        HandleWindowLoadingError(window, error);
      });
}

void Manager_Window::InitWindow(WindowClass window, const Ref<SceneObject>& original, const Action<Component&>& init) {
  // `CommonRefresh` empties the queue when scenes change, so a template that arrives after that
  // finds its class gone and is not opened.
  if (!Holds(_loadingQueue, window) || init.IsOrphaned()) return;
  const Ref<SceneObject> instance = _canvas->InstantiateNew(original);
  if (!instance) return Log::TraceErrorFormat(Tag, "Manager_Window.InitWindow({0}): no instance!", window.Name());
  OpenWindow(window, *instance, init);
}

// With an `init`, showing the window is left to it; `Show` is called here only when there is none.
// `isCached` matters only for a faulty object, which is then left alone instead of destroyed.
void Manager_Window::OpenWindow(WindowClass window, SceneObject& object, const Action<Component&>& init,
                                bool isCached) {
  const Ref<Controller_Window> controller = object.GetComponent<Controller_Window>();
  const Ref<Component> component = window.FindOn(object);
  if (!controller || !component) {
    Log::TraceErrorFormat(Tag, "Manager_Window.OpenWindow({0}): no {1}!", window.Name(),
                          controller ? "component" : "Controller_Window");
    // A cached one may be another's (the dim, the loading cover); a fresh one would linger unseen.
    if (!isCached) object.Destroy();
    return;
  }
  object.SetActive(true);
  object.GetTransform().SetLocalPosition({});
  try {
    init ? init(*component) : controller->Show();
  } catch (const Exception&) {
    // It would stay on screen half filled, with nothing that can close it.
    if (controller->State() == WindowState::Hidden) controller->KillSilently();
    throw;
  }
}

// `UnPause` raises `LoadingEnded` while the class is still in the queue, so a listener asking for
// the same window at that moment is refused by `ShowWindow`. By `LoadFinished` it can be requested
// again.
void Manager_Window::FinishLoading(WindowClass window) {
  _loader->UnPause();
  std::erase(_loadingQueue, window);
  LoadFinished();
}

void Manager_Window::HandleWindowLoadingError(WindowClass window, const Failure& error) {
  const bool isUnknown =
      error.As<Exception_Window_Content_Info_Not_Found>() || error.As<Exception_Window_Info_Not_Found>();
  if (isUnknown || _loader->IsWindowSkippable(window)) return;
  Log::TraceErrorFormat(Tag, "Manager_Window.HandleWindowLoadingError({0}): try reload.", window.Name());
}

// Questions

Ref<Controller_Window> Manager_Window::CurrentWindow() const { return _windows.empty() ? nullptr : _windows.back(); }

// Waiting entries and running loads count as well, so a new queued request can't overtake earlier
// ones.
bool Manager_Window::HasWindows() const { return CurrentWindow() || !_queue.empty() || IsWindowLoading(); }

bool Manager_Window::IsWindowLoading() const { return _loader->IsWindowLoading(); }

// Searches the registered windows, not the stack, and the one registered first wins.
Ref<Controller_Window> Manager_Window::FindActiveWindow(WindowType type) const {
  for (const Ref<Controller_Window>& window : _activeWindows) {
    if (window->Type == type) return window;
  }
  return {};
}

// The whole stack counts, not just its top: a window without a background above one that has it
// still gives true.
bool Manager_Window::HasWindowsWithBackground() const {
  return std::ranges::any_of(_windows, [](const auto& window) { return window && window->WithBackground; });
}

bool Manager_Window::IsTypeEnqueued(WindowClass window) const {
  if (CurrentWindow() && window.FindOn(CurrentWindow()->GetObject())) return true;
  return std::ranges::any_of(_queue, [window](const Action_Window& entry) { return entry.Window == window; });
}

// Fetched on first use and initialised once. If the cache has none, the result is empty and the
// next call tries again, so callers must allow for null.
Ref<Background_Window> Manager_Window::Background() {
  if (_background) return _background;
  if (const std::optional<CacheItem> item = LoadFromCacheWithFallback(WindowClass::Of<Background_Window>())) {
    _background = item->SceneObject->GetComponent<Background_Window>();
    _background->Init();
  }
  return _background;
}

Ref<FakeLoading> Manager_Window::FakeLoading() {
  const std::optional<CacheItem> item = LoadFromCacheWithFallback(WindowClass::Of<::FakeLoading>());
  return item ? item->SceneObject->GetComponent<::FakeLoading>() : nullptr;
}

// A cover that can't be found counts as hidden.
bool Manager_Window::IsFakeLoadingHide() {
  const Ref<::FakeLoading> cover = FakeLoading();
  return !cover || !cover->IsActiveAndEnabled();
}

// Closing

void Manager_Window::TryToHideByBackgroundClick() {
  if (const Ref<Controller_Window> top = CurrentWindow(); top && top->BackgroundHide) top->Hide();
}

void Manager_Window::TryToHideByBackButton() {
  if (IsClosableByBackButton(CurrentWindow())) CurrentWindow()->Hide();
}

// False for null, which is what lets `TryToHideByBackButton` use the current window without a
// check of its own. A notice decides for itself; other windows follow `BackgroundHide`.
bool Manager_Window::IsClosableByBackButton(const Ref<Controller_Window>& window) {
  if (!window || window->Type == WindowType::Window_Collect) return false;
  if (window->Type == WindowType::Window_Notice) {
    if (const Ref<Window_Notice> notice = window->GetComponent<Window_Notice>())
      return notice->IsClosableByBackButton();
  }
  return window->BackgroundHide;
}

// Closes from the top down and stops at the first window that doesn't allow it. `then` runs even
// if some windows remain.
void Manager_Window::TryToHideAllWindows(const Action<>& then) {
  for (Ref<Controller_Window> top = CurrentWindow(); top && top->BackgroundHide; top = CurrentWindow()) {
    top->Hide();
    // `Hide` is ignored in the wrong state and then leaves the window on the stack. Without this
    // exit the loop would meet the same top forever.
    if (Holds(_windows, top)) break;
  }
  then();
}

// The stack

void Manager_Window::AddActiveWindow(const Ref<Controller_Window>& window) {
  if (!window) return Log::TraceError(Tag, "Manager_Window.AddActiveWindow: controller is null!");
  _activeWindows.push_back(window);
}

void Manager_Window::RemoveActiveWindow(const Ref<Controller_Window>& window) {
  if (!window.IsSet()) return Log::TraceError(Tag, "Manager_Window.RemoveActiveWindow: controller is null!");
  std::erase(_activeWindows, window);
}

// Other states leave the stack alone, so a suspended window keeps its place. A window that reports
// `Disappear` and later `Hidden` is removed at the first; the second no longer finds it, so the
// queue doesn't move on twice.
void Manager_Window::OnStateChange(const Window_StateChange& e) {
  if (e.State == WindowState::Appear) return OnShow(e.Window, e.Force);
  const bool isLeaving = e.State == WindowState::Disappear || e.State == WindowState::Hidden;
  if (isLeaving && Holds(_windows, e.Window)) OnHide(e.Window);
}

void Manager_Window::OnShow(const Ref<Controller_Window>& window, bool force) {
  // A finger held on the window below must not click it once this one covers it.
  Input::CancelPresses();
  // A forced show may find it on the stack already.
  std::erase(_windows, window);
  // Each window is on the stack at most once: with A below B, a forced show of A gives B below A.
  _windows.push_back(window);
  BringToTop(window, force);
}

// The layers are set before the event, so its listeners meet the new order already in place.
void Manager_Window::BringToTop(const Ref<Controller_Window>& window, bool force) {
  Canvas_Window::SetupLayers(*window, Background(), HasWindowsWithBackground(), force);
  EventManager::Fire(Window_TopWindowChange{window});
}

void Manager_Window::OnHide(const Ref<Controller_Window>& window) {
  // Closing out of order is only logged; the window is still removed below.
  if (const Ref<Controller_Window> top = CurrentWindow();
      top && top != window && window->Type != WindowType::Window_Collect) {
    Log::TraceErrorFormat(Tag, "Manager_Window.OnHide: Try to hide non-top window ({0} instead of {1}).",
                          window->Name(), top->Name());
  }
  // Dead references are swept out too, so the top read next is a live window or none.
  std::erase_if(_windows, [&](const Ref<Controller_Window>& open) { return !open || open == window; });

  if (const Ref<Controller_Window> top = CurrentWindow()) {
    BringToTop(top, false);
    // Comes after `BringToTop`, so the closing window ends up last among its siblings whatever was
    // arranged for the one below.
    window->GetTransform().SetAsLastSibling();
    if (top->IsSuspended()) top->WakeUp();
    return;
  }
  if (const Ref<Background_Window> background = Background()) background->Hide(!window->WithBackground);
  if (_queue.empty()) return;
  // The entry is copied and removed before it runs, because it may open a window or add to the
  // queue itself. One entry starts for each time the stack empties: with A and B waiting, B's turn
  // comes after A has closed.
  const Action<> next = _queue.front().Callback;
  _queue.pop_front();
  next();
}

// Scenes

void Manager_Window::CommonRefresh() {
  _loadingQueue.clear();
  // The canvas takes its layer when it is made, and a layer here always holds, so there is nothing to try again. It
  // is an overlay rather than bound to the scene's camera: the lobby's interface is an overlay, which is drawn after
  // every camera and would cover the windows it opens. So no camera needs binding after a scene load.
  _loader->UnPause();
}

// Running loads are disowned first. Preloading then picks up windows whose bundles have arrived
// since the last time.
void Manager_Window::PrepareForSceneLoading() {
  CommonRefresh();
  _loader->PreloadToCache();
}

void Manager_Window::RefreshSceneRelatedWindows() {
  CommonRefresh();
  _cache->RefreshSceneSetup();
}

void Manager_Window::OnSceneUnloaded() {
  if (_isClosing) return;
  // Works on a copy, topmost first, since killing windows may change the lists. A window found in
  // both lists appears twice, so each reference is tested again before use.
  std::vector<Ref<Controller_Window>> windows(_windows.rbegin(), _windows.rend());
  windows.insert(windows.end(), _activeWindows.begin(), _activeWindows.end());
  // Emptied before the killing starts: `OnStateChange` then finds none of these windows on the
  // stack, and their end neither wakes the one below nor starts a queued entry.
  _windows.clear();
  for (const Ref<Controller_Window>& window : windows) {
    if (window) window->KillSilently();
  }
  if (_background) _background->Resetup(true);
}
