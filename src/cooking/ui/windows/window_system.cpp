/*
 * Creates the window parts and replaces those that depend on the bundle loader, while the canvas
 * and the cache object persist.
 */
#include "cooking/ui/windows/window_system.h"

#include "cooking/state/core/context_cooking.h"
#include "cooking/ui/windows/cache_window.h"
#include "cooking/ui/windows/canvas_window.h"
#include "cooking/ui/windows/loader_window_content.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/scene/scene_object.h"

// `Cache` takes `Canvas`, which works because `Canvas` is declared first and so is initialised
// first.
Window_System::Window_System() : Canvas(Canvas_Window::Create()), Cache(MakeRef<Cache_Window>(Canvas)) {}

// On the first call there is no manager or loader to destroy. Later the old pair is shut down
// before the cache is emptied, and the new parts are built in order of need: the manager takes the
// loader, and the invalidator takes the manager.
void Window_System::Reinit(Ref<IBundlesLoader> bundles) {
  if (Manager) Manager->Destroy();
  if (Loader) Loader->Destroy();
  Cache->ClearAll();
  Loader = MakeRef<Loader_Window_Content>(std::move(bundles), Setup, Cache);
  Manager = MakeRef<Manager_Window>(Loader, Cache, Canvas);
  Invalidator = MakeRef<Invalidator_Window_Cache>(Setup, Manager, Cache);
}

// `Manager` is empty until `Reinit` has run, so that must come first.
Manager_Window& Manager_Window::Instance() { return *Context_Cooking::Instance().Windows->Manager; }

ILoader_Window_Content& ILoader_Window_Content::Instance() { return *Context_Cooking::Instance().Windows->Loader; }
