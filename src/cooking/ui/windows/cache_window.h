#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/object.h"
#include "base/ordered_map.h"

class Canvas_Window;
class Component;
class Controller_Window;
class Manager_Window;
class SceneObject;
class Setup_Window_Content;

struct CacheItem {
  Ref<::SceneObject> SceneObject;
  /// The window's own.
  Ref<::Component> Component;
  /// Empty for the background and the loading cover.
  Ref<Controller_Window> Controller;
};

/// Keeps instances of windows, by the names of their classes, so that they open again without loading.
class Cache_Window final : public Object {
 public:
  explicit Cache_Window(Ref<Canvas_Window> canvas) : _canvas(std::move(canvas)) {}

  void Save(const std::string& window, const Ref<SceneObject>& original);
  bool Contains(std::string_view window) const { return _items.Contains(window); }
  std::optional<CacheItem> Load(std::string_view window);
  std::vector<std::string> GetAllTypes() const { return _items.Keys(); }
  void RefreshSceneSetup() const;
  /// A window that is on screen stays.
  void Clear(std::string_view window);
  void ClearAll();

 private:
  const Ref<Canvas_Window> _canvas;
  OrderedMap<std::string, CacheItem> _items;
};

struct Settings_Window_Cache {
  static constexpr int MaxLimitedMemorySize = 1024;

  static bool ShouldInvalidateCache();

  bool IsCacheInvalidationEnabled = ShouldInvalidateCache();
};

/// Drops the cached windows of bundles when a small device runs out of memory.
class Invalidator_Window_Cache final : public Object {
 public:
  Invalidator_Window_Cache(const Setup_Window_Content& setup, Ref<Manager_Window> manager, Ref<Cache_Window> cache,
                           Settings_Window_Cache settings = {});

 private:
  void OnMemoryWarning(bool isForced);

  const Setup_Window_Content& _setup;
  const Ref<Manager_Window> _manager;
  const Ref<Cache_Window> _cache;
  const Settings_Window_Cache _settings;
};
