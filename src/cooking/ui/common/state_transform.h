#pragma once

#include <initializer_list>
#include <vector>

#include "engine/scene/scene_object.h"

/// Brings objects back to how they first were, so that a reused window starts from the same look.
class State_Transform {
 public:
  /// The first call that finds any of them remembers them; each later one puts them back. Missing ones are skipped
  /// both ways, so the n-th present one takes the n-th remembered look.
  void SaveOrReset(std::initializer_list<Ref<Component>> components) {
    if (components.size() == 0) return;
    const bool save = _poses.empty();
    size_t next = 0;
    for (const Ref<Component>& component : components) {
      if (!component) continue;
      Transform& t = component->GetTransform();
      if (save) {
        _poses.push_back({t.LocalPosition(), t.LocalScale(), t.LocalAngles(), t.IsActiveSelf()});
        continue;
      }
      if (next == _poses.size()) return;
      const Pose& pose = _poses[next++];
      t.SetLocalPosition(pose.Position);
      t.SetLocalScale(pose.Scale);
      t.SetLocalAngles(pose.Angles);
      t.SetActive(pose.IsActive);
    }
  }

 private:
  struct Pose {
    Vector3 Position, Scale, Angles;
    bool IsActive;
  };

  std::vector<Pose> _poses;
};
