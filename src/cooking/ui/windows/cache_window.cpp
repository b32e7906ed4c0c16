/*
 * Stores one inactive instance per window class and hands it out again on request. Save checks a
 * template, instantiates it under the canvas and records its components; Load returns that record
 * while its object still exists. The invalidator works on the same cache: on a forced memory
 * warning it goes through the names and clears what can be spared. Clear spares windows that are
 * on screen, while ClearAll destroys them too.
 */
#include "cooking/ui/windows/cache_window.h"

#include "boot/title/fake_loading.h"
#include "cooking/state/core/features.h"
#include "cooking/ui/windows/canvas_window.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "cooking/ui/windows/setup_window_content.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "framework/context/memory_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "platform/device.h"

namespace {

constexpr int Tag = Tag_Cooking_Log::Window;

// Compares the name of each component's runtime class, so a component of a derived class does not
// match the name of its base.
Ref<Component> FindOwnComponent(const SceneObject& object, std::string_view className) {
  for (const Ref<Component>& component : object.Components()) {
    const Component& candidate = *component;
    if (WindowClass(typeid(candidate)).Name() == className) return component;
  }
  return {};
}

}  // namespace

void Cache_Window::Save(const std::string& window, const Ref<SceneObject>& original) {
  if (!original) return Log::TraceErrorFormat(Tag, "Cache_Window.Save: invalid template for {0}!", window);
  if (Contains(window)) return;
  // Checked on the template, before anything is created, so a wrong one leaves neither an instance
  // nor an entry behind.
  if (!FindOwnComponent(*original, window)) {
    return Log::TraceErrorFormat(Tag, "Cache_Window.Save: can't find component {0} on '{1}'!", window,
                                 original->Name());
  }
  // The background and the loading cover have no window controller, so they are let through
  // without one and their cache item holds an empty Controller.
  const bool isScenery = original->GetComponent<Background_Window>() || original->GetComponent<FakeLoading>();
  if (!isScenery && !original->GetComponent<Controller_Window>()) {
    return Log::TraceErrorFormat(Tag, "Cache_Window.Save: can't find window controller on '{0}'!", original->Name());
  }

  const Ref<SceneObject> instance = _canvas->InstantiateNew(original);
  instance->SetActive(false);
  const Ref<Controller_Window> controller = instance->GetComponent<Controller_Window>();
  // ProcessHide puts a closed window back under this root if it is to be kept.
  if (controller) controller->CacheRoot = _canvas->Root();
  _items.Set(window, {instance, FindOwnComponent(*instance, window), controller});
}

// An entry whose object was destroyed elsewhere is dropped here. That matters to Save, which skips
// any name still in the map.
std::optional<CacheItem> Cache_Window::Load(std::string_view window) {
  const CacheItem* item = _items.Find(window);
  if (item && item->SceneObject) return *item;
  _items.Remove(window);
  return std::nullopt;
}

void Cache_Window::RefreshSceneSetup() const {
  for (const CacheItem& item : _items.Values()) {
    if (auto* setup = dynamic_cast<IWindowSceneSetup*>(item.Component.Get())) setup->ReloadWindow();
  }
}

void Cache_Window::Clear(std::string_view window) {
  const CacheItem* item = _items.Find(window);
  if (!item) return;
  if (!item->SceneObject) {
    return Log::TraceErrorFormat(Tag, "Cache_Window.Clear: no SceneObject associated for '{0}'!", window);
  }
  // A window still on screen keeps both its object and its entry, so a later call can clear it.
  if (item->SceneObject->IsActiveInHierarchy()) return;
  item->SceneObject->Destroy();
  _items.Remove(window);
}

void Cache_Window::ClearAll() {
  for (const auto& [window, item] : _items) {
    if (item.SceneObject) item.SceneObject->Destroy();
  }
  _items.Clear();
}

bool Settings_Window_Cache::ShouldInvalidateCache() {
  // The limit is inclusive: 1024 MB counts as a small device, 1025 does not.
  return Features::UseCache_WindowLimits() && Device::Current().MemoryMegabytes() <= MaxLimitedMemorySize;
}

Invalidator_Window_Cache::Invalidator_Window_Cache(const Setup_Window_Content& setup, Ref<Manager_Window> manager,
                                                   Ref<Cache_Window> cache, Settings_Window_Cache settings)
    : _setup(setup), _manager(std::move(manager)), _cache(std::move(cache)), _settings(settings) {
  if (!_settings.IsCacheInvalidationEnabled) return;
  MemoryManager::Instance().RegisterForBeforeMemoryWarning({this, &Invalidator_Window_Cache::OnMemoryWarning});
}

void Invalidator_Window_Cache::OnMemoryWarning(bool isForced) {
  if (!isForced || !_manager) return;
  // GetAllTypes returns a copy of the names, so Load and Clear may remove entries during the loop.
  for (const std::string& window : _cache->GetAllTypes()) {
    const Info_Content* info = _setup.Windows.Find(window);
    const std::optional<CacheItem> item = _cache->Load(window);
    if (!info || info->Type == WindowContentType::Resources || !item) continue;
    const Component& component = *item->Component;
    // A window waiting in the manager's queue is kept, since it is about to be needed.
    if (!_manager->IsTypeEnqueued(WindowClass(typeid(component)))) _cache->Clear(window);
  }
}
