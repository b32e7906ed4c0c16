#pragma once

#include "base/object.h"
#include "cooking/ui/windows/setup_window_content.h"

class Cache_Window;
class Canvas_Window;
class IBundlesLoader;
class Invalidator_Window_Cache;
class Loader_Window_Content;
class Manager_Window;

/// The parts of the window system, as the cooking context holds them.
struct Window_System {
  Window_System();
  /// Starts afresh over another bundle loader. The canvas stays.
  void Reinit(Ref<IBundlesLoader> bundles);

  const Setup_Window_Content Setup = Setup_Window_Content::Create();
  const Ref<Canvas_Window> Canvas;
  const Ref<Cache_Window> Cache;
  Ref<Loader_Window_Content> Loader;
  Ref<Manager_Window> Manager;
  Ref<Invalidator_Window_Cache> Invalidator;
};
