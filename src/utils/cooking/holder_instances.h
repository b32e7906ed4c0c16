#pragma once

#include <algorithm>
#include <vector>

#include "base/singleton.h"
#include "engine/scene/component.h"

/// The base of a component whose enabled instances can be listed: `class Dish : public Holder_Instances<Dish>`.
template <class T, class Base = Component>
class Holder_Instances : public Base {
 public:
  /// In the order they were enabled. Take a copy for a loop that may switch any on or off.
  static const std::vector<Ref<T>>& Instances() { return Global<Registry>().Enabled; }

  static void ExtractInstancesToList(std::vector<Ref<T>>& list) { list = Instances(); }
  template <class Less>
  static void ExtractInstancesToSortedList(std::vector<Ref<T>>& list, Less less) {
    ExtractInstancesToList(list);
    std::stable_sort(list.begin(), list.end(), less);
  }

 protected:
  // An override calls these.
  void OnEnable() override { Global<Registry>().Enabled.push_back(static_cast<T*>(this)); }
  void OnDisable() override { std::erase(Global<Registry>().Enabled, Ref<T>(static_cast<T*>(this))); }

 private:
  struct Registry {
    std::vector<Ref<T>> Enabled;
  };
};
