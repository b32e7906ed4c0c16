#pragma once

#include <span>
#include <vector>

#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"

/// Copies of one inactive view, beside it. They are made on demand and kept for the next fill.
template <class View>
class ViewList {
 public:
  /// Shows that many and hides the rest.
  std::span<const Ref<View>> Show(size_t count) {
    while (_views.size() < count) _views.push_back(Instantiate(Original, Original->GetTransform().Parent()));
    for (size_t i = 0; i < _views.size(); ++i) _views[i]->SetActive(i < count);
    _shown = count;
    return Shown();
  }
  std::span<const Ref<View>> Shown() const { return {_views.data(), _shown}; }

  Ref<View> Original;

 private:
  std::vector<Ref<View>> _views;
  size_t _shown = 0;
};
